/*
 * Holds translated texts keyed by their German originals, one dictionary per language, plus
 * recorded control texts, all behind one read-write lock and reached through LanguageManager().
 * Load parses XML whose second-level elements are entries and whose third-level elements, named
 * after a language, carry that language's text. Entries are gathered locally, then merged into the
 * dictionaries under the write lock, replacing texts with the same key. Translate looks in the
 * current language's dictionary and falls back to the text itself; the GetWithParam and case
 * variants build on it.
 */
#include "translation/language_manager.h"

#include "core/text/case_mapping.h"
#include "platform/read_limited.h"

#include <QLocale>
#include <QReadLocker>
#include <QWriteLocker>
#include <QXmlStreamReader>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace quillon {

namespace {

// The shipped file is a few hundred KB; a language file beyond this is not one.
constexpr qint64 kMaxLanguageFileSize = 32 * 1024 * 1024;

bool HasCaseLetter(const QString& s) {
    for (QChar c : s)
        if (UpperCaseEx(c) != LowerCaseEx(c))
            return true;
    return false;
}

// Replaces the first "%s1", "%s2", ... of the template by the parameters. The placeholders are
// found in the template only, so a parameter that itself holds "%s2" stays as it is.
QString FillPlaceholders(QString text, std::initializer_list<const QString*> params) {
    // Positions are taken from the unchanged template and replaced from last to first, so each
    // replacement leaves the earlier positions valid. Example: "%s1 of %s2" with "3" and "9"
    // replaces at 7, then at 0, giving "3 of 9".
    std::vector<std::pair<qsizetype, const QString*>> at;
    int n = 0;
    for (const QString* p : params) {
        const QString placeholder = QStringLiteral("%s") + QString::number(++n);
        const qsizetype i = text.indexOf(placeholder);
        if (i >= 0)
            at.emplace_back(i, p);
    }
    std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [i, p] : at)
        text.replace(i, 3, *p);
    return text;
}

int Index(TLanguageType t) {
    return static_cast<int>(t);
}

} // namespace

bool TLanguageManager::Load(const QString& AFileName) {
    {
        QWriteLocker lock(&FLock);
        // The name is stored before reading, so FileName reports it even when the read fails.
        FFileName = AFileName;
    }
    QByteArray bytes;
    if (!ReadLimitedFile(AFileName, kMaxLanguageFileSize, bytes).Ok())
        return false;
    QXmlStreamReader xml(bytes);
    // Entries are collected first so lookups never see a half-read entry.
    std::array<QHash<QString, QString>, 2> read;
    int depth = 0;
    QString german;
    std::array<QString, 2> texts;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2) {
                german.clear();
                texts = {};
            } else if (depth == 3) {
                const auto lang = EnumFromName<TLanguageType>(xml.name());
                // Only an element whose name equals the parsed language's GetLanguageTypeName
                // counts; any other element's text is read and dropped.
                const bool exact = lang && xml.name() == GetLanguageTypeName(*lang);
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth; // readElementText consumed the end element
                if (exact) {
                    texts[Index(*lang)] = text;
                    if (*lang == TLanguageType::lngDe)
                        german = text;
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // At the end of an entry, each non-empty text is stored under the entry's German text.
            if (depth == 2) {
                for (int l = 0; l < 2; ++l)
                    if (!texts[l].isEmpty())
                        read[l].insert(german, texts[l]);
            }
            --depth;
        }
    }
    QWriteLocker lock(&FLock);
    for (int l = 0; l < 2; ++l)
        for (auto it = read[l].cbegin(); it != read[l].cend(); ++it)
            FLangDicts[l].insert(it.key(), it.value());
    // On an XML error, the entries completed before it stay in the dictionaries, but Load reports
    // false.
    return !xml.hasError();
}

QString TLanguageManager::FileName() const {
    QReadLocker lock(&FLock);
    return FFileName;
}

void TLanguageManager::SetLanguage(TLanguageType AType) {
    QWriteLocker lock(&FLock);
    FLangType = AType;
}

TLanguageType TLanguageManager::Language() const {
    QReadLocker lock(&FLock);
    return FLangType;
}

void TLanguageManager::Add(const QString& AStr) {
    // Strings without any letter that has case, such as numbers or punctuation, are not recorded.
    if (!HasCaseLetter(AStr))
        return;
    {
        QReadLocker lock(&FLock);
        if (FLangDicts[0].contains(AStr))
            return;
    }
    // Another thread may add the string between the two locks; inserting it again stores the same
    // value.
    QWriteLocker lock(&FLock);
    FLangDicts[0].insert(AStr, AStr);
}

QString TLanguageManager::Translate(const QString& AStr) const {
    QReadLocker lock(&FLock);
    const auto& dict = FLangDicts[Index(FLangType)];
    const auto it = dict.constFind(AStr);
    // A text with no translation comes back unchanged.
    return it == dict.cend() ? AStr : it.value();
}

QString TLanguageManager::GetWithParam(const QString& AStr, const QString& AParam1) const {
    return FillPlaceholders(Translate(AStr), {&AParam1});
}

QString TLanguageManager::GetWithParam(const QString& AStr, const QString& AParam1,
                                       const QString& AParam2) const {
    return FillPlaceholders(Translate(AStr), {&AParam1, &AParam2});
}

QString TLanguageManager::GetWithParam(const QString& AStr, const QString& AParam1,
                                       const QString& AParam2, const QString& AParam3) const {
    return FillPlaceholders(Translate(AStr), {&AParam1, &AParam2, &AParam3});
}

QString TLanguageManager::GetAsLowCase(const QString& AStr) const {
    QString s = Translate(AStr);
    // Only the first character changes: "Datei öffnen" becomes "datei öffnen".
    if (!s.isEmpty())
        s[0] = LowerCaseEx(s[0]);
    return s;
}

QString TLanguageManager::GetAsUpCase(const QString& AStr) const {
    QString s = Translate(AStr);
    if (!s.isEmpty())
        s[0] = UpperCaseEx(s[0]);
    return s;
}

bool TLanguageManager::TryGetText(TLanguageType AType, const QString& AGerman,
                                  QString& AResult) const {
    QReadLocker lock(&FLock);
    const auto& dict = FLangDicts[Index(AType)];
    const auto it = dict.constFind(AGerman);
    if (it == dict.cend())
        return false;
    AResult = it.value();
    return true;
}

QStringList TLanguageManager::KnownTexts() const {
    QReadLocker lock(&FLock);
    return FLangDicts[0].keys();
}

void TLanguageManager::RecordControlText(const QString& APath, const QString& AText) {
    QWriteLocker lock(&FLock);
    FCtrlDict.insert(APath, AText);
}

bool TLanguageManager::TryGetControlText(const QString& APath, QString& AText) const {
    QReadLocker lock(&FLock);
    const auto it = FCtrlDict.constFind(APath);
    if (it == FCtrlDict.cend())
        return false;
    AText = it.value();
    return true;
}

TLanguageType TLanguageManager::GetSystemLanguageType() {
    return LanguageTypeFromName(QLocale::system().nativeLanguageName());
}

TLanguageType TLanguageManager::LanguageTypeFromName(const QString& ANativeLanguageName) {
    // Any native name containing "deutsch", in any case, selects German; every other language
    // falls back to English.
    return ANativeLanguageName.contains(QLatin1StringView("deutsch"), Qt::CaseInsensitive)
               ? TLanguageType::lngDe
               : TLanguageType::lngEn;
}

QString TLanguageManager::GetLanguageTypeName(TLanguageType AType) {
    return EnumToName(AType);
}

void TLanguageManager::Clear() {
    QWriteLocker lock(&FLock);
    for (auto& d : FLangDicts)
        d.clear();
    FCtrlDict.clear();
    // The language goes back to lngDe, not to the system language.
    FLangType = TLanguageType::lngDe;
    FFileName.clear();
}

TLanguageManager& LanguageManager() {
    // A function-local static is created once, thread-safely, on the first call.
    static TLanguageManager manager;
    return manager;
}

} // namespace quillon
