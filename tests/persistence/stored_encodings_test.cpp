/*
 * Tests the byte-level helpers for stored text: the tagged string-list block and how its decoder
 * treats damaged input, Latin-1 text carried in Base64, CR LF joining and line splitting, and byte
 * order mark detection when text files are decoded. Each test builds the exact expected bytes with
 * Bytes and compares them with the encoder's output, or feeds them to a decoder.
 */
#include "persistence/stored_encodings.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// Values above 127 wrap into negative chars, which is how QByteArray holds raw bytes.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b += static_cast<char>(v);
    return b;
}

// The expected bytes are fixed in full, so any change to how a line's form is chosen or laid out
// shows up here.
TEST(StringListBlock, PicksTheLineFormByTheEncodingRule) {
    const QByteArray expected = Bytes({0x07}) + "Strings" + Bytes({0x01, 0x06, 0x03}) + "abc" +
                                Bytes({0x14, 3, 0, 0, 0, 0xC3, 0xA4, 0x78}) +
                                Bytes({0x12, 2, 0, 0, 0, 0xE4, 0x00, 0xF6, 0x00, 0x00});
    EXPECT_EQ(EncodeStringListBlock({u"abc"_s, u"äx"_s, u"äö"_s}), expected);

    // A long ASCII line takes the 32-bit length form; an empty line the UTF-16 form.
    const QString longLine(300, u'x');
    const QByteArray block = EncodeStringListBlock({longLine, QString()});
    // Offset 9 is just past the header built below: one byte, the seven letters of the name and
    // one more byte, 1 + 7 + 1 = 9.
    EXPECT_EQ(block.mid(9, 5), Bytes({0x0C, 0x2C, 0x01, 0, 0}));
    // The last six bytes are the empty line's form marker, a four-byte count of zero and the end
    // marker of the block.
    EXPECT_EQ(block.right(6), Bytes({0x12, 0, 0, 0, 0, 0x00}));
}

TEST(StringListBlock, RoundTripsAllForms) {
    const QStringList lines{u"plain"_s, QString(256, u'a'), u"süß:sweet"_s, u"日本"_s,
                            QString(),  u"a:b"_s,           u"😀"_s};
    // Covers a line over 255 characters, non-Latin-1 text, an empty line, colons and a character
    // outside the BMP, each of which must come back unchanged.
    EXPECT_EQ(DecodeStringListBlock(EncodeStringListBlock(lines)), lines);
    // An empty list still encodes to a valid block, which decodes to an empty list and not to
    // nullopt.
    EXPECT_EQ(DecodeStringListBlock(EncodeStringListBlock({})), QStringList());
}

TEST(StringListBlock, RejectsDamagedBlocks) {
    const QByteArray good = EncodeStringListBlock({u"abc"_s, u"äö"_s});
    const QByteArray header = Bytes({0x07}) + "Strings" + Bytes({0x01});
    const QByteArray cases[] = {
        {},
        good.left(5),                                      // truncated header
        good.left(good.size() - 1),                        // no end marker
        good.left(12),                                     // line cut short
        header + Bytes({0x06, 0x10}) + "abc" + Bytes({0}), // length past the end
        header + Bytes({0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0}), // huge UTF-16 count
        header + Bytes({0x14, 0xFF, 0xFF, 0xFF}),          // length cut short
        header + Bytes({0x05, 0x00}),                      // unknown line form
        Bytes({0x07}) + "Strange" + Bytes({0x01, 0x00}),   // wrong header
    };
    // Every damaged block gives nullopt rather than a partial list, including empty input and a
    // count larger than the data that follows it.
    for (const QByteArray& c : cases)
        EXPECT_EQ(DecodeStringListBlock(c), std::nullopt) << c.toHex().toStdString();
    // Bytes after the end marker do not matter.
    EXPECT_EQ(DecodeStringListBlock(good + "junk"), QStringList({u"abc"_s, u"äö"_s}));
}

TEST(Latin1Base64, TermListsAndNameLists) {
    EXPECT_EQ(EncodeLatin1Base64(u"thumb\r\nKopie"_s),
              QString::fromLatin1(QByteArray("thumb\r\nKopie").toBase64()));
    // The euro sign has no Latin-1 code and is written as '?', so decoding gives back '?' and not
    // the euro sign.
    EXPECT_EQ(EncodeLatin1Base64(u"ä€"_s), u"5D8="_s); // E4 '?'
    EXPECT_EQ(DecodeLatin1Base64(u"5D8="), u"ä?"_s);
    // Input that is not valid Base64 gives nullopt instead of an empty or partial string.
    EXPECT_EQ(DecodeLatin1Base64(u"not base64!"), std::nullopt);
    EXPECT_EQ(JoinLinesCrLf({u"a"_s, u"b"_s}), u"a\r\nb\r\n"_s);
    // CR LF, a lone CR and a lone LF each end a line; the blank between two LFs stays as an empty
    // line, and the final LF adds no empty entry at the end.
    EXPECT_EQ(SplitLines(u"a\r\nb\rc\n\nd\n"_s),
              QStringList({u"a"_s, u"b"_s, u"c"_s, u""_s, u"d"_s}));
}

TEST(TextFileDecoding, ByteOrderMarksUtf8AndLatin1) {
    // Covers the UTF-8 mark, the little- and big-endian UTF-16 marks, UTF-8 without a mark, and a
    // byte that is not valid UTF-8, where the whole text falls back to Latin-1.
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF\xC3\xA4"), u"ä"_s);
    EXPECT_EQ(DecodeTextFile(QByteArray("\xFF\xFE\xE4\x00", 4)), u"ä"_s);
    EXPECT_EQ(DecodeTextFile(QByteArray("\xFE\xFF\x00\xE4", 4)), u"ä"_s);
    EXPECT_EQ(DecodeTextFile("\xC3\xA4x"), u"äx"_s);
    EXPECT_EQ(DecodeTextFile("\xE4x"), u"äx"_s);
}

} // namespace
} // namespace quillon
