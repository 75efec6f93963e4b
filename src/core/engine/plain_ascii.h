#pragma once

#include <QChar>
#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillon {

// Copies the leading characters of `s` (of `n`) that are ASCII and none of backslash, TAB, LF
// and CR to `d` as bytes, eight at a time; returns how many were copied (a multiple of eight).
// The caller goes on from there one character at a time. Names and paths are nearly all such
// characters, and every record and output line copies several of them.
inline qsizetype CopyPlainAscii(const QChar* s, qsizetype n, char* d) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i backslash = _mm_set1_epi16('\\');
    const __m128i tab = _mm_set1_epi16('\t');
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i cr = _mm_set1_epi16('\r');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, backslash), _mm_cmpeq_epi16(v, tab)),
                         _mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, high), zero);
        if (_mm_movemask_epi8(special) != 0 || _mm_movemask_epi8(ascii) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(v, v));
    }
#else
    Q_UNUSED(s);
    Q_UNUSED(n);
    Q_UNUSED(d);
#endif
    return i;
}

} // namespace quillon
