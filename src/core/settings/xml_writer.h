#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// The one writer of the program's XML files. Writing by hand pins the exact bytes: no
// declaration, no indentation, UTF-8 without byte-order mark, element text escaped minimally.
// The formats differ in two details, chosen by TXmlStyle: how an element without text is
// written and whether '"' is escaped.
namespace quillon {

struct TXmlStyle {
    // Element(name, "") as "<Name></Name>" instead of "<Name/>". An element with neither text
    // nor children that is closed with End is always "<Name/>".
    bool EmptyTextAsPair = false;
    // '"' in text as "&quot;".
    bool EscapeQuotes = false;
};

// Action lists, view profiles, default values: "<Name/>", quotes as they are.
inline constexpr TXmlStyle kXmlStyleLists{};
// Options and settings: "<Name></Name>" for an empty value, quotes as "&quot;".
inline constexpr TXmlStyle kXmlStyleConfig{true, true};

class TXmlWriter {
public:
    explicit TXmlWriter(TXmlStyle AStyle = kXmlStyleLists) : FStyle(AStyle) {}

    void Begin(QStringView AName);
    void End();
    // <Name>text</Name>; for an empty text <Name/> or <Name></Name> by the style.
    void Element(QStringView AName, QStringView AText);
    // Character data inside the open element.
    void Text(QStringView AText);
    QByteArray Bytes() const { return FBytes; }

private:
    void CloseStartTag();
    TXmlStyle FStyle;
    QByteArray FBytes;
    std::vector<QString> FOpen;
    bool FStartTagOpen = false;
};

// The escaped form of element text: & < > as entities (and '"' when asked), CR as "&#13;"
// (parsers would turn it into LF otherwise); characters that XML 1.0 cannot carry become U+FFFD.
QString EscapeXmlText(QStringView AText, bool AEscapeQuotes = false);

} // namespace quillon
