#pragma once

#include <QString>

#include <memory>
#include <utility>

namespace quillon {

// A text that most owners leave empty for their whole life: one pointer instead of a QString's
// 24 bytes, and no allocation while empty. Storing an empty text frees the holder, so isEmpty()
// and a null holder mean the same. Copies are deep (QString's own sharing makes that cheap).
class TRareText {
public:
    TRareText() noexcept = default;
    TRareText(const QString& text) { Store(text); }
    TRareText(QString&& text) { Store(std::move(text)); }
    TRareText(const TRareText& other) { Store(other.get()); }
    TRareText(TRareText&&) noexcept = default;
    ~TRareText() = default;

    TRareText& operator=(const TRareText& other) {
        if (this != &other)
            Store(other.get());
        return *this;
    }
    TRareText& operator=(TRareText&&) noexcept = default;
    TRareText& operator=(const QString& text) {
        Store(text);
        return *this;
    }
    TRareText& operator=(QString&& text) {
        Store(std::move(text));
        return *this;
    }

    const QString& get() const { return FText ? *FText : Empty; }
    operator const QString&() const { return get(); }
    const QString* operator->() const { return &get(); }
    bool isEmpty() const { return !FText; }
    void clear() { FText.reset(); }

    friend bool operator==(const TRareText& a, const TRareText& b) { return a.get() == b.get(); }
    friend bool operator==(const TRareText& a, const QString& b) { return a.get() == b; }

private:
    template <typename S> void Store(S&& text) {
        if (text.isEmpty())
            FText.reset();
        else if (FText)
            *FText = std::forward<S>(text);
        else
            FText = std::make_unique<QString>(std::forward<S>(text));
    }

    static inline const QString Empty;
    std::unique_ptr<QString> FText;
};

} // namespace quillon
