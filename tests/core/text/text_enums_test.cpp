/*
 * Checks how text enums map to and from stored identifier strings. EnumToName and EnumFromName
 * convert single values, and EnumSetToName and EnumSetFromName write flag sets as a bracketed,
 * comma-separated list.
 */
#include "core/text/text_enums.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// Stored files hold these identifiers; their order is the stored ordinal.
TEST(TextEnums, StoredIdentifiersInOrder) {
    // The count pins the number of insert operations, since stored ordinals depend on it.
    EXPECT_EQ(EnumCount<TInsertOperation>(), 13);
    EXPECT_EQ(EnumToName(TInsertOperation::inoInsertSurroundChar), u"inoInsertSurroundChar"_s);
    EXPECT_EQ(EnumToName(TRelativePosition::repSurround), u"repSurround"_s);
    EXPECT_EQ(EnumToName(TCharType::chtPunctExclAp), u"chtPunctExclAp"_s);
    EXPECT_EQ(EnumToName(TMoveToOperation::mtoMoveToRight), u"mtoMoveToRight"_s);
    EXPECT_EQ(EnumToName(TNotationOperation::nooUpFirstChar), u"nooUpFirstChar"_s);
    // Name lookup is case-insensitive: "OCTALL" resolves to octAll.
    EXPECT_EQ(EnumFromName<TOccurrenceType>(u"OCTALL"), TOccurrenceType::octAll);
    for (auto v : EnumValues<TReplaceOperation>())
        EXPECT_EQ(EnumFromName<TReplaceOperation>(EnumToName(v)), v);
}

TEST(TextEnums, RestartFlagsAsABracketedSet) {
    using F = TSequenceRestartFlag;
    // Members are written in declaration order, not in the order they were listed: srFolder comes
    // before srFileType.
    EXPECT_EQ(EnumSetToName(TSequenceRestartFlags{F::srFileType, F::srFolder}),
              u"[srFolder,srFileType]"_s);
    EXPECT_EQ(EnumSetToName(TSequenceRestartFlags{}), u"[]"_s);
    EXPECT_EQ(EnumSetFromName<F>(u"[srFolder,srFileType]"),
              (TSequenceRestartFlags{F::srFolder, F::srFileType}));
    // Spaces around the brackets and the items are tolerated, and member names match regardless of
    // case.
    EXPECT_EQ(EnumSetFromName<F>(u" [ srfiletype ] "), (TSequenceRestartFlags{F::srFileType}));
    EXPECT_EQ(EnumSetFromName<F>(u"[]"), TSequenceRestartFlags{});
    // One unknown member rejects the whole set with nullopt, rather than dropping just that
    // member.
    EXPECT_EQ(EnumSetFromName<F>(u"[srFolder,srBogus]"), std::nullopt);
}

} // namespace
} // namespace quillon
