#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// The program's XML files, read into a small element tree and written by hand. Writing by hand
// pins the exact bytes: no declaration, no indentation, UTF-8 without byte-order mark, element
// text escaped minimally, an element without text or children as "<Name/>". Reading keeps
// element text exactly, leading and trailing blanks included.
namespace quillon {

class TXmlElement {
public:
    explicit TXmlElement(QString AName) : FName(std::move(AName)) {}

    const QString& Name() const { return FName; }
    // The element's own character data (children's text not included).
    const QString& Text() const { return FText; }
    const std::vector<std::unique_ptr<TXmlElement>>& Children() const { return FChildren; }
    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    // The first child element of that name (case-sensitive); nullptr if none.
    const TXmlElement* Child(QStringView AName) const;
    const TXmlElement* FirstChild() const {
        return FChildren.empty() ? nullptr : FChildren.front().get();
    }

    TXmlElement& AddChild(QString AName);
    void AppendText(QStringView AText) { FText += AText; }

    ~TXmlElement();

private:
    QString FName;
    QString FText;
    std::vector<std::unique_ptr<TXmlElement>> FChildren;
};

struct TXmlParseResult {
    std::unique_ptr<TXmlElement> Root; // null on error
    QString Error;                     // the parser's message with line and column
};

// Parses a whole document. Documents nested deeper than a few hundred levels are refused.
TXmlParseResult ParseXml(const QByteArray& ABytes);

// Builds a compact document.
class TXmlWriter {
public:
    void Begin(QStringView AName);
    void End();
    // <Name>text</Name>, or <Name/> for an empty text.
    void Element(QStringView AName, QStringView AText);
    // Character data inside the open element.
    void Text(QStringView AText);
    QByteArray Bytes() const { return FBytes; }

private:
    void CloseStartTag();
    QByteArray FBytes;
    std::vector<QString> FOpen;
    bool FStartTagOpen = false;
};

// The escaped form of element text: & < > as entities, CR as "&#13;" (parsers would turn it
// into LF otherwise); characters that XML 1.0 cannot carry become U+FFFD.
QString EscapeXmlText(QStringView AText);

} // namespace quillon
