#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>

// Enumeration values are stored in files by their identifier (e.g. "octIndexFromEnd"). Each
// stored enumeration declares its identifiers once, in declaration order, with
// QUILLON_ENUM_NAMES next to the enum; EnumToName / EnumFromName then work for it.
namespace quillon {

template <typename E> struct TEnumNames; // specialised by QUILLON_ENUM_NAMES

template <typename E> constexpr int EnumCount() {
    return static_cast<int>(TEnumNames<E>::Names.size());
}

// The identifier of a value; empty for a value outside the table.
template <typename E> QString EnumToName(E value) {
    const auto i = static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
    if (i >= TEnumNames<E>::Names.size())
        return {};
    const std::string_view n = TEnumNames<E>::Names[i];
    return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

// The value for an identifier, compared without regard to ASCII case; nullopt if unknown.
template <typename E> std::optional<E> EnumFromName(QStringView name) {
    const auto& names = TEnumNames<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view n = names[i];
        if (name.compare(QLatin1StringView(n.data(), static_cast<qsizetype>(n.size())),
                         Qt::CaseInsensitive) == 0)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// The value for an identifier, or `fallback` if unknown.
template <typename E> E EnumFromName(QStringView name, E fallback) {
    return EnumFromName<E>(name).value_or(fallback);
}

// All values in declaration order (for loops over an enumeration).
template <typename E> constexpr auto EnumValues() {
    std::array<E, TEnumNames<E>::Names.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<E>(i);
    return values;
}

// A set over an enumeration with at most 32 values (a Pascal-style "set of"). Stored in files
// as the member identifiers in declaration order inside square brackets: "[srFolder,srFileType]".
template <typename E> class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (E v : values)
            Include(v);
    }
    constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
    constexpr void Include(E v) { FBits |= Bit(v); }
    constexpr void Exclude(E v) { FBits &= ~Bit(v); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr quint32 Bits() const { return FBits; }
    friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.FBits == b.FBits; }

private:
    static constexpr quint32 Bit(E v) {
        return quint32(1) << static_cast<unsigned>(static_cast<std::underlying_type_t<E>>(v));
    }
    quint32 FBits = 0;
};

template <typename E> QString EnumSetToName(TEnumSet<E> set) {
    QString r = QStringLiteral("[");
    bool first = true;
    for (E v : EnumValues<E>()) {
        if (!set.Contains(v))
            continue;
        if (!first)
            r += QLatin1Char(',');
        r += EnumToName(v);
        first = false;
    }
    r += QLatin1Char(']');
    return r;
}

// Reads "[a,b]" (brackets and blanks optional); nullopt if a member is unknown.
template <typename E> std::optional<TEnumSet<E>> EnumSetFromName(QStringView text) {
    QStringView t = text.trimmed();
    if (t.startsWith(u'['))
        t = t.mid(1);
    if (t.endsWith(u']'))
        t.chop(1);
    TEnumSet<E> set;
    for (QStringView part : t.split(u',')) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        const auto v = EnumFromName<E>(part);
        if (!v)
            return std::nullopt;
        set.Include(*v);
    }
    return set;
}

} // namespace quillon

// Must be used at namespace scope inside namespace quillon, after the enum, with every
// identifier in declaration order. The enum's values must be 0, 1, 2, ... in that order.
#define QUILLON_ENUM_NAMES(E, ...)                                                                 \
    template <> struct TEnumNames<E> {                                                             \
        static constexpr auto Names = std::to_array<std::string_view>({__VA_ARGS__});              \
    }
