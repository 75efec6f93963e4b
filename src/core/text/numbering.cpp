#include "core/text/numbering.h"

#include "core/text/case_mapping.h"

namespace quillon {

void TNumberInfo::SetStartValue(const QString& value) {
    FStartValue = value;
    FMinLength = int(value.size());
    FMinValue = 0;
    qsizetype i = 0;
    while (i < value.size() && value[i] == u'0')
        ++i;
    if (i < value.size()) {
        bool ok = false;
        const int v = QStringView(value).mid(i).toInt(&ok, 10);
        FMinValue = ok ? v : 0;
    }
}

QString TNumberInfo::Format(qint64 value) const {
    QString digits = QString::number(value);
    if (digits.size() < FMinLength) {
        // Zeros go after a minus sign: "-01", never "0-1".
        const qsizetype at = value < 0 ? 1 : 0;
        digits.insert(at, QString(FMinLength - digits.size(), u'0'));
    }
    if (FPrefix.isEmpty() && FSuffix.isEmpty())
        return digits;
    return FPrefix + digits + FSuffix;
}

QString TSequenceInfo::CounterKey(const QString& folderName, const QString& extension) const {
    static const QString kShared = QStringLiteral("?");
    const bool byFolder = FSequenceRestart.Contains(TSequenceRestartFlag::srFolder);
    const bool byType = FSequenceRestart.Contains(TSequenceRestartFlag::srFileType);
    if (!byFolder && !byType)
        return kShared;
    QString key;
    if (byFolder)
        key += folderName;
    key += u'?';
    if (byType)
        key += LowerCaseEx(extension);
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
    it.value() += FIncrement;
}

QString TSequenceInfo::GetValue(const QString& folderName, const QString& extension) {
    return GetValueForKey(CounterKey(folderName, extension));
}

void TSequenceInfo::Advance(const QString& folderName, const QString& extension) {
    AdvanceKey(CounterKey(folderName, extension));
}

} // namespace quillon
