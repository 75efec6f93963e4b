/*
 * Supplies randomness for numbering: a per-thread default generator, a draw-without-replacement
 * list of indexes, and random strings built from a stored spec. ParseRandomCharsSpec and
 * BuildRandomCharsSpec convert the spec to and from its colon-separated text. GetRandomChars picks
 * a length within the spec's range, then draws characters of the enabled kinds.
 */
#include "core/text/random_chars.h"

#include "core/text/text_enums.h"

#include <algorithm>
#include <chrono>

namespace quillon {

std::mt19937& DefaultRandomGenerator() {
    // One per thread: the preview thread and the UI thread never share generator state.
    thread_local std::mt19937 gen([] {
        std::random_device rd;
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // Mixes two entropy words with both 32-bit halves of the clock count, so the seed changes
        // between runs even where random_device repeats.
        std::seed_seq seq{rd(), rd(), static_cast<unsigned>(now),
                          static_cast<unsigned>(static_cast<unsigned long long>(now) >> 32)};
        return std::mt19937(seq);
    }());
    return gen;
}

TRandomList::TRandomList(int valuesCount, std::mt19937* generator)
    : FGenerator(generator ? generator : &DefaultRandomGenerator()) {
    // A zero or negative count leaves the list empty, so GetNext returns -1 at once.
    if (valuesCount > 0) {
        FList.reserve(valuesCount);
        for (int i = 0; i < valuesCount; ++i)
            FList.append(i);
    }
}

int TRandomList::GetNext() {
    if (FList.isEmpty())
        return -1;
    // Picks uniformly among the slots that remain.
    std::uniform_int_distribution<qsizetype> pick(0, FList.size() - 1);
    const qsizetype i = pick(*FGenerator);
    const int value = FList[i];
    // Swap-remove keeps each draw O(1); the order stays a uniform random permutation.
    FList[i] = FList.last();
    FList.removeLast();
    return value;
}

TRandomCharsSpec ParseRandomCharsSpec(const QString& data) {
    QString text = data;
    // Colons and line breaks both separate fields: "rctLower:3:8:" splits into "rctLower", "3",
    // "8" and an empty field, which the next step drops.
    text.replace(u':', u'\n');
    QStringList lines = text.split(u'\n');
    // A trailing line break does not open another line.
    if (!lines.isEmpty() && lines.last().isEmpty() && text.endsWith(u'\n'))
        lines.removeLast();
    TRandomCharsSpec spec;
    // With fewer than three fields the spec keeps its defaults: no kinds enabled and lengths 0,
    // which GetRandomChars turns into an empty string.
    if (lines.size() < 3)
        return spec;
    const QString& kinds = lines[0];
    // Kind names are searched as substrings anywhere in the first field, ignoring case, so their
    // order and any text between them do not matter.
    spec.UseLower = kinds.contains(EnumToName(TRandomCharType::rctLower), Qt::CaseInsensitive);
    spec.UseUpper = kinds.contains(EnumToName(TRandomCharType::rctUpper), Qt::CaseInsensitive);
    spec.UseNumbers = kinds.contains(EnumToName(TRandomCharType::rctNumbers), Qt::CaseInsensitive);
    bool ok = false;
    const int minLength = lines[1].toInt(&ok, 10);
    // Only a field that parses replaces the fallback: an unparseable minimum becomes 1 and an
    // unparseable maximum 10.
    spec.MinLength = ok ? minLength : 1;
    const int maxLength = lines[2].toInt(&ok, 10);
    spec.MaxLength = ok ? maxLength : 10;
    return spec;
}

QString BuildRandomCharsSpec(const TRandomCharsSpec& spec) {
    QString r;
    if (spec.UseLower)
        r += EnumToName(TRandomCharType::rctLower);
    if (spec.UseUpper)
        r += EnumToName(TRandomCharType::rctUpper);
    if (spec.UseNumbers)
        r += EnumToName(TRandomCharType::rctNumbers);
    // The trailing colon leaves an empty last field, which the parser removes.
    r += u':' + QString::number(spec.MinLength) + u':' + QString::number(spec.MaxLength) + u':';
    return r;
}

QString GetRandomChars(const TRandomCharsSpec& spec, std::mt19937* generator) {
    if (!spec.UseLower && !spec.UseUpper && !spec.UseNumbers)
        return {};
    std::mt19937& gen = generator ? *generator : DefaultRandomGenerator();
    qint64 length;
    // The drawn range excludes the maximum: min 3 and max 8 give 3 plus 0..4, so lengths 3 to 7.
    // An inverted range uses the maximum.
    if (spec.MaxLength == spec.MinLength)
        length = spec.MinLength;
    else if (spec.MaxLength < spec.MinLength)
        length = spec.MaxLength;
    else
        length = spec.MinLength + std::uniform_int_distribution<qint64>(
                                      0, qint64(spec.MaxLength) - spec.MinLength - 1)(gen);
    // Negative lengths become 0 and long ones are capped.
    length = std::clamp<qint64>(length, 0, MaxRandomCharsLength);

    const bool enabled[3] = {spec.UseLower, spec.UseUpper, spec.UseNumbers};
    std::uniform_int_distribution<int> kindDist(0, 2);
    std::uniform_int_distribution<int> letterDist(0, 25);
    std::uniform_int_distribution<int> digitDist(0, 9);
    QString r;
    r.reserve(length);
    while (r.size() < length) {
        int kind;
        // Redrawing until an enabled kind comes up keeps the enabled kinds equally likely; the
        // early return guarantees that at least one is enabled.
        do
            kind = kindDist(gen);
        while (!enabled[kind]);
        char16_t c;
        if (kind == 0)
            c = char16_t(u'a' + letterDist(gen));
        else if (kind == 1)
            c = char16_t(u'A' + letterDist(gen));
        else
            c = char16_t(u'0' + digitDist(gen));
        // A repeat is redrawn rather than appended, so the string still reaches its target length.
        if (!r.isEmpty() && r.back() == QChar(c))
            continue;
        r.append(QChar(c));
    }
    return r;
}

} // namespace quillon
