#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The program's own case mapping: only ASCII letters and the German umlauts change case. It is
// used wherever the program folds case itself (name keys, ignore-case search, notation), so it
// must not follow the locale.
namespace quillon {

inline QChar UpperCaseEx(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || u == u'\u00E4' || u == u'\u00F6' || u == u'\u00FC')
        return QChar(char16_t(u - 0x20));
    return c;
}

inline QChar LowerCaseEx(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || u == u'\u00C4' || u == u'\u00D6' || u == u'\u00DC')
        return QChar(char16_t(u + 0x20));
    return c;
}

QString UpperCaseEx(QStringView s);
QString LowerCaseEx(QStringView s);

// Letters are exactly A-Z, a-z, Ä Ö Ü ä ö ü and ß.
inline bool IsLetter(QChar c) {
    return UpperCaseEx(c) != c || LowerCaseEx(c) != c || c.unicode() == u'\u00DF';
}

} // namespace quillon
