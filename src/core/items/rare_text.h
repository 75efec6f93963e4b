#pragma once

#include <QString>

#include <array>
#include <memory>
#include <utility>

namespace quillon {

// Texts that most owners leave empty for their whole life, kept together behind one pointer:
// an owner pays 8 bytes for all of them and allocates nothing until one is set. The record goes
// again when the last text is emptied, so "all empty" and "no record" mean the same. Copies are
// deep (QString's own sharing makes that cheap). `Slot` is an enumeration of the N texts.
template <typename Slot, int N> class TRareTexts {
public:
    TRareTexts() noexcept = default;
    TRareTexts(const TRareTexts& other) { *this = other; }
    TRareTexts(TRareTexts&&) noexcept = default;
    ~TRareTexts() = default;

    TRareTexts& operator=(const TRareTexts& other) {
        if (this != &other)
            FTexts = other.FTexts ? std::make_unique<TTexts>(*other.FTexts) : nullptr;
        return *this;
    }
    TRareTexts& operator=(TRareTexts&&) noexcept = default;

    const QString& Get(Slot slot) const { return FTexts ? (*FTexts)[Index(slot)] : Empty; }
    bool IsEmpty(Slot slot) const { return Get(slot).isEmpty(); }
    bool IsEmpty() const { return !FTexts; }

    template <typename S> void Set(Slot slot, S&& text) {
        if (!FTexts) {
            if (text.isEmpty())
                return;
            FTexts = std::make_unique<TTexts>();
        }
        QString& to = (*FTexts)[Index(slot)];
        if (!text.isEmpty()) {
            to = std::forward<S>(text);
            return;
        }
        to = QString();
        for (const QString& t : *FTexts)
            if (!t.isEmpty())
                return;
        FTexts.reset();
    }
    void Clear(Slot slot) { Set(slot, QString()); }

private:
    using TTexts = std::array<QString, N>;
    static constexpr std::size_t Index(Slot slot) { return std::size_t(slot); }

    static inline const QString Empty;
    std::unique_ptr<TTexts> FTexts;
};

} // namespace quillon
