/*
 * Tests the small XML writer and parser used for the stored files: the compact output of the
 * writer, with escaping and empty elements, text that comes back unchanged after a write and a
 * parse, and malformed or hostile input that yields an error message and no root.
 */
#include "persistence/xml_tree.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

TEST(XmlWriter, CompactEscapedAndEmptyForms) {
    TXmlWriter w;
    w.Begin(u"Items");
    // Only &, < and > are escaped; quotes and spaces at either end are written as given.
    w.Element(u"Caption", u" a & <b> \"c\" 'd' ");
    w.Element(u"Empty", u"");
    // CR is written as a character reference because an XML parser folds a literal CR LF into LF;
    // tab and LF stay literal.
    w.Element(u"Lines", u"x\r\ny\tz");
    // Characters that XML does not allow, here U+0001 and U+FFFE, are each replaced by U+FFFD,
    // which appears in the bytes in its UTF-8 form.
    w.Element(u"Control", u"a\u0001b\uFFFEc");
    w.Begin(u"List");
    // Text mixed with a child element is written inside List, before that child.
    w.Text(u"(TStringList)");
    w.Element(u"DefinedProperties", u"AA==");
    w.End();
    w.End();
    EXPECT_EQ(w.Bytes(),
              QByteArray("<Items><Caption> a &amp; &lt;b&gt; \"c\" 'd' </Caption><Empty/>"
                         "<Lines>x&#13;\ny\tz</Lines><Control>a\xEF\xBF\xBD"
                         "b\xEF\xBF\xBD"
                         "c</Control><List>(TStringList)<DefinedProperties>AA=="
                         "</DefinedProperties></List></Items>"));
}

TEST(XmlTree, KeepsTextExactlyThroughWriteAndParse) {
    const QString texts[] = {u" - "_s, u"  "_s,     u"\r\n"_s, u"a\r\nb"_s,
                             u"<&>"_s, u"日本 😀"_s, u"\t"_s};
    for (const QString& t : texts) {
        TXmlWriter w;
        w.Begin(u"R");
        w.Element(u"T", t);
        w.End();
        const TXmlParseResult doc = ParseXml(w.Bytes());
        ASSERT_TRUE(doc.Root) << doc.Error.toStdString();
        ASSERT_TRUE(doc.Root->Child(u"T"));
        // Blank text, CR LF and a character outside the BMP all come back exactly, so the parser
        // neither drops whitespace-only text nor normalises line ends.
        EXPECT_EQ(doc.Root->Child(u"T")->Text(), t);
    }
    const TXmlParseResult doc = ParseXml(
        "<?xml version=\"1.0\"?><R><A><![CDATA[ <x> ]]></A><B>&#228;&amp;</B><B>2</B></R>");
    ASSERT_TRUE(doc.Root);
    EXPECT_EQ(doc.Root->Child(u"A")->Text(), u" <x> "_s);
    EXPECT_EQ(doc.Root->Child(u"B")->Text(), u"ä&"_s); // the first of two
    // ChildCount counts every child, so both B elements are included.
    EXPECT_EQ(doc.Root->ChildCount(), 3);
}

TEST(XmlTree, MalformedAndHostileDocumentsGiveErrors) {
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    const QByteArray cases[] = {
        "",
        "   ",
        "<Items><Info>",
        "<Items></Other>",
        "<Items/><Second/>",
        "\xFF\xFE<\x00",
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
        "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><r>&e;&e;&e;&e;&e;&e;&e;&e;</r>",
        deep,
    };
    // Every case must give no root and a message: empty or blank input, unclosed or mismatched
    // tags, two roots, UTF-16 bytes, entities that grow tenfold at each level, and nesting 100000
    // levels deep.
    for (const QByteArray& c : cases) {
        const TXmlParseResult doc = ParseXml(c);
        EXPECT_FALSE(doc.Root) << c.left(60).toStdString();
        EXPECT_FALSE(doc.Error.isEmpty());
    }
}

} // namespace
} // namespace quillon
