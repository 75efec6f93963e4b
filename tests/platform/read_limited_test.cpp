#include "platform/read_limited.h"

#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;
using test::TempTree;

// Every kind of entry a user can name: only regular files up to the limit are read, and
// nothing blocks (a FIFO without a writer would hang a plain open).
TEST(ReadLimited, ReadsOnlyRegularFilesUpToTheLimit) {
    TempTree t;
    t.writeFile(u"small"_s, "abc");
    t.writeFile(u"empty"_s);
    t.writeFile(u"big"_s, QByteArray(11, 'x'));
    t.makeDir(u"dir"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.path(u"fifo"_s)).constData(), 0600), 0);
    ASSERT_EQ(::symlink("small", QFile::encodeName(t.path(u"link"_s)).constData()), 0);
    struct Case {
        QString path;
        TReadLimitedStatus status;
        QByteArray bytes;
    };
    const Case cases[] = {
        {t.path(u"small"_s), TReadLimitedStatus::Ok, "abc"},
        {t.path(u"link"_s), TReadLimitedStatus::Ok, "abc"},
        {t.path(u"empty"_s), TReadLimitedStatus::Ok, {}},
        {t.path(u"big"_s), TReadLimitedStatus::TooLarge, {}},
        {t.path(u"none"_s), TReadLimitedStatus::Missing, {}},
        {t.path(u"small/x"_s), TReadLimitedStatus::Missing, {}},
        {t.path(u"dir"_s), TReadLimitedStatus::NotAFile, {}},
        {t.path(u"fifo"_s), TReadLimitedStatus::NotAFile, {}},
        {u"/dev/zero"_s, TReadLimitedStatus::NotAFile, {}},
        {u"/dev/null"_s, TReadLimitedStatus::NotAFile, {}},
        {QString(), TReadLimitedStatus::Missing, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes("stale");
        EXPECT_EQ(ReadLimitedFile(c.path, 10, bytes).Status, c.status);
        EXPECT_EQ(bytes, c.bytes);
    }
    EXPECT_TRUE(IsRegularFile(t.path(u"link"_s)));
    EXPECT_FALSE(IsRegularFile(t.path(u"fifo"_s)));
    // Exactly at the limit is still read.
    QByteArray bytes;
    EXPECT_TRUE(ReadLimitedFile(t.path(u"big"_s), 11, bytes).Ok());
    EXPECT_EQ(bytes.size(), 11);
}
