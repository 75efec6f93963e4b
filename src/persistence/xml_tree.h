#pragma once

#include "core/settings/xml_writer.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// The program's XML files, read into a small element tree and written with TXmlWriter (in the
// lists' style: an element without text or children as "<Name/>"). Reading keeps element text
// exactly, leading and trailing blanks included.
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

} // namespace quillon
