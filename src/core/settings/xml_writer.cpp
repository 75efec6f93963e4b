/*
 * Builds XML as UTF-8 bytes. EscapeXmlText makes text fit for element content or quoted
 * attributes. TXmlWriter appends tags and text to a byte buffer and keeps a stack of open element
 * names for the end tags. A start tag stays open ("<name" without ">") until content arrives or
 * the element ends, so an element with nothing inside comes out as "<name/>". Element combines
 * Begin, Text and End and follows the style's EmptyTextAsPair flag.
 */
#include "core/settings/xml_writer.h"

using namespace Qt::Literals::StringLiterals;

namespace quillon {

QString EscapeXmlText(QStringView AText, bool AEscapeQuotes) {
    QString out;
    out.reserve(AText.size());
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = AText[i];
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied whole; a lone surrogate falls through to the validity
        // test and becomes U+FFFD.
        if (c.isHighSurrogate() && i + 1 < n && AText[i + 1].isLowSurrogate()) {
            out += c;
            out += AText[++i];
            continue;
        }
        switch (u) {
        case u'&':
            out += u"&amp;"_s;
            continue;
        case u'<':
            out += u"&lt;"_s;
            continue;
        case u'>':
            out += u"&gt;"_s;
            continue;
        case u'"':
            if (!AEscapeQuotes)
                break;
            out += u"&quot;"_s;
            continue;
        // A CR is written as a character reference, because an XML parser turns a literal CR into
        // LF.
        case u'\r':
            out += u"&#13;"_s;
            continue;
        default:
            break;
        }
        // Characters that XML 1.0 forbids (controls below 0x20 other than tab and LF, lone
        // surrogates, U+FFFE and U+FFFF) become U+FFFD; for example, U+0001 is written as U+FFFD.
        const bool valid =
            u == u'\t' || u == u'\n' || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u < 0xFFFE);
        out += valid ? c : QChar(0xFFFD);
    }
    return out;
}

void TXmlWriter::CloseStartTag() {
    if (FStartTagOpen) {
        FBytes += '>';
        FStartTagOpen = false;
    }
}

void TXmlWriter::Begin(QStringView AName) {
    CloseStartTag();
    FBytes += '<';
    FBytes += AName.toUtf8();
    FStartTagOpen = true;
    FOpen.push_back(AName.toString());
}

void TXmlWriter::End() {
    // End with no element open does nothing.
    if (FOpen.empty())
        return;
    if (FStartTagOpen) {
        FBytes += "/>";
        FStartTagOpen = false;
    } else {
        FBytes += "</";
        FBytes += FOpen.back().toUtf8();
        FBytes += '>';
    }
    FOpen.pop_back();
}

void TXmlWriter::Text(QStringView AText) {
    // Empty text leaves a pending start tag open, so End can close it as "<name/>".
    if (AText.isEmpty())
        return;
    CloseStartTag();
    FBytes += EscapeXmlText(AText, FStyle.EscapeQuotes).toUtf8();
}

void TXmlWriter::Element(QStringView AName, QStringView AText) {
    Begin(AName);
    // With EmptyTextAsPair, the start tag is closed first, so empty text gives "<name></name>"
    // instead of "<name/>".
    if (FStyle.EmptyTextAsPair)
        CloseStartTag();
    Text(AText);
    End();
}

} // namespace quillon
