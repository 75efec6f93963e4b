/*
 * Formats counter values and keeps one running counter per key. SetStartValue derives the first
 * value and the padding width from the stored start text, and Format pads a value and wraps it in
 * prefix and suffix. TSequenceInfo turns folder and extension into a key and creates that key's
 * counter at the minimum value on first use. It adds the increment only when Advance is called, so
 * reading a number and consuming it are separate steps.
 */
#include "core/text/numbering.h"

#include "core/text/case_mapping.h"

namespace quillon {

void TNumberInfo::SetStartValue(const QString& value) {
    FStartValue = value;
    FMinLength = int(value.size());
    FMinValue = 0;
    qsizetype i = 0;
    // Leading zeros are skipped before parsing: "007" gives width 3 and value 7, while "000"
    // leaves i at the end and the value at 0.
    while (i < value.size() && value[i] == u'0')
        ++i;
    if (i < value.size()) {
        bool ok = false;
        const int v = QStringView(value).mid(i).toInt(&ok, 10);
        // A rest that does not parse, such as "x1" from "0x1", or one out of int range gives 0.
        FMinValue = ok ? v : 0;
    }
}

QString TNumberInfo::Format(qint64 value) const {
    // Built in one allocation: this runs once per numbered name.
    char16_t digits[24];
    int n = 0;
    // Takes the magnitude by unsigned negation, so the smallest qint64 cannot overflow; its 19
    // digits fit the 24 slots.
    quint64 v = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    const int sign = value < 0 ? 1 : 0;
    // Zeros go after a minus sign: "-01", never "0-1".
    const int zeros = qMax(0, FMinLength - sign - n);
    QString r;
    r.reserve(FPrefix.size() + sign + zeros + n + FSuffix.size());
    r.append(FPrefix);
    if (sign)
        r.append(u'-');
    for (int i = 0; i < zeros; ++i)
        r.append(u'0');
    while (n > 0)
        r.append(QChar(digits[--n]));
    r.append(FSuffix);
    return r;
}

QString TSequenceInfo::CounterKey(const QString& folderName, const QString& extension) {
    static const QString kShared = QStringLiteral("?");
    const bool byFolder = FSequenceRestart.Contains(TSequenceRestartFlag::srFolder);
    const bool byType = FSequenceRestart.Contains(TSequenceRestartFlag::srFileType);
    // Without restart flags every name shares one counter under the fixed key.
    if (!byFolder && !byType)
        return kShared;
    // Reuses the cached key only when the flags are unchanged and the parts those flags select
    // match; a part outside the flags is not compared.
    if (FHasLastKey && FLastFlags == FSequenceRestart && (!byFolder || folderName == FLastFolder) &&
        (!byType || extension == FLastExtension))
        return FLastKey;
    QString key;
    key.reserve((byFolder ? folderName.size() : 0) + 1 + (byType ? extension.size() : 0));
    if (byFolder)
        key += folderName;
    // The separator keeps folder-only and type-only keys apart: "docs?" versus "?txt".
    key += u'?';
    if (byType)
        key += LowerCaseEx(extension);
    FLastFolder = folderName;
    FLastExtension = extension;
    FLastKey = key;
    FLastFlags = FSequenceRestart;
    FHasLastKey = true;
    return key;
}

QString TSequenceInfo::GetValueForKey(const QString& key) {
    auto it = FDictionary.find(key);
    if (it == FDictionary.end())
        it = FDictionary.insert(key, FNumberInfo.FMinValue);
    return FNumberInfo.Format(it.value());
}

void TSequenceInfo::AdvanceKey(const QString& key) {
    auto it = FDictionary.find(key);
    if (it == FDictionary.end())
        it = FDictionary.insert(key, FNumberInfo.FMinValue);
    // Advancing before any read also starts at the minimum value. With FIncrement at its default
    // of 0, the number never moves.
    it.value() += FIncrement;
}

QString TSequenceInfo::GetValue(const QString& folderName, const QString& extension) {
    return GetValueForKey(CounterKey(folderName, extension));
}

void TSequenceInfo::Advance(const QString& folderName, const QString& extension) {
    AdvanceKey(CounterKey(folderName, extension));
}

} // namespace quillon
