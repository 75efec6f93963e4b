/*
 * Tests for the default-values file, which stores one serialised default record per operation part
 * type as XML. The file has an Items root, an Info element with a Version, then one element per
 * part type wrapping a Frame and the record's class element. Saving must produce byte-exact
 * output. On loading, version 2 is a partial update, and version 1 is a full replacement whose
 * sub-type keys are spread onto the specific part types. A file without Info, or with another
 * version, is accepted but loads nothing.
 */
#include "persistence/default_values_file.h"
#include "persistence_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;

// The fixture only supplies the temporary data folder that GetDefaultValuesFileName resolves into.
class DefaultValuesTest : public test::DataFolderTest {};

TEST_F(DefaultValuesTest, WritesStoredRecordsInPartTypeOrder) {
    TDefaultSerValues store;
    auto trim = std::make_unique<TTrimData>();
    trim->FOpPartType = PT::optRemoveSpaces;
    // Records go in with remove-spaces before insert-text, yet the output lists insert-text first.
    store.SetDefaultSer(PT::optRemoveSpaces, std::move(trim));
    auto text = std::make_unique<TTextData>();
    text->FOpPartType = PT::optInsertText;
    text->FText = u"Foto_"_s;
    store.SetDefaultSer(PT::optInsertText, std::move(text));
    // The special entries are never written.
    auto meta = std::make_unique<TMetaData>();
    meta->FDataType = TMetaDataType::mdtImage;
    store.SetDefaultSer(PT::optInsertMetaData, std::move(meta));

    // The expected bytes show version 2, the entry order, and the trim record's settings written
    // out in full.
    const QByteArray golden =
        "<Items><Info><Version>2</Version></Info><optInsertText><Frame><TTextData><OpPartType>"
        "optInsertText</OpPartType><Text>Foto_</Text></TTextData></Frame></optInsertText>"
        "<optRemoveSpaces><Frame><TTrimData><OpPartType>optRemoveSpaces</OpPartType><TrimType>"
        "trtBoth</TrimType><NameChecked>True</NameChecked><ExtChecked>True</ExtChecked>"
        "</TTrimData></Frame></optRemoveSpaces></Items>";
    EXPECT_EQ(DefaultSerValuesToBytes(store), golden);
    ASSERT_TRUE(SaveDefaultSerValues(store, GetDefaultValuesFileName()));
    // The file on disk must equal the in-memory serialisation exactly.
    EXPECT_EQ(FTree.read(u"data/DefaultValues.dat"_s), golden);

    TDefaultSerValues back;
    ASSERT_TRUE(LoadDefaultSerValues(back, GetDefaultValuesFileName()));
    EXPECT_EQ(DefaultSerValuesToBytes(back), golden);
    EXPECT_EQ(SerDataAs<TTextData>(back.GetDefaultSer(PT::optInsertText).get())->FText, u"Foto_"_s);
    // After reloading, the metadata sub-type key is absent because it was never saved.
    EXPECT_EQ(back.GetDefaultSer(u"mdtImage"_s), nullptr);
}

TEST_F(DefaultValuesTest, VersionTwoReplacesOnlyWhatTheFileHolds) {
    TDefaultSerValues store;
    auto keep = std::make_unique<TTextData>();
    keep->FText = u"keep"_s;
    // A record stored before the load that the file does not mention must survive a version-2
    // load.
    store.SetStored(PT::optReplaceWithText, std::move(keep));
    // An empty Info element is read as version 2, unlike a file with no Info at all, which loads
    // nothing.
    const QString file = FTree.writeFile(
        u"d.dat"_s, "<Items><Info/><optInsertText><Frame><TTextData><OpPartType>optInsertText"
                    "</OpPartType><Text>t</Text></TTextData></Frame></optInsertText>"
                    "<optRemoveOcs><Frame><TTextOcsData><OpPartType>optUnKnown</OpPartType>"
                    "</TTextOcsData></Frame></optRemoveOcs><optMoveText><Frame><TOdd/></Frame>"
                    "</optMoveText></Items>");
    ASSERT_TRUE(LoadDefaultSerValues(store, file));
    EXPECT_EQ(SerDataAs<TTextData>(store.GetStoredDefault(PT::optReplaceWithText))->FText,
              u"keep"_s);
    EXPECT_EQ(SerDataAs<TTextData>(store.GetStoredDefault(PT::optInsertText))->FText, u"t"_s);
    // An entry whose inner part type is unknown is dropped, as is one with an unrecognised record
    // class.
    EXPECT_EQ(store.GetStoredDefault(PT::optRemoveOcs), nullptr);
    EXPECT_EQ(store.GetStoredDefault(PT::optMoveText), nullptr);
}

TEST_F(DefaultValuesTest, VersionOneFillsTheSpecificPartTypesFromSubTypes) {
    TDefaultSerValues store;
    auto stale = std::make_unique<TTextData>();
    // This record exists before a version-1 load and must be gone afterwards.
    store.SetStored(PT::optReplaceWithText, std::move(stale));
    const QString file = FTree.writeFile(
        u"d.dat"_s, "<Items><Info><Version>1</Version></Info><mdtImage><Frame><TMetaData>"
                    "<OpPartType>optInsertMetaData</OpPartType><DataType>mdtImage</DataType>"
                    "<Data>ipWidth:x:ipHeight:</Data></TMetaData></Frame></mdtImage>"
                    "<sqtRandom><Frame><TSequenceData><OpPartType>optReplaceWithSequence"
                    "</OpPartType><StartValue>5</StartValue></TSequenceData></Frame></sqtRandom>"
                    "</Items>");
    ASSERT_TRUE(LoadDefaultSerValues(store, file));
    // Version 1 replaces every entry, also by nothing.
    EXPECT_EQ(store.GetStoredDefault(PT::optReplaceWithText), nullptr);
    // The single mdtImage entry fills both image metadata part types, and each copy carries its
    // own specific part type.
    for (PT t : {PT::optReplaceWithMetaDataImage, PT::optInsertMetaDataImage}) {
        auto* m = SerDataAs<TMetaData>(store.GetStoredDefault(t));
        ASSERT_TRUE(m) << EnumToName(t).toStdString();
        EXPECT_EQ(m->FOpPartType, t);
        EXPECT_EQ(m->FData, u"ipWidth:x:ipHeight:"_s);
    }
    // The sqtRandom entry becomes the random-sequence insert default, keeping its start value.
    EXPECT_EQ(
        SerDataAs<TSequenceData>(store.GetStoredDefault(PT::optInsertSequenceRandom))->FStartValue,
        u"5"_s);
    // Only the image variants are filled, so the EXIF variant stays empty.
    EXPECT_EQ(store.GetStoredDefault(PT::optInsertMetaDataExif), nullptr);
    // The sub-type key itself also stays reachable by its name.
    EXPECT_TRUE(store.GetDefaultSer(u"mdtImage"_s));
}

TEST_F(DefaultValuesTest, OtherVersionsAndBadFiles) {
    TDefaultSerValues store;
    const QByteArray entry = "<optInsertText><Frame><TTextData><OpPartType>optInsertText"
                             "</OpPartType></TTextData></Frame></optInsertText>";
    // A missing Info, version 3 and a non-numeric version all count as a successful load that
    // changes nothing.
    const QByteArray ignoredCases[] = {
        QByteArray("<Items>") + entry + "</Items>",
        QByteArray("<Items><Info><Version>3</Version></Info>") + entry + "</Items>",
        QByteArray("<Items><Info><Version>x</Version></Info>") + entry + "</Items>"};
    for (const QByteArray& ignored : ignoredCases) {
        EXPECT_TRUE(LoadDefaultSerValues(store, FTree.writeFile(u"d.dat"_s, ignored)));
        EXPECT_EQ(store.GetStoredDefault(PT::optInsertText), nullptr);
    }
    // A missing file is not an error.
    EXPECT_TRUE(LoadDefaultSerValues(store, FTree.path(u"missing.dat"_s)));
    QString error;
    // Truncated XML fails the load and fills the error text.
    EXPECT_FALSE(LoadDefaultSerValues(store, FTree.writeFile(u"d.dat"_s, "<Items><Info>"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A list entry whose defined-properties data cannot be read fails the whole load.
    EXPECT_FALSE(LoadDefaultSerValues(
        store,
        FTree.writeFile(u"d.dat"_s, "<Items><Info/><optMultiReplace><Frame><TStringListData>"
                                    "<OpPartType>optMultiReplace</OpPartType><List><Defined"
                                    "Properties>BwAAAA==</DefinedProperties></List>"
                                    "</TStringListData></Frame></optMultiReplace></Items>"),
        &error));
}

} // namespace
} // namespace quillon
