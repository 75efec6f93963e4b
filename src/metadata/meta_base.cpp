/*
 * Evaluates tag strings against a reader's named parts and cleans text for use in file names.
 * GetTaggedStr depends on the reader's TryGetTagValue and IsNoneTag overrides to resolve each
 * token.
 */
#include "metadata/meta_base.h"

#include <QStringList>

namespace quillon {

QString EnsureValidChars(QStringView AStr) {
    QString r = AStr.toString();
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            c = QLatin1Char('_');
        else if (u == u'"' || u == u'*' || u == u'/' || u == u':' || u == u'<' || u == u'>' ||
                 u == u'?' || u == u'\\' || u == u'|')
            c = QLatin1Char('-');
    }
    return r;
}

QString TMetaBase::GetTaggedStr(const QString& ATagStr) const {
    QStringList tokens = ATagStr.split(QLatin1Char(':'));
    if (!tokens.isEmpty() && tokens.constLast().isEmpty())
        tokens.removeLast(); // a trailing separator adds no empty token
    QString result;
    bool incomplete = false;
    for (const QString& token : tokens) {
        QString value;
        if (TryGetTagValue(token, value)) {
            // With "ipWidth:x:ipHeight:" the tokens are ipWidth, x and ipHeight, giving "640x480";
            // if the width is empty, the whole result becomes IncompleteMetaDataText. Tokens that
            // name no part, such as "x", are copied literally.
            if (value.isEmpty() && !IsNoneTag(token))
                incomplete = true;
            result += value;
        } else {
            result += token;
        }
    }
    return incomplete ? IncompleteMetaDataText : result;
}

} // namespace quillon
