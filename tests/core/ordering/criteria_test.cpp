/*
 * Tests TCriteria filtering. A text filter applies include and exclude terms to the facet picked
 * by a sort kind, a display filter hides folders, files or the contents of sub-folders, and
 * exclusion lists of paths, names and extensions come from base64 option text. Items go through a
 * TFilterPass that is scoped over the criteria, and ExcludedCount afterwards counts only the items
 * rejected by the text and exclusion filters. The callbacks for filtered and loaded settings are
 * also checked, both for their order and for running after the criteria lock is free.
 */
#include "core/ordering/criteria.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quillon;

namespace {

// Builds the facts for one item. The extension is the text from the last dot, dot included, and it
// is empty for folders and for names without a dot, while FilterValue returns the name, so text
// filters match names.
TFilterFacts Item(const QString& name, const QString& path = QStringLiteral("/d/"),
                  bool folder = false, bool subDir = false) {
    TFilterFacts f;
    f.IsFolder = folder;
    f.IsSubDir = subDir;
    f.CurrName = name;
    f.CurrPath = path;
    const qsizetype dot = name.lastIndexOf(u'.');
    f.CurrExtension = folder || dot < 0 ? QString() : name.mid(dot);
    f.FilterValue = [name] {
        return name;
    };
    return f;
}

// The exclusion options are base64 of Latin-1 bytes, which this helper produces from a C string.
QString Base64(const char* latin1) {
    return QString::fromLatin1(QByteArray(latin1).toBase64());
}

// Names of the accepted items and the excluded count after one pass.
std::pair<QStringList, int> Pass(TCriteria& c, const std::vector<TFilterFacts>& items) {
    // The pass lives in an inner block so that it has ended before ExcludedCount is read.
    QStringList accepted;
    {
        TFilterPass pass(c);
        for (const TFilterFacts& f : items)
            if (pass.Accept(f))
                accepted << f.CurrName;
    }
    return {accepted, c.ExcludedCount()};
}

QStringList L(std::initializer_list<const char*> names) {
    QStringList r;
    for (const char* n : names)
        r << QString::fromUtf8(n);
    return r;
}

} // namespace

// Include terms are split on "|" and on line breaks, any single term is enough to include an item,
// and matching ignores case, so "png" keeps "b.PNG". Empty terms are dropped, so "|" filters
// nothing and "thumb|||" equals "thumb". The excluded count adds items that were not included to
// those that were excluded, as in the fourth case: c.txt plus thumb.jpg gives 2.
TEST(Criteria, TextFilterTermsIncludeAnyAndExcludeAll) {
    const std::vector<TFilterFacts> items = {
        Item(QStringLiteral("a.jpg")), Item(QStringLiteral("b.PNG")),
        Item(QStringLiteral("thumb.jpg")), Item(QStringLiteral("c.txt"))};
    struct TCase {
        const char* Include;
        const char* Exclude;
        QStringList Expected;
        int Excluded;
    } cases[] = {
        {"jpg|png", "", L({"a.jpg", "b.PNG", "thumb.jpg"}), 1},
        {"", "", L({"a.jpg", "b.PNG", "thumb.jpg", "c.txt"}), 0},
        {"|", "", L({"a.jpg", "b.PNG", "thumb.jpg", "c.txt"}), 0},
        {"jpg|png", "THUMB", L({"a.jpg", "b.PNG"}), 2},
        {"", "thumb|||", L({"a.jpg", "b.PNG", "c.txt"}), 1},
        {"jpg\npng", "", L({"a.jpg", "b.PNG", "thumb.jpg"}), 1}, // line breaks split too
    };
    for (const TCase& c : cases) {
        TCriteria criteria;
        criteria.SetTextFilter(TSortKind::sokCurrentName, QString::fromUtf8(c.Include),
                               QString::fromUtf8(c.Exclude));
        const auto [accepted, excluded] = Pass(criteria, items);
        EXPECT_EQ(accepted, c.Expected) << c.Include << " / " << c.Exclude;
        EXPECT_EQ(excluded, c.Excluded) << c.Include << " / " << c.Exclude;
    }
}

// Both texts are upper-cased by the locale, so non-ASCII letters match across case. An empty term
// matches nothing, and a term longer than the text cannot match.
TEST(Criteria, ContainmentUpperCasesByLocale) {
    EXPECT_TRUE(ContainsTerm(u"Grüße", u"GRÜ"));
    EXPECT_TRUE(ContainsTerm(u"\u00C4rger", u"\u00E4r"));
    EXPECT_FALSE(ContainsTerm(u"abc", u""));
    EXPECT_FALSE(ContainsTerm(u"abc", u"abcd"));
}

// The folder is hidden by the display filter and the empty name is rejected, neither of them
// counted, while "skip.txt" is excluded by the text filter; that is why the count is 1.
TEST(Criteria, DisplayFilterHidesWithoutCounting) {
    TCriteria c;
    c.DisplayFilter().SetIncludeDirs(false);
    c.SetTextFilter(TSortKind::sokCurrentName, {}, QStringLiteral("skip"));
    const std::vector<TFilterFacts> items = {
        Item(QStringLiteral("folder"), QStringLiteral("/d/"), true),
        Item(QStringLiteral("skip.txt")), Item(QStringLiteral("keep.txt")),
        Item(QString())}; // an empty name is never valid
    const auto [accepted, excluded] = Pass(c, items);
    EXPECT_EQ(accepted, L({"keep.txt"}));
    EXPECT_EQ(excluded, 1);
}

// Applying only files and dirs leaves sub-folders switched off, so every item with IsSubDir is
// hidden, whether file or folder, and the folder that was added directly still shows.
TEST(Criteria, SubDirSwitchHidesContentsOfAddedFolders) {
    TCriteria c;
    c.ApplyDisplayFilterTypes({TDisplayFilterType::dftFiles, TDisplayFilterType::dftDirs});
    EXPECT_FALSE(c.DisplayFilter().IncludeSubDirs());
    const std::vector<TFilterFacts> items = {
        Item(QStringLiteral("added"), QStringLiteral("/d/"), true, false),
        Item(QStringLiteral("inside.txt"), QStringLiteral("/d/added/"), false, true),
        Item(QStringLiteral("inner"), QStringLiteral("/d/added/"), true, true),
        Item(QStringLiteral("direct.txt"), QStringLiteral("/e/"), false, false)};
    EXPECT_EQ(Pass(c, items).first, L({"added", "direct.txt"}));
    EXPECT_EQ(c.DisplayFilter().GetTypes(),
              TDisplayFilterTypes({TDisplayFilterType::dftFiles, TDisplayFilterType::dftDirs}));
    // The default types are those of a default-constructed display filter.
    EXPECT_EQ(TDisplayFilter::GetDefaultTypes(), TDisplayFilter().GetTypes());
}

// The three (enabled, text) pairs are for paths, names and extensions. "temp" hides
// "/home/Template/" as a case-insensitive part of the path, and "BAK" listed without a dot matches
// the ".bak" extension. The three hidden items are a.txt, ~c.txt and d.bak.
TEST(Criteria, ExclusionTermsFromTheOptions) {
    TCriteria c;
    c.ApplyExclusions(true, Base64("temp\r\nbackup\n"), true, Base64("~"), true,
                      Base64("tmp\rBAK"));
    // The trailing line break of the path text adds no empty term.
    EXPECT_EQ(c.ExclFilter().Paths(), L({"temp", "backup"}));
    EXPECT_EQ(c.ExclFilter().Extensions(), L({"tmp", "BAK"}));
    const std::vector<TFilterFacts> items = {
        Item(QStringLiteral("a.txt"), QStringLiteral("/home/Template/")),
        Item(QStringLiteral("b.txt"), QStringLiteral("/home/docs/")),
        Item(QStringLiteral("~c.txt"), QStringLiteral("/home/docs/")),
        Item(QStringLiteral("d.bak"), QStringLiteral("/home/docs/")),
        Item(QStringLiteral("tmp"), QStringLiteral("/home/docs/")), // no extension: never by ext
        Item(QStringLiteral("x.tmp"), QStringLiteral("/home/docs/"), true)}; // folders: no ext
    const auto [accepted, excluded] = Pass(c, items);
    EXPECT_EQ(accepted, L({"b.txt", "tmp", "x.tmp"}));
    EXPECT_EQ(excluded, 3);

    // Switched off, a list is emptied whatever the text holds.
    c.ApplyExclusions(false, Base64("temp"), false, Base64("~"), false, Base64("tmp"));
    EXPECT_TRUE(c.ExclFilter().IsEmpty());
}

// CRLF, CR and LF each end a line. A final break adds no empty item, but an empty line between two
// others is kept, and each byte maps to the Latin-1 character of the same value.
TEST(Criteria, TermListsDecodeLatin1Lines) {
    EXPECT_EQ(DecodeTermList(Base64("a\r\nb\rc\nd")), L({"a", "b", "c", "d"}));
    EXPECT_EQ(DecodeTermList(Base64("a\n")), L({"a"}));
    EXPECT_EQ(DecodeTermList(Base64("a\n\nb")), L({"a", "", "b"}));
    EXPECT_EQ(DecodeTermList(QString::fromLatin1(QByteArray("\xe4rger").toBase64())),
              QStringList{QStringLiteral("\u00E4rger")});
    EXPECT_TRUE(DecodeTermList(QString()).isEmpty());
    // Invalid base64 must not crash, and it gives at most one item.
    EXPECT_TRUE(DecodeTermList(QStringLiteral("!!not base64!!")).size() <= 1); // no crash
}

// The OnFiltered callback starts a second thread that tries the criteria lock; the try only
// succeeds if the callback runs after the pass has released the lock.
TEST(Criteria, EventsFireInOrderAndAfterTheLockIsReleased) {
    TCriteria c;
    QStringList log;
    bool lockFree = false;
    c.SetOnFiltered([&] {
        // Another thread could take the lock now.
        std::thread t([&] {
            lockFree = c.Lock().try_lock();
            if (lockFree)
                c.Lock().unlock();
        });
        t.join();
        log << QStringLiteral("filtered");
    });
    c.SetOnEditSettingsLoaded([&] { log << QStringLiteral("edit"); });
    c.SetOnFilterSettingsLoaded([&] { log << QStringLiteral("filter"); });
    Pass(c, {Item(QStringLiteral("a"))});
    // ReportActionListLoaded fires the edit-settings callback and then the filter-settings
    // callback, both after the filtered event of the pass.
    c.ReportActionListLoaded();
    EXPECT_EQ(log, L({"filtered", "edit", "filter"}));
    EXPECT_TRUE(lockFree);
}

// SetTextFilter returns true only when the kind or the texts actually change, so repeating the
// same call gives false.
TEST(Criteria, SettingTheTextFilterReportsChanges) {
    TCriteria c;
    EXPECT_EQ(c.TextFilter().Kind(), TSortKind::sokCurrentName);
    EXPECT_FALSE(c.SetTextFilter(TSortKind::sokCurrentName, {}, {}));
    EXPECT_TRUE(c.SetTextFilter(TSortKind::sokCurrentName, QStringLiteral("x"), {}));
    EXPECT_TRUE(c.SetTextFilter(TSortKind::sokExtension, QStringLiteral("x"), {}));
    EXPECT_FALSE(c.SetTextFilter(TSortKind::sokExtension, QStringLiteral("x"), {}));
    // TextFilterCopy is independent, so resetting the copy leaves the criteria's filter as it was.
    TTextFilter copy = c.TextFilterCopy();
    copy.Reset();
    EXPECT_EQ(copy.Kind(), TSortKind::sokCurrentName);
    EXPECT_EQ(c.TextFilter().IncludeText(), QStringLiteral("x"));
    // Criteria() returns the same object on every call.
    EXPECT_EQ(&Criteria(), &Criteria());
}
