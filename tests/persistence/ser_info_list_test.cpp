/*
 * Tests TSerInfoList, which holds a list of TSerInfo actions (operation type, caption, checked
 * flag, left and right frame records) together with TSerListCriteria, and reads and writes them as
 * a single XML file. GoldenList is the exact byte form of the list that BuildGoldenList creates:
 * one test compares ToBytes and the saved file against it and loads it back, while the others feed
 * hand-written files. Those files check older formats, lenient values, incompatible content that
 * empties the whole list, damaged content that reports an error with a message, and very large
 * inputs.
 */
#include "persistence/ser_info_list.h"
#include "persistence_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;

// The Item1 list block is the encoding of the three terms set in BuildGoldenList; the empty
// ExcludeText is still written, unlike empty strings inside records.
const QByteArray GoldenList =
    "<Items><Info><Version>2</Version></Info><Edit><Files>True</Files><Folders>False</Folders>"
    "<InclSubFolders>True</InclSubFolders></Edit><Filter><Kind>sokCurrentPath</Kind>"
    "<IncludeText>jpg|png</IncludeText><ExcludeText/></Filter><Sort><Kind>sokSize</Kind>"
    "<Direction>sodDown</Direction><SubDirsSeparately>False</SubDirsSeparately>"
    "<NumbersByValue>True</NumbersByValue><IgnoreLeadingZeros>False</IgnoreLeadingZeros></Sort>"
    "<Columns><Item><TColumnInfo><Kind>sokCurrentName</Kind><Width>250</Width></TColumnInfo>"
    "</Item><Item><TColumnInfo><Kind>sokNewName</Kind><Width>200</Width></TColumnInfo></Item>"
    "</Columns><Item0><OpType>otReplace</OpType><Caption>Ersetzen</Caption><Checked>True"
    "</Checked><FrameL><TTextOcsData><OpPartType>optReplaceOcs</OpPartType><Text>a</Text>"
    "<IgnoreCase>True</IgnoreCase><OcrType>octIndexFromStart</OcrType><OcrIndex>1</OcrIndex>"
    "</TTextOcsData></FrameL><FrameR><TTextData><OpPartType>optReplaceWithText</OpPartType>"
    "<Text>b</Text></TTextData></FrameR></Item0><Item1><OpType>otRemove</OpType><Caption> - "
    "</Caption><Checked>False</Checked><FrameL><TStringListData><OpPartType>"
    "optRemoveMultipleTerms</OpPartType><List>(TStringList)<DefinedProperties>"
    "B1N0cmluZ3MBBgNhYmMUAwAAAMOkeBICAAAA5AD2AAA=</DefinedProperties></List></TStringListData>"
    "</FrameL></Item1></Items>";

void BuildGoldenList(TSerInfoList& list) {
    TSerListCriteria& c = list.Criteria();
    // Only folders are switched off, so Files and InclSubFolders stay True in the golden bytes.
    c.DisplayFilter.SetIncludeDirs(false);
    c.TextFilter.SetKind(TSortKind::sokCurrentPath);
    c.TextFilter.SetIncludeText(u"jpg|png"_s);
    c.Sort.SetKind(TSortKind::sokSize);
    c.Sort.SetDirection(TSortDirection::sodDown);
    c.Sort.SetNumbersByValue(true);
    // Append takes an explicit width, while Add uses the default width, which GoldenList shows as
    // 200.
    c.Columns.Append(TColumnInfo(TSortKind::sokCurrentName, 250));
    c.Columns.Add(TSortKind::sokNewName);

    // Add takes ownership and returns a reference to the stored entry; FChecked defaults to true,
    // which appears as Checked True in Item0.
    auto& replace = list.Add(std::make_unique<TSerInfo>());
    replace.FOpType = TOperationType::otReplace;
    replace.FCaption = u"Ersetzen"_s;
    auto left = std::make_unique<TTextOcsData>();
    left->FOpPartType = PT::optReplaceOcs;
    left->FText = u"a"_s;
    // Frame index 0 is written as FrameL and index 1 as FrameR.
    replace.SetFrame(0, std::move(left));
    auto right = std::make_unique<TTextData>();
    right->FOpPartType = PT::optReplaceWithText;
    right->FText = u"b"_s;
    // The unset occurrence fields are written with their defaults: IgnoreCase True,
    // octIndexFromStart and OcrIndex 1.
    replace.SetFrame(1, std::move(right));

    auto& remove = list.Add(std::make_unique<TSerInfo>());
    remove.FOpType = TOperationType::otRemove;
    remove.FCaption = u" - "_s;
    remove.FChecked = false;
    auto terms = std::make_unique<TStringListData>();
    terms->FOpPartType = PT::optRemoveMultipleTerms;
    terms->FList = {u"abc"_s, u"äx"_s, u"äö"_s};
    // Item1 gets no right frame, so GoldenList has no FrameR for it.
    remove.SetFrame(0, std::move(terms));
}

class SerInfoListTest : public test::DataFolderTest {
protected:
    // Every call overwrites the same in.arl, so each load sees only the text just given.
    QString File(const QByteArray& content) { return FTree.writeFile(u"in.arl"_s, content); }
    TLoadResult LoadText(TSerInfoList& list, const QByteArray& content, QString* error = nullptr) {
        return list.Load(File(content), error);
    }
};

TEST_F(SerInfoListTest, WritesTheExactBytesAndReadsThemBack) {
    TSerInfoList list;
    BuildGoldenList(list);
    EXPECT_EQ(list.ToBytes(), GoldenList);
    // Neither parent folder exists yet; Save has to create both.
    const QString file = FTree.path(u"deep/er/list.arl"_s);
    ASSERT_TRUE(list.Save(file));
    EXPECT_EQ(FTree.read(u"deep/er/list.arl"_s), GoldenList);

    TSerInfoList back;
    QString error;
    ASSERT_EQ(back.Load(file, &error), TLoadResult::ldrOk) << error.toStdString();
    EXPECT_EQ(back.ToBytes(), GoldenList);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back[1].FCaption, u" - "_s);
    EXPECT_FALSE(back[1].FChecked);
    // An item without FrameR loads with a null right frame.
    EXPECT_EQ(back[1].FrameRight(), nullptr);
    EXPECT_EQ(SerDataAs<TStringListData>(back[1].FrameLeft())->FList,
              QStringList({u"abc"_s, u"äx"_s, u"äö"_s}));
    EXPECT_FALSE(back.Criteria().DisplayFilter.IncludeDirs());
    EXPECT_EQ(back.Criteria().Columns.Count(), 2);

    // Loading appends.
    ASSERT_EQ(back.Load(file), TLoadResult::ldrOk);
    // The second load adds two more actions to the two already there.
    EXPECT_EQ(back.Count(), 4);
}

TEST_F(SerInfoListTest, SaveKeepsThePreviousFileWhenTheFolderCannotBeCreated) {
    TSerInfoList list;
    BuildGoldenList(list);
    // A file named blocker sits where Save would need a folder.
    FTree.writeFile(u"blocker"_s, "x");
    EXPECT_FALSE(list.Save(FTree.path(u"blocker/sub/list.arl"_s)));
    // The failed save leaves the existing file's bytes untouched.
    EXPECT_EQ(FTree.read(u"blocker"_s), QByteArray("x"));
}

TEST_F(SerInfoListTest, MissingOrEmptyFileChangesNothing) {
    TSerInfoList list;
    BuildGoldenList(list);
    // Pre-filled, so the next check proves a missing file clears the message instead of leaving
    // stale text.
    QString error = u"x"_s;
    EXPECT_EQ(list.Load(FTree.path(u"none.arl"_s), &error), TLoadResult::ldrError);
    EXPECT_TRUE(error.isEmpty());
    // An empty file is also an error, and neither failure touches the list.
    EXPECT_EQ(LoadText(list, ""), TLoadResult::ldrError);
    EXPECT_EQ(list.ToBytes(), GoldenList);
}

TEST_F(SerInfoListTest, OlderFilesAndLenientReading) {
    TSerInfoList list;
    // No Info: version 0, no upgrade of the generic part type. Item1 is missing; Item2 loads.
    ASSERT_EQ(LoadText(list, "<Items><Edit/><Filter/><Sort/><Columns/>"
                             "<Item0><OpType>OTREPLACE</OpType><FrameL><TSerData><OpPartType>"
                             "optReplaceName</OpPartType></TSerData></FrameL><FrameR>"
                             "<TSequenceData><OpPartType>optReplaceWithSequence</OpPartType>"
                             "<SequenceType>sqtRandom</SequenceType></TSequenceData></FrameR>"
                             "</Item0><Item2><OpType>otNotation</OpType><Checked>yes</Checked>"
                             "</Item2></Items>"),
              TLoadResult::ldrOk);
    ASSERT_EQ(list.Count(), 2);
    // OTREPLACE is matched regardless of case; the missing Caption and Checked leave an empty
    // caption and true.
    EXPECT_EQ(list[0].FOpType, TOperationType::otReplace);
    EXPECT_TRUE(list[0].FCaption.isEmpty());
    EXPECT_TRUE(list[0].FChecked);
    // Without Info the version is 0, so the generic optReplaceWithSequence stays as written
    // despite sqtRandom.
    EXPECT_EQ(list[0].FrameRight()->FOpPartType, PT::optReplaceWithSequence);
    EXPECT_EQ(list[1].FOpType, TOperationType::otNotation);
    EXPECT_TRUE(list[1].FChecked); // unreadable text: the default

    // Version 1: the generic part type becomes the specific one, values kept.
    list.Clear();
    ASSERT_EQ(LoadText(list, "<Items><Info><Version>1</Version></Info><Item0><OpType>otInsert"
                             "</OpType><FrameL><TSimplePosData><OpPartType>optInsertOnPos"
                             "</OpPartType></TSimplePosData></FrameL><FrameR><TSequenceData>"
                             "<OpPartType>optInsertSequence</OpPartType><StartValue>7</StartValue>"
                             "<SequenceType>sqtRandom</SequenceType></TSequenceData></FrameR>"
                             "</Item0></Items>"),
              TLoadResult::ldrOk);
    ASSERT_EQ(list.Count(), 1);
    auto* seq = SerDataAs<TSequenceData>(list[0].FrameRight());
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->FOpPartType, PT::optInsertSequenceRandom);
    // Values besides the part type survive the upgrade.
    EXPECT_EQ(seq->FStartValue, u"7"_s);

    // Old filter and sort forms; Edit flags that are present.
    ASSERT_EQ(LoadText(list, "<Items><Info/><Edit><Files>0</Files><Folders>FALSE</Folders></Edit>"
                             "<Filter><Kind>sokCurrentName</Kind><FilterType>fitPathAndName"
                             "</FilterType><IncludeText> x </IncludeText></Filter><Sort>"
                             "<MainKind>sokGeneralData</MainKind><SubKind>sokModificationDate"
                             "</SubKind><Direction>SODDOWN</Direction></Sort></Items>"),
              TLoadResult::ldrOk);
    const TSerListCriteria& c = list.Criteria();
    // Files "0" and Folders "FALSE" are both read as false; the missing InclSubFolders leaves
    // true.
    EXPECT_FALSE(c.DisplayFilter.IncludeFiles());
    EXPECT_FALSE(c.DisplayFilter.IncludeDirs());
    EXPECT_TRUE(c.DisplayFilter.IncludeSubDirs());
    // The old FilterType fitPathAndName combined with the name kind sokCurrentName gives the path
    // kind sokCurrentPath.
    EXPECT_EQ(c.TextFilter.Kind(), TSortKind::sokCurrentPath);
    EXPECT_EQ(c.TextFilter.IncludeText(), u" x "_s);
    // The old MainKind and SubKind pair gives SubKind as the single sort kind, and SODDOWN is
    // matched regardless of case.
    EXPECT_EQ(c.Sort.Kind(), TSortKind::sokModificationDate);
    EXPECT_EQ(c.Sort.Direction(), TSortDirection::sodDown);

    // A Kind left from the earlier load does not hide an older file's MainKind/SubKind.
    TSerInfoList other;
    other.Criteria().Sort.SetKind(TSortKind::sokSize);
    ASSERT_EQ(LoadText(other, "<Items><Sort><MainKind>sokExifData</MainKind><SubKind>"
                              "sokExifCameraModel</SubKind></Sort></Items>"),
              TLoadResult::ldrOk);
    // The stored sokSize is replaced by SubKind, not kept.
    EXPECT_EQ(other.Criteria().Sort.Kind(), TSortKind::sokExifCameraModel);
}

TEST_F(SerInfoListTest, ColumnsOfAFile) {
    TSerInfoList list;
    list.Criteria().Columns.Add(TSortKind::sokSize);
    // Three Item entries: one whose child is not named TColumnInfo, one with two children, and one
    // with an unknown kind.
    ASSERT_EQ(LoadText(list, "<Items><Columns><Item><X><Kind>sokSize</Kind></X></Item>"
                             "<Item><A/><B/></Item><Item><TColumnInfo><Width>90</Width>"
                             "<Kind>nope</Kind></TColumnInfo></Item></Columns></Items>"),
              TLoadResult::ldrOk);
    const auto& cols = list.Criteria().Columns;
    ASSERT_EQ(cols.Count(), 2);
    // A missing Width gives the default 200, and an unknown kind name gives sokNone; the column
    // added before the load does not remain as a third entry.
    EXPECT_EQ(cols[0], TColumnInfo(TSortKind::sokSize, 200));
    EXPECT_EQ(cols[1], TColumnInfo(TSortKind::sokNone, 90));
    ASSERT_EQ(LoadText(list, "<Items/>"), TLoadResult::ldrOk);
    // A file without Columns leaves no columns at all.
    EXPECT_EQ(list.Criteria().Columns.Count(), 0);
}

TEST_F(SerInfoListTest, IncompatibleFilesEmptyTheWholeList) {
    // Unknown or absent operation types, unknown part types, an empty frame, an unknown record
    // class and an unreadable right frame.
    const QByteArray cases[] = {
        "<Items><Item0><OpType>otRename</OpType></Item0></Items>",
        "<Items><Item0><OpType>otUnknown</OpType></Item0></Items>",
        "<Items><Item0></Item0></Items>",
        "<Items><Item0><OpType>otRemove</OpType><FrameL><TTextData><OpPartType>optNope"
        "</OpPartType></TTextData></FrameL></Item0></Items>",
        "<Items><Item0><OpType>otRemove</OpType><FrameL><TTextData><OpPartType>optUnKnown"
        "</OpPartType></TTextData></FrameL></Item0></Items>",
        "<Items><Item0><OpType>otRemove</OpType><FrameL/></Item0></Items>",
        "<Items><Item0><OpType>otRemove</OpType><FrameL><TFancyData><OpPartType>optRemoveOcs"
        "</OpPartType></TFancyData></FrameL></Item0></Items>",
        "<Items><Item0><OpType>otReplace</OpType><FrameL><TTextOcsData><OpPartType>optReplaceOcs"
        "</OpPartType></TTextOcsData></FrameL><FrameR><X/></FrameR></Item0></Items>",
    };
    for (const QByteArray& c : cases) {
        TSerInfoList list;
        BuildGoldenList(list);
        EXPECT_EQ(LoadText(list, c), TLoadResult::ldrIncompatible) << c.toStdString();
        // Even the golden list's two existing actions are removed, so an incompatible file never
        // leaves a partial list.
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST_F(SerInfoListTest, DamagedFilesAreReadErrorsWithAMessage) {
    // Truncated XML, a wrong root, unknown Filter and Sort values, a broken list block, binary
    // bytes and 5000 nested '<'; unlike unknown enumeration names inside records, bad Filter and
    // Sort values are errors.
    const QByteArray cases[] = {
        GoldenList.left(GoldenList.size() / 2),
        "<Other><Item0><OpType>otRemove</OpType></Item0></Other>",
        "<Items><Filter><Kind>sokNope</Kind></Filter></Items>",
        "<Items><Filter><FilterType>fitEverything</FilterType></Filter></Items>",
        "<Items><Sort><Direction>sodSideways</Direction></Sort></Items>",
        "<Items><Sort><MainKind>x</MainKind></Sort></Items>",
        "<Items><Item0><OpType>otMultiReplace</OpType><FrameL><TStringListData><OpPartType>"
        "optMultiReplace</OpPartType><List>(TStringList)<DefinedProperties>Bw==!"
        "</DefinedProperties></List></TStringListData></FrameL></Item0></Items>",
        QByteArray("\x00\x01\x02garbage", 10),
        "<Items>" + QByteArray(5000, '<') + "</Items>",
    };
    for (const QByteArray& c : cases) {
        TSerInfoList list;
        QString error;
        EXPECT_EQ(LoadText(list, c, &error), TLoadResult::ldrError) << c.left(80).toStdString();
        // Every read error comes with a message.
        EXPECT_FALSE(error.isEmpty());
    }
    // Empty text counts as absent in Filter and Sort.
    TSerInfoList list;
    EXPECT_EQ(LoadText(list, "<Items><Filter><Kind></Kind></Filter><Sort><Kind/></Sort></Items>"),
              TLoadResult::ldrOk);
}

TEST_F(SerInfoListTest, HugeTextsSurvive) {
    TSerInfoList list;
    auto& info = list.Add(std::make_unique<TSerInfo>());
    info.FOpType = TOperationType::otMultiReplace;
    // 1 << 20 gives a caption of 1048576 characters.
    info.FCaption = QString(1 << 20, u'ä');
    auto terms = std::make_unique<TStringListData>();
    terms->FOpPartType = PT::optMultiReplace;
    for (int i = 0; i < 20000; ++i)
        terms->FList << u"term%1:Ersatz %1"_s.arg(i);
    info.SetFrame(0, std::move(terms));
    const QString file = FTree.path(u"huge.arl"_s);
    ASSERT_TRUE(list.Save(file));
    TSerInfoList back;
    ASSERT_EQ(back.Load(file), TLoadResult::ldrOk);
    // Comparing the written bytes checks the caption and all 20000 terms in one step.
    EXPECT_EQ(back.ToBytes(), list.ToBytes());
}

// Loading is linear in the file: each "ItemN" is not searched for among all the root's children.
TEST_F(SerInfoListTest, ManySiblingElementsLoad) {
    QByteArray padded = GoldenList;
    QByteArray pad;
    // 80000 Pad siblings are inserted just before Item0.
    for (int i = 0; i < 80000; ++i)
        pad += "<Pad/>\n";
    padded.insert(padded.indexOf("<Item0>"), pad);
    TSerInfoList golden, list;
    ASSERT_EQ(LoadText(golden, GoldenList), TLoadResult::ldrOk);
    ASSERT_EQ(LoadText(list, padded), TLoadResult::ldrOk);
    EXPECT_EQ(list.Count(), 2);
    // The padding is ignored, so the result equals a load of the plain golden file.
    EXPECT_EQ(list.ToBytes(), golden.ToBytes());
}

} // namespace
} // namespace quillon
