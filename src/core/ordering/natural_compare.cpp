#include "core/ordering/natural_compare.h"

#include <algorithm>

namespace quillon {

namespace {

inline char16_t Up(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
}
inline bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
inline bool IsNonZeroDigit(char16_t c) {
    return c >= u'1' && c <= u'9';
}

// A run of `Count` equal characters of the transformed text.
struct TToken {
    char16_t Char;
    int Count;
};

constexpr int NinesPerDigit = 320;

// Produces the transformed text lazily as runs. The transformation: every digit run that starts
// with 1-9 gets NinesPerDigit nines per digit inserted before it, or, when a kept zero came
// earlier since the last such run, before that zero; with ignoreZeros, every zero that has a
// 1-9 digit anywhere after it is dropped.
class TNaturalTokens {
public:
    // `start`: a position before which the text holds no digit (that part is emitted as is).
    TNaturalTokens(QStringView s, bool ignoreZeros, qsizetype start = 0)
        : FText(reinterpret_cast<const char16_t*>(s.utf16())), FSize(s.size()),
          FIgnoreZeros(ignoreZeros), FPos(start) {
        if (ignoreZeros)
            for (qsizetype i = FSize - 1; i >= 0; --i)
                if (IsNonZeroDigit(FText[i])) {
                    FLastNonZero = i;
                    break;
                }
    }

    bool Next(TToken& t) {
        if (FVerbatim < FVerbatimEnd) {
            t = {Up(FText[FVerbatim++]), 1};
            return true;
        }
        while (FPos < FSize) {
            const char16_t c = FText[FPos];
            if (c == u'0' && FIgnoreZeros && FPos < FLastNonZero) {
                ++FPos; // dropped zero
                continue;
            }
            if (IsNonZeroDigit(c)) {
                const qsizetype n = RunLength(FPos);
                return Block(FPos, FPos + n, n, t);
            }
            if (c == u'0') {
                // A kept zero: the nines of the next 1-9 run go here, and the text from this
                // zero to the end of that run follows them unchanged.
                qsizetype q = FPos + 1;
                while (q < FSize && !IsNonZeroDigit(FText[q]))
                    ++q;
                if (q == FSize) {
                    FVerbatim = FPos;
                    FVerbatimEnd = FPos = FSize;
                    t = {Up(FText[FVerbatim++]), 1};
                    return true;
                }
                const qsizetype n = RunLength(q);
                return Block(FPos, q + n, n, t);
            }
            ++FPos;
            t = {Up(c), 1};
            return true;
        }
        return false;
    }

private:
    qsizetype RunLength(qsizetype from) const {
        qsizetype e = from;
        while (e < FSize && IsDigit(FText[e]))
            ++e;
        return e - from;
    }
    bool Block(qsizetype from, qsizetype to, qsizetype digits, TToken& t) {
        FVerbatim = from;
        FVerbatimEnd = FPos = to;
        t = {u'9', int(std::min<qsizetype>(digits, 1 << 20)) * NinesPerDigit};
        return true;
    }

    const char16_t* FText;
    qsizetype FSize;
    bool FIgnoreZeros;
    qsizetype FPos = 0;
    qsizetype FLastNonZero = -1;
    qsizetype FVerbatim = 0, FVerbatimEnd = 0;
};

} // namespace

bool HasAsciiDigit(QStringView s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return IsDigit(c.unicode()); });
}

int CompareText(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = Up(pa[i]), cb = Up(pb[i]);
        if (ca != cb)
            return int(ca) - int(cb);
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareNatural(QStringView a, QStringView b, bool ignoreZeros) {
    if (!HasAsciiDigit(a) || !HasAsciiDigit(b))
        return CompareText(a, b);
    // A common prefix without digits transforms into itself on both sides.
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype skip = 0;
    while (skip < n && a[skip] == b[skip] && !IsDigit(a[skip].unicode()))
        ++skip;
    TNaturalTokens ga(a, ignoreZeros, skip), gb(b, ignoreZeros, skip);
    TToken ta{}, tb{};
    bool ha = ga.Next(ta), hb = gb.Next(tb);
    while (ha && hb) {
        if (ta.Char != tb.Char)
            return int(ta.Char) - int(tb.Char);
        const int k = std::min(ta.Count, tb.Count);
        ta.Count -= k;
        tb.Count -= k;
        if (ta.Count == 0)
            ha = ga.Next(ta);
        if (tb.Count == 0)
            hb = gb.Next(tb);
    }
    return ha ? 1 : (hb ? -1 : 0);
}

void AppendCompareRuns(QStringView text, bool natural, bool ignoreZeros,
                       std::vector<quint64>& runs) {
    const std::size_t first = runs.size();
    const auto add = [&](char16_t c, quint64 count) {
        if (runs.size() > first && (runs.back() >> 32) == c)
            runs.back() += count;
        else
            runs.push_back((quint64(c) << 32) | count);
    };
    if (!natural) {
        for (QChar c : text)
            add(Up(c.unicode()), 1);
        return;
    }
    TNaturalTokens tokens(text, ignoreZeros);
    TToken t{};
    while (tokens.Next(t))
        add(t.Char, quint64(t.Count));
}

namespace {

// A character of the byte form: UTF-8 style bytes of the code unit, which keep its order.
inline void PutChar(quint32 c, std::vector<uchar>& out) {
    if (c < 0x80) {
        out.push_back(uchar(c));
    } else if (c < 0x800) {
        out.push_back(uchar(0xc0 | (c >> 6)));
        out.push_back(uchar(0x80 | (c & 0x3f)));
    } else {
        out.push_back(uchar(0xe0 | (c >> 12)));
        out.push_back(uchar(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(uchar(0x80 | (c & 0x3f)));
    }
}

// A run of nines of the natural form; `up`: the next character is greater.
inline void PutNines(quint32 n, bool up, std::vector<uchar>& out) {
    out.push_back(uchar(u'9'));
    // Runs followed by a smaller character (or the end) first, by rising length, then runs
    // followed by a greater one, by falling length.
    if (n < 0x40) {
        out.push_back(uchar(up ? 0xc0 + (0x3f - n) : n));
    } else {
        const quint32 v = up ? 0xffffffffu - n : n;
        out.push_back(up ? 0x80 : 0x40);
        out.push_back(uchar(v >> 24));
        out.push_back(uchar(v >> 16));
        out.push_back(uchar(v >> 8));
        out.push_back(uchar(v));
    }
}

} // namespace

qsizetype AppendSortBytes(QStringView text, bool natural, bool ignoreZeros,
                          std::vector<uchar>& out) {
    const std::size_t first = out.size();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype start = 0;
    while (start < text.size() && !IsDigit(p[start]))
        PutChar(Up(p[start++]), out);
    if (start == text.size())
        return -1;
    const qsizetype lead = qsizetype(out.size() - first);
    if (!natural) {
        for (qsizetype i = start; i < text.size(); ++i)
            PutChar(Up(p[i]), out);
        return lead;
    }
    // Up to the first digit the text is its own form. From there only nines can form runs too
    // long to write out (the inserted ones); they are merged and written with their length.
    quint32 nines = 0;
    TNaturalTokens tokens(text, ignoreZeros, start);
    TToken t{};
    while (tokens.Next(t)) {
        if (t.Char == u'9') {
            nines += quint32(t.Count);
            continue;
        }
        if (nines) {
            PutNines(nines, t.Char > u'9', out);
            nines = 0;
        }
        for (int k = 0; k < t.Count; ++k)
            PutChar(t.Char, out);
    }
    if (nines)
        PutNines(nines, false, out);
    return lead;
}

int CompareRuns(const quint64* a, qsizetype na, const quint64* b, qsizetype nb) {
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const int ca = int(a[i] >> 32), cb = int(b[i] >> 32);
        if (ca != cb)
            return ca - cb;
        // Same character, different lengths: the shorter run meets the other's character.
        if ((a[i] & 0xffffffffu) < (b[i] & 0xffffffffu))
            return i + 1 < na ? int(a[i + 1] >> 32) - ca : -1;
        return i + 1 < nb ? ca - int(b[i + 1] >> 32) : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

} // namespace quillon
