/*
 * Checks that the case helpers change only ASCII letters and ä, ö, ü while ß, é and ñ stay as they
 * are, that IsLetter accepts ß and Ö but not é or a digit, and that names registered for a local
 * probe enum round-trip and are looked up ignoring case.
 */
#include "core/text/case_mapping.h"
#include "core/text/enum_names.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {
enum class TProbe { prA, prBeta, prGammaRay };
}
QUILLON_ENUM_NAMES(TProbe, "prA", "prBeta", "prGammaRay");
namespace {

TEST(CaseMapping, OnlyAsciiAndUmlautsChange) {
    EXPECT_EQ(UpperCaseEx(u"abz äöü ß é ñ"), u"ABZ ÄÖÜ ß é ñ"_s);
    EXPECT_EQ(LowerCaseEx(u"ABZ ÄÖÜ ß É Ñ"), u"abz äöü ß É Ñ"_s);
    EXPECT_TRUE(IsLetter(QChar(u'ß')));
    EXPECT_TRUE(IsLetter(QChar(u'Ö')));
    EXPECT_FALSE(IsLetter(QChar(u'é')));
    EXPECT_FALSE(IsLetter(QChar(u'1')));
}

TEST(EnumNames, RoundTripAndCaseInsensitiveLookup) {
    EXPECT_EQ(EnumCount<TProbe>(), 3);
    EXPECT_EQ(EnumToName(TProbe::prGammaRay), QStringLiteral("prGammaRay"));
    EXPECT_EQ(EnumFromName<TProbe>(u"PRBETA"), TProbe::prBeta);
    EXPECT_EQ(EnumFromName<TProbe>(u"nope"), std::nullopt);
    EXPECT_EQ(EnumFromName<TProbe>(u"nope", TProbe::prA), TProbe::prA);
    // 7 lies outside the three registered values, so it has no name.
    EXPECT_TRUE(EnumToName(static_cast<TProbe>(7)).isEmpty());
}

} // namespace
} // namespace quillon
