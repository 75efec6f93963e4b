#pragma once

#include "core/text/enum_names.h"

#include <QHash>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include <array>

// The interface is written in German; each German text is also the key of its translation.
// One process-wide manager holds a dictionary per language, read from "languages.xml".
// Lookups and Add may come from any thread; Load and SetLanguage run on the UI thread.
namespace quillon {

enum class TLanguageType { lngDe, lngEn };
QUILLON_ENUM_NAMES(TLanguageType, "lngDe", "lngEn");

class TLanguageManager {
public:
    TLanguageManager() = default;
    TLanguageManager(const TLanguageManager&) = delete;
    TLanguageManager& operator=(const TLanguageManager&) = delete;

    // Reads "languages.xml" (any root and entry element names; children lngDe and lngEn).
    // Returns false when the file is missing or malformed; entries read before an XML error
    // are kept, a missing file changes nothing.
    bool Load(const QString& AFileName);
    QString FileName() const;

    void SetLanguage(TLanguageType AType);
    TLanguageType Language() const;

    // Registers a German text when it holds at least one letter of the program's case mapping.
    void Add(const QString& AStr);
    // The text in the current language; unknown texts come back unchanged.
    QString Translate(const QString& AStr) const;
    // Translate, then the first "%s1" (and "%s2", "%s3") replaced by the parameters.
    QString GetWithParam(const QString& AStr, const QString& AParam1) const;
    QString GetWithParam(const QString& AStr, const QString& AParam1, const QString& AParam2) const;
    QString GetWithParam(const QString& AStr, const QString& AParam1, const QString& AParam2,
                         const QString& AParam3) const;
    // Translate with only the first character lowered / raised.
    QString GetAsLowCase(const QString& AStr) const;
    QString GetAsUpCase(const QString& AStr) const;

    // Whether the dictionary of AType holds AGerman; AResult gets the entry.
    bool TryGetText(TLanguageType AType, const QString& AGerman, QString& AResult) const;
    // The registered (lngDe) texts, for checks that every text has a translation.
    QStringList KnownTexts() const;

    // Control path -> German text the control showed at start (kept for the widget side).
    void RecordControlText(const QString& APath, const QString& AText);
    bool TryGetControlText(const QString& APath, QString& AText) const;

    static TLanguageType GetSystemLanguageType();
    // lngDe when the language name (as the system shows it) contains "Deutsch" in any case.
    static TLanguageType LanguageTypeFromName(const QString& ANativeLanguageName);
    static QString GetLanguageTypeName(TLanguageType AType);

    // Empties every dictionary and returns to German (tests).
    void Clear();

private:
    mutable QReadWriteLock FLock;
    std::array<QHash<QString, QString>, 2> FLangDicts;
    QHash<QString, QString> FCtrlDict;
    TLanguageType FLangType = TLanguageType::lngDe;
    QString FFileName;
};

// The one manager of the process.
TLanguageManager& LanguageManager();

} // namespace quillon
