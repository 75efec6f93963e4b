/*
 * Tests the translation singleton: loading German and English pairs from XML, switching the
 * language, registering texts, placeholder substitution, the case helpers, language names, control
 * texts and use from several threads. Every test works on the one LanguageManager() instance, so
 * the fixture clears it before and after each test. Otherwise entries would carry from one test to
 * the next. Files are written into a temporary folder owned by the fixture.
 */
#include "translation/language_manager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quillon {
namespace {

class LanguageManagerTest : public ::testing::Test {
protected:
    // Clearing in TearDown as well keeps a test that fails midway from leaving its entries in the
    // shared manager.
    void SetUp() override { LanguageManager().Clear(); }
    void TearDown() override { LanguageManager().Clear(); }

    // Always the same languages.xml, truncated, so calling Write again replaces the content that
    // the next Load sees.
    QString Write(const QByteArray& xml) {
        const QString path = dir.filePath(QStringLiteral("languages.xml"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
        return path;
    }

    QTemporaryDir dir;
    // A reference to the process-wide instance, so every call below changes global state.
    TLanguageManager& lm = LanguageManager();
};

TEST_F(LanguageManagerTest, LoadsEntriesKeepingWhitespace) {
    // The root and row element names are arbitrary; only the lngDe and lngEn children count, in
    // either order.
    const QString path = Write("<Anything><Entry><lngDe>Ordner</lngDe><lngEn>Folder</lngEn></Entry>"
                               "<Item><lngDe> Datei: </lngDe><lngEn> File: </lngEn></Item>"
                               "<Item><lngDe>Nur deutsch</lngDe><lngEn></lngEn></Item>"
                               "<Item><lngEn>Orphan</lngEn><lngDe>Waise</lngDe></Item>"
                               "<Item><lngde>klein</lngde><lngEn>small</lngEn></Item>"
                               "</Anything>");
    ASSERT_TRUE(lm.Load(path));
    EXPECT_EQ(lm.FileName(), path);
    // Before SetLanguage the lookup yields the German key itself.
    EXPECT_EQ(lm.Translate(QStringLiteral("Ordner")), QStringLiteral("Ordner")); // still German
    lm.SetLanguage(TLanguageType::lngEn);
    EXPECT_EQ(lm.Language(), TLanguageType::lngEn);
    EXPECT_EQ(lm.Translate(QStringLiteral("Ordner")), QStringLiteral("Folder"));
    EXPECT_EQ(lm.Translate(QStringLiteral(" Datei: ")), QStringLiteral(" File: "));
    // An empty English text falls back to the German key instead of giving an empty string.
    EXPECT_EQ(lm.Translate(QStringLiteral("Nur deutsch")), QStringLiteral("Nur deutsch"));
    EXPECT_EQ(lm.Translate(QStringLiteral("Waise")), QStringLiteral("Orphan"));
    // The element names are exact: "lngde" is no language, so its entry has an empty key.
    EXPECT_EQ(lm.Translate(QStringLiteral("klein")), QStringLiteral("klein"));
    EXPECT_EQ(lm.Translate(QStringLiteral("Unbekannt")), QStringLiteral("Unbekannt"));
    QString de;
    // TryGetText succeeds for the German side even though the English side of this entry is empty.
    EXPECT_TRUE(lm.TryGetText(TLanguageType::lngDe, QStringLiteral("Nur deutsch"), de));
    lm.SetLanguage(TLanguageType::lngDe);
    EXPECT_EQ(lm.Translate(QStringLiteral("Ordner")), QStringLiteral("Ordner"));
}

TEST_F(LanguageManagerTest, MissingOrBrokenFiles) {
    lm.Add(QStringLiteral("Ordner"));
    // A missing file fails without losing the text registered earlier with Add.
    EXPECT_FALSE(lm.Load(dir.filePath(QStringLiteral("none.xml"))));
    EXPECT_EQ(lm.KnownTexts(), QStringList{QStringLiteral("Ordner")});
    // Entries before an XML error are kept; the error is reported.
    EXPECT_FALSE(
        lm.Load(Write("<T><Item><lngDe>Ja</lngDe><lngEn>Yes</lngEn></Item><Item><lngDe>")));
    lm.SetLanguage(TLanguageType::lngEn);
    EXPECT_EQ(lm.Translate(QStringLiteral("Ja")), QStringLiteral("Yes"));
    // Input that is not XML at all also fails and leaves the entries of the earlier partial load
    // in place.
    EXPECT_FALSE(lm.Load(Write("\x01\x02 binary garbage \xff")));
    EXPECT_EQ(lm.Translate(QStringLiteral("Ja")), QStringLiteral("Yes"));
}

TEST_F(LanguageManagerTest, AddRegistersOnlyTextsWithLetters) {
    // None of these five is registered, "ß" included; "ä" and "x1" below are.
    for (const char* text : {"123", " - ", "", "ß", "%1: 42"})
        lm.Add(QString::fromUtf8(text));
    EXPECT_TRUE(lm.KnownTexts().isEmpty());
    for (const char* text : {"Ordner", "ä", "x1"})
        lm.Add(QString::fromUtf8(text));
    // Adding the same text twice keeps a single entry.
    lm.Add(QStringLiteral("Ordner"));
    QStringList known = lm.KnownTexts();
    known.sort();
    EXPECT_EQ(known, (QStringList{QStringLiteral("Ordner"), QStringLiteral("x1"),
                                  QString::fromUtf8("ä")}));
    QString value;
    EXPECT_TRUE(lm.TryGetText(TLanguageType::lngDe, QStringLiteral("Ordner"), value));
    EXPECT_EQ(value, QStringLiteral("Ordner"));
}

TEST_F(LanguageManagerTest, ParametersAndCase) {
    ASSERT_TRUE(
        lm.Load(Write("<T><Item><lngDe>%s1 von %s2</lngDe><lngEn>%s2 has %s1</lngEn></Item>"
                      "<Item><lngDe>\xc3\x84nderung</lngDe><lngEn>change</lngEn></Item></T>")));
    const QString of = QStringLiteral("%s1 von %s2");
    // With one value, only the first %s1 is replaced; the second stays as it is.
    EXPECT_EQ(lm.GetWithParam(QStringLiteral("%s1 und %s1"), QStringLiteral("A")),
              QStringLiteral("A und %s1"));
    EXPECT_EQ(lm.GetWithParam(of, QStringLiteral("3"), QStringLiteral("5")),
              QStringLiteral("3 von 5"));
    // Values are matched to placeholders by number, not by position: %s3 takes the third value.
    EXPECT_EQ(lm.GetWithParam(QStringLiteral("%s3-%s2-%s1"), QStringLiteral("a"),
                              QStringLiteral("b"), QStringLiteral("c")),
              QStringLiteral("c-b-a"));
    // A parameter holding a placeholder is not replaced again (a file name may hold "%s2").
    EXPECT_EQ(lm.GetWithParam(of, QStringLiteral("%s2"), QStringLiteral("x")),
              QStringLiteral("%s2 von x"));
    EXPECT_EQ(lm.GetAsLowCase(QString::fromUtf8("\xc3\x84nderung")),
              QString::fromUtf8("\xc3\xa4nderung"));
    // GetAsUpCase raises only the first letter of the text.
    EXPECT_EQ(lm.GetAsUpCase(QStringLiteral("ordner sind da")), QStringLiteral("Ordner sind da"));
    EXPECT_EQ(lm.GetAsUpCase(QString::fromUtf8("\xc3\xa9t\xc3\xa9")),
              QString::fromUtf8("\xc3\xa9t\xc3\xa9")); // only the program's own case mapping
    EXPECT_EQ(lm.GetAsLowCase(QString()), QString());

    lm.SetLanguage(TLanguageType::lngEn);
    // With English active, the English template is used and its placeholders come in the other
    // order: 3 and 5 give "5 has 3".
    EXPECT_EQ(lm.GetWithParam(of, QStringLiteral("3"), QStringLiteral("5")),
              QStringLiteral("5 has 3"));
    // The text is translated first and then capitalised, so the German key comes out as "Change".
    EXPECT_EQ(lm.GetAsUpCase(QString::fromUtf8("\xc3\x84nderung")), QStringLiteral("Change"));
}

TEST_F(LanguageManagerTest, LanguageNames) {
    struct Case {
        const char* name;
        TLanguageType type;
    } cases[] = {{"Deutsch", TLanguageType::lngDe}, {"deutsch (Schweiz)", TLanguageType::lngDe},
                 {"DEUTSCH", TLanguageType::lngDe}, {"German", TLanguageType::lngEn},
                 {"English", TLanguageType::lngEn}, {"", TLanguageType::lngEn}};
    // Letter case and a trailing region do not matter for German; every other name gives English,
    // including "German" and the empty string.
    for (const auto& c : cases)
        EXPECT_EQ(TLanguageManager::LanguageTypeFromName(QString::fromUtf8(c.name)), c.type)
            << c.name;
    EXPECT_EQ(TLanguageManager::GetLanguageTypeName(TLanguageType::lngDe), QStringLiteral("lngDe"));
    EXPECT_EQ(TLanguageManager::GetLanguageTypeName(TLanguageType::lngEn), QStringLiteral("lngEn"));
    // The result depends on the machine, so only the range of values is checked.
    const auto system = TLanguageManager::GetSystemLanguageType();
    EXPECT_TRUE(system == TLanguageType::lngDe || system == TLanguageType::lngEn);
}

TEST_F(LanguageManagerTest, ControlTexts) {
    lm.RecordControlText(QStringLiteral("FormOptions.chkShowHints.Caption"),
                         QStringLiteral("Hinweise zeigen"));
    QString text;
    EXPECT_TRUE(lm.TryGetControlText(QStringLiteral("FormOptions.chkShowHints.Caption"), text));
    EXPECT_EQ(text, QStringLiteral("Hinweise zeigen"));
    // Only the full dotted key matches; a prefix of it does not.
    EXPECT_FALSE(lm.TryGetControlText(QStringLiteral("FormOptions"), text));
}

// Worker threads translate and register while the UI thread switches the language.
TEST_F(LanguageManagerTest, LookupsFromSeveralThreads) {
    ASSERT_TRUE(lm.Load(Write("<T><Item><lngDe>Ja</lngDe><lngEn>Yes</lngEn></Item></T>")));
    std::atomic<bool> wrong{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                const QString s = lm.Translate(QStringLiteral("Ja"));
                if (s != QStringLiteral("Ja") && s != QStringLiteral("Yes"))
                    wrong = true;
                // i % 50 gives each worker 50 distinct texts, each added 40 times, so repeated
                // adds from one thread must also collapse.
                lm.Add(QStringLiteral("Text %1 %2").arg(t).arg(i % 50));
            }
        });
    }
    for (int i = 0; i < 500; ++i)
        lm.SetLanguage(i % 2 ? TLanguageType::lngEn : TLanguageType::lngDe);
    for (auto& w : workers)
        w.join();
    EXPECT_FALSE(wrong);
    // 4 workers times 50 texts each, plus the "Ja" key from the loaded file.
    EXPECT_EQ(lm.KnownTexts().size(), 4 * 50 + 1);
}

} // namespace
} // namespace quillon
