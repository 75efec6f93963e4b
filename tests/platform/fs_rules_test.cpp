/*
 * Tests the naming rules the program applies per file system: the key used to compare names, which
 * characters and lengths are refused, how a rule set is picked from a file system type or a path,
 * and the plain path helpers. Posix keeps names exact and refuses only the slash and control codes
 * among the tested characters, while Windows lowers names for comparison and also refuses eight
 * punctuation characters.
 */
#include "platform/fs_paths.h"
#include "platform/fs_rules.h"

#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

TEST(FsRules, NameKeyIsExactUnderPosixAndFoldedUnderWindows) {
    EXPECT_EQ(NameKey(u"Foto.JPG", TFsRules::Posix), u"Foto.JPG"_s);
    EXPECT_EQ(NameKey(u"Foto.JPG", TFsRules::Windows), u"foto.jpg"_s);
    // Under the Windows key Ä lowers to ä, which the program's own mapping covers.
    EXPECT_EQ(NameKey(u"\u00C4RGER.txt", TFsRules::Windows), u"\u00E4rger.txt"_s);
    // Only the program's own mapping: É stays É.
    EXPECT_EQ(NameKey(u"\u00C9t\u00C9", TFsRules::Windows), u"\u00C9t\u00C9"_s);
    EXPECT_TRUE(SameName(u"a.txt", u"A.TXT", TFsRules::Windows));
    EXPECT_FALSE(SameName(u"a.txt", u"A.TXT", TFsRules::Posix));
    EXPECT_TRUE(SameName(u"a.txt", u"a.txt", TFsRules::Posix));
    // Folding does not trim, so a trailing space makes a different name.
    EXPECT_FALSE(SameName(u"a.txt", u"a.txt ", TFsRules::Windows));
}

TEST(FsRules, InvalidCharactersPerRuleSet) {
    // Each of these eight characters is refused only under the Windows rules.
    for (QChar c : u"\"*:<>?\\|"_s) {
        EXPECT_TRUE(IsInvalidNameChar(c, TFsRules::Windows)) << c.toLatin1();
        EXPECT_FALSE(IsInvalidNameChar(c, TFsRules::Posix)) << c.toLatin1();
    }
    for (TFsRules r : {TFsRules::Posix, TFsRules::Windows}) {
        EXPECT_TRUE(IsInvalidNameChar(u'/', r));
        EXPECT_TRUE(IsInvalidNameChar(QChar(0), r));
        EXPECT_TRUE(IsInvalidNameChar(QChar(31), r));
        EXPECT_FALSE(IsInvalidNameChar(u' ', r));
        // Spaces, parentheses, an en dash and umlauts are accepted under both rule sets.
        EXPECT_FALSE(HasInvalidNameChars(u"Urlaub 2024 (1) – \u00E4.jpg", r));
    }
    EXPECT_TRUE(HasInvalidNameChars(u"a:b", TFsRules::Windows));
    EXPECT_FALSE(HasInvalidNameChars(u"a:b", TFsRules::Posix));
}

TEST(FsRules, TooLongNamesAndPaths) {
    const QString ascii255(255, u'a'), ascii256(256, u'a');
    const QString umlauts200(200, QChar(0x00E4)); // 400 bytes of UTF-8, 200 UTF-16 units
    EXPECT_FALSE(IsNameTooLong(ascii255, TFsRules::Posix));
    EXPECT_TRUE(IsNameTooLong(ascii256, TFsRules::Posix));
    // Under Posix the limit is 255 bytes of UTF-8, so 200 umlauts at two bytes each, 400 bytes in
    // all, are too long.
    EXPECT_TRUE(IsNameTooLong(umlauts200, TFsRules::Posix));
    // Under Windows the count is in UTF-16 units, so the same name at 200 units fits, while 256
    // ASCII characters do not.
    EXPECT_FALSE(IsNameTooLong(umlauts200, TFsRules::Windows));
    EXPECT_TRUE(IsNameTooLong(ascii256, TFsRules::Windows));
    // The slash plus 4094 characters makes 4095, which passes; the slash plus 4095 makes 4096,
    // which fails.
    EXPECT_FALSE(IsPathTooLong(QString(u"/"_s + QString(4094, u'a')), TFsRules::Posix));
    EXPECT_TRUE(IsPathTooLong(QString(u"/"_s + QString(4095, u'a')), TFsRules::Posix));
}

TEST(FsRules, RuleSetFollowsTheFileSystemType) {
    EXPECT_EQ(RulesForFsType(0xEF53), TFsRules::Posix);       // ext4
    EXPECT_EQ(RulesForFsType(0x01021994), TFsRules::Posix);   // tmpfs
    EXPECT_EQ(RulesForFsType(0x4d44), TFsRules::Windows);     // vfat
    EXPECT_EQ(RulesForFsType(0x2011BAB0), TFsRules::Windows); // exfat
    EXPECT_EQ(RulesForFsType(0x5346544e), TFsRules::Windows); // ntfs3
    EXPECT_EQ(RulesForFsType(0xFF534D42), TFsRules::Windows); // cifs
    // Both FUSE cases pass the same type number, so the name passed with it decides: fuseblk gets
    // the Windows rules and fuse.sshfs the Posix ones.
    EXPECT_EQ(RulesForFsType(0x65735546, u"fuseblk"), TFsRules::Windows);
    EXPECT_EQ(RulesForFsType(0x65735546, u"fuse.sshfs"), TFsRules::Posix);
    // The temporary folder of the tests lies on a Linux file system; a planned path below it
    // that does not exist yet is judged by its nearest existing folder.
    test::TempTree tree;
    EXPECT_EQ(RulesForPath(tree.root()), TFsRules::Posix);
    EXPECT_EQ(RulesForPath(tree.path(u"not/there/yet.txt"_s)), TFsRules::Posix);
}

TEST(FsPaths, RootsSeparatorsAndComponents) {
    EXPECT_EQ(PathDelimiter(), u'/');
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a"_s), u"/a/"_s);
    EXPECT_EQ(IncludeTrailingPathDelimiter(u"/a/"_s), u"/a/"_s);
    // Every trailing delimiter is removed, but the root stays a single slash.
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/a//"_s), u"/a"_s);
    EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/"_s), u"/"_s);
    // Dot and dot-dot segments are resolved and a trailing slash is dropped; a relative path is
    // resolved against the current folder, and an empty path stays empty.
    EXPECT_EQ(CleanAbsolutePath(u"/a/./b/../c/"_s), u"/a/c"_s);
    EXPECT_EQ(CleanAbsolutePath(u"rel"_s), QDir::currentPath() + u"/rel"_s);
    EXPECT_EQ(CleanAbsolutePath(QString()), QString());
    EXPECT_EQ(PathRoot(u"/a/b"), u"/"_s);
    // A relative path has no root.
    EXPECT_EQ(PathRoot(u"a/b"), QString());
    EXPECT_TRUE(IsRootPath(u"/"));
    EXPECT_FALSE(IsRootPath(u"/a"));
    EXPECT_EQ(PathComponents(u"/a/b/c.txt"), (QStringList{u"a"_s, u"b"_s, u"c.txt"_s}));
    // ExtractFilePath keeps the trailing slash, so the path followed by the name gives back the
    // whole path.
    EXPECT_EQ(ExtractFilePath(u"/a/b/c.txt"), u"/a/b/"_s);
    EXPECT_EQ(ExtractFileName(u"/a/b/c.txt"), u"c.txt"_s);
}

TEST(FsPaths, DriveAvailabilityLooksAtTheFirstFolderBelowTheRoot) {
    EXPECT_TRUE(IsDriveAvailable(u"/"_s));
    test::TempTree tree;
    EXPECT_TRUE(IsDriveAvailable(tree.path(u"missing/deeper"_s))); // its top folder exists
    // A top-level folder that does not exist makes the path unavailable, whatever follows it.
    EXPECT_FALSE(IsDriveAvailable(u"/quillon-no-such-mount-4711/x"_s));
}
