/*
 * Maps whole strings one character at a time with the program's own upper and lower case mapping.
 */
#include "core/text/case_mapping.h"

namespace quillon {

QString UpperCaseEx(QStringView s) {
    // The loop writes every slot, since each character maps to exactly one character.
    QString r(s.size(), Qt::Uninitialized);
    QChar* out = r.data();
    for (QChar c : s)
        *out++ = UpperCaseEx(c);
    return r;
}

QString LowerCaseEx(QStringView s) {
    QString r(s.size(), Qt::Uninitialized);
    QChar* out = r.data();
    for (QChar c : s)
        *out++ = LowerCaseEx(c);
    return r;
}

} // namespace quillon
