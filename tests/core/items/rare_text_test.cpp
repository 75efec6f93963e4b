#include "core/items/rare_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

namespace {
enum class TSlot { A, B, C };
using TTexts = TRareTexts<TSlot, 3>;
} // namespace

TEST(RareTexts, HoldARecordOnlyWhileSomeTextIsSet) {
    TTexts t;
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Get(TSlot::B).isNull());
    t.Set(TSlot::A, u""_s); // an empty text makes no record
    EXPECT_TRUE(t.IsEmpty());
    t.Set(TSlot::A, u"abc"_s);
    t.Set(TSlot::C, u"xyz"_s);
    EXPECT_EQ(t.Get(TSlot::A), u"abc"_s);
    EXPECT_TRUE(t.Get(TSlot::B).isNull());
    t.Set(TSlot::A, t.Get(TSlot::A)); // from its own text
    EXPECT_EQ(t.Get(TSlot::A), u"abc"_s);
    t.Set(TSlot::A, u""_s); // the other text keeps the record
    EXPECT_FALSE(t.IsEmpty());
    EXPECT_TRUE(t.Get(TSlot::A).isNull());
    EXPECT_EQ(t.Get(TSlot::C), u"xyz"_s);
    t.Clear(TSlot::C); // the last one frees it
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Get(TSlot::C).isNull());
}

TEST(RareTexts, CopiesAreDeepAndMovesEmptyTheSource) {
    TTexts a;
    a.Set(TSlot::B, u"one"_s);
    TTexts b(a);
    b.Set(TSlot::B, u"two"_s);
    EXPECT_EQ(a.Get(TSlot::B), u"one"_s);
    EXPECT_EQ(b.Get(TSlot::B), u"two"_s);
    b = a;
    a.Set(TSlot::B, u"three"_s);
    EXPECT_EQ(b.Get(TSlot::B), u"one"_s);
    const TTexts& self = b;
    b = self; // self-assignment keeps the text
    EXPECT_EQ(b.Get(TSlot::B), u"one"_s);

    TTexts c(std::move(a));
    EXPECT_EQ(c.Get(TSlot::B), u"three"_s);
    EXPECT_TRUE(a.IsEmpty()); // NOLINT(bugprone-use-after-move): moved-from is empty, not broken
    c = TTexts();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(b.Get(TSlot::B), u"one"_s);
}
