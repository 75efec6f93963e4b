/*
 * Checks that the sample action lists and view profiles kept in the source resources folder load
 * without error and come out byte for byte the same when written again. A recursive file search
 * feeds each list to TSerInfoList and each profile through LoadColumnSet and then SaveColumnSet,
 * and compares the result with the file read whole.
 */
#include "persistence/column_info.h"
#include "persistence/ser_info_list.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// Collects every file that matches the wildcard in the folder and all of its subfolders, in the
// order the iterator yields them.
QStringList FilesBelow(const QString& folder, const QString& pattern) {
    QStringList files;
    QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

QByteArray ReadAll(const QString& file) {
    QFile f(file);
    // An unreadable file gives an empty array, so the byte comparison fails instead of the test
    // stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files that come with the program load cleanly and are written exactly as the program
// would write them.
TEST(ShippedFiles, SampleListsAndColumnSetsAreCanonical) {
    const QString resources = QString::fromUtf8(QUILLON_SOURCE_RESOURCE_DIR);
    const QStringList lists = FilesBelow(resources + u"/Languages"_s, u"*.arl"_s);
    // The minimum counts make the test fail if the resource folder is wrong, instead of passing
    // over no files at all.
    EXPECT_GE(lists.size(), 6);
    for (const QString& file : lists) {
        TSerInfoList list;
        QString error;
        ASSERT_EQ(list.Load(file, &error), TLoadResult::ldrOk) << file.toStdString();
        EXPECT_GT(list.Count(), 0) << file.toStdString();
        EXPECT_EQ(list.ToBytes(), ReadAll(file)) << file.toStdString();
    }
    const QStringList sets = FilesBelow(resources + u"/ViewProfiles"_s, u"*.xml"_s);
    EXPECT_GE(sets.size(), 3);
    test::TempTree tree;
    for (const QString& file : sets) {
        const TColumnSetRead read = LoadColumnSet(file);
        ASSERT_TRUE(read.Error.isEmpty()) << file.toStdString();
        TColumnInfoList withoutFixed;
        // Loading puts a sokNone column in front and AssignCurrentColumns drops it again (see the
        // view profile tests), so the saved copy holds just what the file held.
        withoutFixed.AssignCurrentColumns(read.Columns.Items());
        const QString copy = tree.path(u"copy.xml"_s);
        ASSERT_TRUE(SaveColumnSet(withoutFixed, copy));
        EXPECT_EQ(ReadAll(copy), ReadAll(file)) << file.toStdString();
    }
}

} // namespace
} // namespace quillon
