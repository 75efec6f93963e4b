#include "core/settings/config_xml.h"
#include "core/settings/xml_writer.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

// Both file styles from the one writer: only empty elements and quotes differ.
TEST(XmlWriter, StylesDifferOnlyWhereTheFormatsDo) {
    struct Case {
        TXmlStyle style;
        QByteArray bytes;
    };
    const Case cases[] = {
        {kXmlStyleLists, "<R><E/><T>a\"b&amp;&lt;&gt;&#13;\xef\xbf\xbd</T><S/></R>"},
        {kXmlStyleConfig, "<R><E></E><T>a&quot;b&amp;&lt;&gt;&#13;\xef\xbf\xbd</T><S/></R>"},
    };
    for (const Case& c : cases) {
        TXmlWriter w(c.style);
        w.Begin(u"R");
        w.Element(u"E", {});
        w.Element(u"T", u"a\"b&<>\r\x01");
        w.Begin(u"S");
        w.End();
        w.End();
        EXPECT_EQ(w.Bytes(), c.bytes);
    }
}

// A value with a carriage return or an odd character comes back as written (CR) or visibly
// replaced, never silently dropped.
TEST(XmlWriter, ConfigValuesRoundTrip) {
    TConfigWriter w(u"Options"_s);
    w.BeginSection(u"S"_s);
    w.WriteString(u"A"_s, u"x\r\ny \"q\" <&>"_s);
    w.WriteString(u"B"_s, QString());
    w.EndSection();
    TConfigDocument doc;
    TConfigLoadResult r;
    doc.ReadBytes(w.Finish(), r);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(doc.Value(u"S"_s, u"A"_s), u"x\r\ny \"q\" <&>"_s);
    EXPECT_EQ(doc.Value(u"S"_s, u"B"_s), QString());
}
