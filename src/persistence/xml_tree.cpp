/*
 * Builds an owned element tree from XML bytes with QXmlStreamReader and frees it without
 * recursion. ParseXml keeps a stack of the open elements: a start tag adds a child to the top
 * element and pushes it, an end tag pops it, and character data goes to the top element. Each
 * element owns its children, so the Root held in TXmlParseResult owns the whole tree.
 */
#include "persistence/xml_tree.h"

#include "persistence/persistence_files.h"

#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {
constexpr int MaxDepth = 256;
}

TXmlElement::~TXmlElement() {
    // Children are freed iteratively so that a deep tree cannot exhaust the stack.
    std::vector<std::unique_ptr<TXmlElement>> pending = std::move(FChildren);
    // Each popped element has its children moved out before it is destroyed, so its own destructor
    // finds FChildren empty and the tree's depth never reaches the call stack.
    while (!pending.empty()) {
        std::unique_ptr<TXmlElement> e = std::move(pending.back());
        pending.pop_back();
        for (auto& c : e->FChildren)
            pending.push_back(std::move(c));
        e->FChildren.clear();
    }
}

const TXmlElement* TXmlElement::Child(QStringView AName) const {
    // A linear scan that returns the first match, so a later element of the same name is never
    // found this way.
    for (const auto& c : FChildren)
        if (c->FName == AName)
            return c.get();
    return nullptr;
}

TXmlElement& TXmlElement::AddChild(QString AName) {
    FChildren.push_back(std::make_unique<TXmlElement>(std::move(AName)));
    return *FChildren.back();
}

TXmlParseResult ParseXml(const QByteArray& ABytes) {
    TXmlParseResult result;
    QXmlStreamReader reader(ABytes);
    reader.setNamespaceProcessing(false);
    std::unique_ptr<TXmlElement> root;
    // These raw pointers stay valid while children are added, since each element sits behind its
    // own unique_ptr.
    std::vector<TXmlElement*> stack;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Checked before the push: 256 open elements are accepted, the 257th is refused and
            // the partial tree is freed.
            if (stack.size() >= MaxDepth) {
                result.Error = PersistenceText(u"Die Elemente sind zu tief verschachtelt."_s);
                return result;
            }
            const QString name = reader.qualifiedName().toString();
            if (stack.empty()) {
                root = std::make_unique<TXmlElement>(name);
                stack.push_back(root.get());
            } else {
                stack.push_back(&stack.back()->AddChild(name));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        // Whitespace between child elements also arrives as Characters, so a parent's Text may
        // hold line breaks and indentation.
        case QXmlStreamReader::Characters:
            if (!stack.empty())
                stack.back()->AppendText(reader.text());
            break;
        case QXmlStreamReader::EntityReference:
            // Undeclared entities are not expanded; keep them as they were written.
            if (!stack.empty())
                stack.back()->AppendText(QString(u'&' + reader.name().toString() + u';'));
            break;
        default:
            break;
        }
    }
    // On a reader error the tree built so far is freed with root, and Root stays null.
    if (reader.hasError()) {
        result.Error = u"%1 (%2:%3)"_s.arg(reader.errorString())
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber());
        return result;
    }
    if (!root) {
        result.Error = PersistenceText(u"Das Dokument enthält kein Element."_s);
        return result;
    }
    result.Root = std::move(root);
    return result;
}

} // namespace quillon
