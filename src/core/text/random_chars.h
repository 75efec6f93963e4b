#pragma once

#include <QList>
#include <QString>

#include <random>

// Random sources of the numbering: a random order of indexes and random character strings.
// Every function takes an optional generator so tests (and reproducible runs) can seed it; the
// default is a per-thread generator seeded from the clock and the system's entropy.
namespace quillon {

std::mt19937& DefaultRandomGenerator();

// The indexes 0 .. count-1 in random order, each once.
class TRandomList {
public:
    QList<int> FList;

    explicit TRandomList(int valuesCount, std::mt19937* generator = nullptr);
    bool HasNext() const { return !FList.isEmpty(); }
    // -1 once the list is exhausted.
    int GetNext();

private:
    std::mt19937* FGenerator;
};

struct TRandomCharsSpec {
    int MinLength = 0;
    int MaxLength = 0;
    bool UseLower = false;
    bool UseUpper = false;
    bool UseNumbers = false;
    friend bool operator==(const TRandomCharsSpec&, const TRandomCharsSpec&) = default;
};

// Stored form: enabled kind names, then ":min:max:", e.g. "rctLowerrctNumbers:3:8:".
TRandomCharsSpec ParseRandomCharsSpec(const QString& data);
QString BuildRandomCharsSpec(const TRandomCharsSpec& spec);
// Never two identical characters in a row. Lengths are capped at MaxRandomCharsLength: nothing
// longer can become a file name, and a hostile stored spec must not exhaust memory.
QString GetRandomChars(const TRandomCharsSpec& spec, std::mt19937* generator = nullptr);
inline constexpr int MaxRandomCharsLength = 4096;

} // namespace quillon
