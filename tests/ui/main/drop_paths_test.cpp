/*
 * Tests CommonFolderOfPaths, which picks the folder remembered for a drop. A single file gives its
 * folder and a single folder gives itself. Several paths give the deepest whole folder that holds
 * them all, never a shared start of their names. Duplicate paths count once, an empty list gives
 * an empty string, and paths that share only the root give "/".
 */
#include "support/test_support.h"
#include "ui/main/drop_paths.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(DropPaths, LastUsedFolderIsAWholeFolderNeverAFragment) {
    test::TempTree tree;
    tree.writeFile(QStringLiteral("a/photo1.jpg"));
    tree.writeFile(QStringLiteral("a/photo2.jpg"));
    tree.writeFile(QStringLiteral("a/sub/deep.txt"));
    tree.makeDir(QStringLiteral("a/photos"));
    tree.makeDir(QStringLiteral("a/photos2"));
    tree.writeFile(QStringLiteral("b/other.txt"));
    const QString r = tree.root();
    // Turns a path relative to the temporary tree into an absolute one.
    const auto P = [&r](const char16_t* rel) {
        return r + QString::fromUtf16(rel);
    };
    const struct {
        QStringList Paths;
        QString Expected;
    } cases[] = {
        {{P(u"/a/photo1.jpg")}, P(u"/a")},                      // a single file: its folder
        {{P(u"/a/sub")}, P(u"/a/sub")},                         // a single folder: itself
        {{P(u"/a/photo1.jpg"), P(u"/a/photo2.jpg")}, P(u"/a")}, // "photo" is no folder
        {{P(u"/a/photos"), P(u"/a/photos2")}, P(u"/a")},        // nor is "photos"
        {{P(u"/a/sub"), P(u"/a/sub/deep.txt")}, P(u"/a/sub")},  // a folder and its content
        {{P(u"/a/photo1.jpg"), P(u"/a/photo1.jpg")}, P(u"/a")}, // the same file twice
        {{P(u"/a/photo1.jpg"), P(u"/b/other.txt")}, r},
        {{}, QString()},
    };
    // Prints the paths of a failing case so it can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(CommonFolderOfPaths(c.Paths), c.Expected)
            << qPrintable(c.Paths.join(QLatin1Char(' ')));
}

TEST(DropPaths, PathsWithNothingInCommonButTheRoot) {
    EXPECT_EQ(CommonFolderOfPaths({QStringLiteral("/usr/x"), QStringLiteral("/tmp/y")}),
              QStringLiteral("/"));
}

} // namespace
} // namespace quillon
