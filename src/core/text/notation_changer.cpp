/*
 * Changes the letter case of a name by the configured case type and notation operation, using only
 * the program's own case mapping. Lower case takes precedence over every operation; otherwise the
 * operation decides which characters are raised. Each branch returns the input itself when nothing
 * changes and copies the string only for a real change.
 */
#include "core/text/notation_changer.h"

#include "core/text/case_mapping.h"

namespace quillon {

QString TStringNotationChanger::ChangeNotation(const QString& strToProcess) const {
    const QString& s = strToProcess;
    if (s.isEmpty())
        return s;
    if (FCaseType == TCaseType::catLowerCase)
        return LowerCaseEx(s);

    using N = TNotationOperation;
    switch (FOperation) {
    case N::nooUpAll:
        return UpperCaseEx(s);
    case N::nooUpFirstChar: {
        const QChar c = UpperCaseEx(s[0]);
        // Unchanged when the first character is not a lowercase letter, for example a digit or a
        // letter that is already upper case.
        if (c == s[0])
            return s;
        QString r = s;
        r[0] = c;
        return r;
    }
    case N::nooUpFirstLetter: {
        for (qsizetype i = 0; i < s.size(); ++i) {
            // Only the first letter counts: "3rd" becomes "3Rd". If that letter is already upper
            // case, the loop stops without looking further.
            if (!IsLetter(s[i]))
                continue;
            const QChar c = UpperCaseEx(s[i]);
            if (c == s[i])
                return s;
            QString r = s;
            r[i] = c;
            return r;
        }
        return s;
    }
    case N::nooUpAfterSpaces:
    case N::nooUpAfterNonLit: {
        const bool afterSpaces = FOperation == N::nooUpAfterSpaces;
        const qsizetype n = s.size();
        // Copied only once a character really changes; most names come back unchanged.
        QString r;
        QChar* out = nullptr;
        for (qsizetype i = 0; i < n; ++i) {
            // The first character always starts a word.
            bool up = i == 0;
            if (!up) {
                const QChar prev = s[i - 1];
                if (afterSpaces) {
                    // In this mode only a space starts a word; separators such as '-' do not.
                    up = prev == u' ';
                } else if (!IsLetter(prev)) {
                    // An apostrophe inside a word (o'neil's) does not start a new word.
                    const bool inWordApostrophe =
                        prev == u'\'' && i - 1 > 0 && IsLetter(s[i - 2]) && IsLetter(s[i]);
                    // Every other non-letter starts a word: "anne-marie" becomes "Anne-Marie",
                    // while "o'neil's" becomes "O'neil's" because both apostrophes sit between
                    // letters.
                    up = !inWordApostrophe;
                }
            }
            if (!up)
                continue;
            const QChar c = UpperCaseEx(s[i]);
            if (c == s[i])
                continue;
            if (!out) {
                r = s;
                out = r.data();
            }
            out[i] = c;
        }
        return out ? r : s;
    }
    }
    // Reached only for an operation value outside the enumeration.
    return s;
}

} // namespace quillon
