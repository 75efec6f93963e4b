#include "core/items/rare_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

TEST(RareText, HoldsATextOnlyWhileNotEmpty) {
    TRareText t;
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.get(), QString());
    t = u"abc"_s;
    EXPECT_FALSE(t.isEmpty());
    EXPECT_EQ(t, u"abc"_s);
    EXPECT_EQ(t->size(), 3);
    t = t.get(); // from its own text
    EXPECT_EQ(t, u"abc"_s);
    t = u""_s; // an empty, non-null text frees the holder too
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t->isNull());
    t = u"x"_s;
    t.clear();
    EXPECT_TRUE(t.isEmpty());
    const QString& viaConversion = t;
    EXPECT_TRUE(viaConversion.isEmpty());
}

TEST(RareText, CopiesAreDeepAndMovesEmptyTheSource) {
    TRareText a(u"one"_s);
    TRareText b(a);
    b = u"two"_s;
    EXPECT_EQ(a, u"one"_s);
    EXPECT_EQ(b, u"two"_s);
    b = a;
    EXPECT_EQ(b, a);
    a = u"three"_s;
    EXPECT_EQ(b, u"one"_s);
    b = b; // self-assignment keeps the text
    EXPECT_EQ(b, u"one"_s);

    TRareText c(std::move(a));
    EXPECT_EQ(c, u"three"_s);
    EXPECT_TRUE(a.isEmpty()); // NOLINT(bugprone-use-after-move): moved-from is empty, not broken
    a = c;
    EXPECT_EQ(a, u"three"_s);
    c = TRareText();
    EXPECT_TRUE(c.isEmpty());
    EXPECT_NE(a, c);
}
