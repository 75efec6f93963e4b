#pragma once

#include <QString>
#include <QStringView>

#include <array>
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

} // namespace quillon

// Must be used at namespace scope inside namespace quillon, after the enum, with every
// identifier in declaration order. The enum's values must be 0, 1, 2, ... in that order.
#define QUILLON_ENUM_NAMES(E, ...)                                                                 \
    template <> struct TEnumNames<E> {                                                             \
        static constexpr auto Names = std::to_array<std::string_view>({__VA_ARGS__});              \
    }
