#include "platform/file_names.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace quillon;

TEST(FileNames, EveryByteSequenceRoundTrips) {
    const QByteArray cases[] = {
        "plain.txt",
        "caf\xC3\xA9.txt",        // valid UTF-8
        "caf\xE9.txt",            // ISO-8859-1 byte
        "\xFF\xFE",               // never valid
        "\xC3",                   // truncated sequence at the end
        "\xC0\xAF",               // overlong "/"
        "\xED\xB2\x80",           // an encoded surrogate
        "\xF4\x90\x80\x80",       // above U+10FFFF
        "\xF0\x9F\x98\x80 smile", // outside the BMP
        "\xF0\x9F\x98\x80\xE9",   // pair followed by an escaped byte
    };
    for (const QByteArray& bytes : cases) {
        const QString name = DecodeFileName(bytes);
        EXPECT_EQ(EncodeFileName(name), bytes) << bytes.toHex().constData();
    }
    // Every single byte and every pair of bytes.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const char raw[2] = {char(a), char(b)};
            const QByteArray bytes(raw, 2);
            ASSERT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes) << a << ' ' << b;
        }
}

TEST(FileNames, InvalidBytesBecomeEscapesAndAreShownVisibly) {
    const QString name = DecodeFileName(QByteArray("caf\xE9.txt"));
    ASSERT_EQ(name.size(), 8);
    EXPECT_EQ(name[3].unicode(), 0xDCE9);
    EXPECT_TRUE(HasEscapedBytes(name));
    EXPECT_EQ(VisibleFileName(name), QStringLiteral("caf\\xE9.txt"));
    const QString valid = DecodeFileName(QByteArray("caf\xC3\xA9.txt"));
    EXPECT_EQ(valid, QString::fromUtf8("caf\xC3\xA9.txt"));
    EXPECT_FALSE(HasEscapedBytes(valid));
    EXPECT_EQ(VisibleFileName(valid), valid);
    // A lone surrogate that no decoding produces is written as U+FFFD.
    EXPECT_EQ(EncodeFileName(QString(QChar(char16_t(0xD800)))), QByteArray("\xEF\xBF\xBD"));
}
