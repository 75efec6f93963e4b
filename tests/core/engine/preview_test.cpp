/*
 * Tests preview computation through the engine fixture: each test loads files into a temporary
 * tree, adds actions built by the small record factories below, runs the preview and checks new
 * names, new extensions, move data and action validity. The table test gives each operation kind a
 * fresh fixture, so numbering and files never carry over between cases. Later tests cover inactive
 * and unchecked items, random numbering, missing metadata, moves into subfolders, cancellation,
 * row lists that differ from the flat list, and when metadata is read from disk. Two tests call
 * TPreview::TakeInput and ComputePreview directly, bypassing the coordinator, so they control the
 * cancel flag and the rows themselves.
 */
#include "engine_fixture.h"

#include "core/operations/special_values.h"
#include "core/text/random_chars.h"
#include "metadata/meta_info.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QThread>

#include <functional>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;
using OT = TOperationType;
using test::Rec;
using test::TEngineFixture;

// One table row: the files to create (folders end in "/"), a callback that adds actions to the
// fixture, and the expected new names in the same order as files.
struct Case {
    const char* name;
    QStringList files;
    std::function<void(TEngineFixture&)> actions;
    QStringList expected;
};

// Each factory below creates a record through Rec with the given part type and fills only the
// fields its operation reads.
std::unique_ptr<TSerData> Text(PT type, const QString& text) {
    auto r = Rec<TTextData>(type);
    r->FText = text;
    return r;
}

std::unique_ptr<TSerData> Ocs(PT type, const QString& text, TOccurrenceType ocr) {
    auto r = Rec<TTextOcsData>(type);
    r->FText = text;
    r->FOcrType = ocr;
    return r;
}

// No index is set, and the expected results show text inserted at the end of the name, just before
// the extension.
std::unique_ptr<TSerData> AtEnd() {
    auto r = Rec<TSimplePosData>(PT::optInsertOnPos);
    r->FOcrType = TOccurrenceType::octIndexFromEnd;
    return r;
}

std::unique_ptr<TSerData> Prop(PT type, TPropertyType t, const QString& data) {
    auto r = Rec<TPropertyData>(type);
    r->FDataType = t;
    r->FData = data;
    return r;
}

std::unique_ptr<TSerData> Other(PT type, TOtherDataType t, const QString& data,
                                const QString& prefix = {}, const QString& suffix = {}) {
    auto r = Rec<TOtherData>(type);
    r->FDataType = t;
    r->FData = data;
    r->FPrefix = prefix;
    r->FSuffix = suffix;
    return r;
}

std::unique_ptr<TSerData> Sequence(PT type, const QString& start, const QString& prefix = {}) {
    auto r = Rec<TSequenceData>(type);
    r->FStartValue = start;
    r->FPrefix = prefix;
    // Only the two random part types get the random sequence type; every other part type is
    // numbered in order.
    r->FSequenceType =
        type == PT::optInsertSequenceRandom || type == PT::optReplaceWithSequenceRandom
            ? TSequenceType::sqtRandom
            : TSequenceType::sqtOrdered;
    return r;
}

std::unique_ptr<TSerData> Terms(PT type, const QStringList& lines) {
    auto r = Rec<TStringListData>(type);
    r->FList = lines;
    return r;
}

std::unique_ptr<TSerData> NameExt(PT type, bool name, bool ext) {
    auto r = Rec<TNameExtData>(type);
    r->FNameChecked = name;
    r->FExtChecked = ext;
    return r;
}

std::unique_ptr<TSerData> TrimBoth(bool name, bool ext) {
    auto r = Rec<TTrimData>(PT::optRemoveSpaces);
    r->FNameChecked = name;
    r->FExtChecked = ext;
    return r;
}

std::unique_ptr<TSerData> Meta(PT type, TMetaDataType t, const QString& data) {
    auto r = Rec<TMetaData>(type);
    r->FDataType = t;
    r->FData = data;
    return r;
}

std::unique_ptr<TSerData> MoveTo(const QString& path, const QStringList& parts) {
    auto r = Rec<TMoveCopyData>(PT::optMoveData);
    r->FFileName = path;
    r->FList = parts;
    return r;
}

TEST(Preview, EachOperationKind) {
    // The files are written during the test, so both the modification year and today's year are
    // the current year.
    const QString year = QString::number(QDate::currentDate().year());
    const Case cases[] = {
        {"replace text",
         {u"a_b_c.txt"_s},
         [](TEngineFixture& f) {
             f.Add(OT::otReplace, Ocs(PT::optReplaceOcs, u"_"_s, TOccurrenceType::octAll),
                   Text(PT::optReplaceWithText, u"-"_s));
         },
         {u"a-b-c.txt"_s}},
        {"replace extension by md",
         {u"a.txt"_s, u"b"_s, u"d/"_s},
         [](TEngineFixture& f) {
             // Only a.txt has an extension to replace; b, which has none, and the folder d keep
             // their names.
             f.Add(OT::otReplace, Rec<TSerData>(PT::optReplaceExtension),
                   Text(PT::optReplaceWithText, u"md"_s));
         },
         {u"a.md"_s, u"b"_s, u"d"_s}},
        {"replace extension by .md",
         {u"a.txt"_s},
         [](TEngineFixture& f) {
             f.Add(OT::otReplace, Rec<TSerData>(PT::optReplaceExtension),
                   Text(PT::optReplaceWithText, u".md"_s));
         },
         {u"a.md"_s}},
        {"replace extension by nothing",
         {u"a.txt"_s},
         [](TEngineFixture& f) {
             f.Add(OT::otReplace, Rec<TSerData>(PT::optReplaceExtension),
                   Text(PT::optReplaceWithText, u""_s));
         },
         {u"a"_s}},
        {"replace extension by a number skips files without extension",
         {u"a.txt"_s, u"b"_s, u"c.txt"_s},
         [](TEngineFixture& f) {
             // b has no extension, so it takes no number: a gets 1 and c gets 2, not 3.
             f.Add(OT::otReplace, Rec<TSerData>(PT::optReplaceExtension),
                   Sequence(PT::optReplaceWithSequenceOrdered, u"1"_s));
         },
         {u"a.1"_s, u"b"_s, u"c.2"_s}},
        {"insert sequence with prefix at the end",
         {u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s},
         [](TEngineFixture& f) {
             // The start value "001" keeps its width of three digits, and the prefix "_" goes
             // before each number: a_001, b_002, c_003.
             f.Add(OT::otInsert, AtEnd(), Sequence(PT::optInsertSequenceOrdered, u"001"_s, u"_"_s));
         },
         {u"a_001.jpg"_s, u"b_002.jpg"_s, u"c_003.jpg"_s}},
        {"insert parent folder",
         {u"Fotos/2012/a.jpg"_s},
         [](TEngineFixture& f) {
             // For Fotos/2012/a.jpg the expected name inserts "Fotos" followed by "-", not the
             // direct parent "2012".
             f.Add(
                 OT::otInsert, AtEnd(),
                 Prop(PT::optInsertPropertyParentFolder, TPropertyType::prtParentFolder, u"-:2"_s));
         },
         {u"aFotos-.jpg"_s}},
        {"insert file size",
         {u"a.txt"_s, u"d/"_s},
         [](TEngineFixture& f) {
             // Load writes five bytes per file, hence "5B"; the folder d is left unchanged.
             f.Add(OT::otInsert, AtEnd(),
                   Prop(PT::optInsertPropertyFileSize, TPropertyType::prtFileSize,
                        u"suByte:B:dstPoint:0"_s));
         },
         {u"a5B.txt"_s, u"d"_s}},
        {"insert modification year",
         {u"a.txt"_s},
         [](TEngineFixture& f) {
             f.Add(OT::otInsert, AtEnd(),
                   Prop(PT::optInsertPropertyLastChangeDate, TPropertyType::prtLastChangeDate,
                        u"_:dplYear:"_s));
         },
         {u"a_"_s + year + u".txt"_s}},
        {"insert today's year",
         {u"a.txt"_s},
         [](TEngineFixture& f) {
             f.Add(OT::otInsert, AtEnd(),
                   Other(PT::optInsertOtherDataTodaysDate, TOtherDataType::odtTodaysDate,
                         u"dplYear:"_s, u"-"_s));
         },
         {u"a-"_s + year + u".txt"_s}},
        {"name list with a blank line",
         {u"1.txt"_s, u"2.txt"_s, u"3.txt"_s, u"4.txt"_s},
         [](TEngineFixture& f) {
             // Three lines are spread over four files: " Anna " is trimmed and wrapped in "<" and
             // ">", the blank line leaves 2.txt alone, and 4.txt, past the end of the list, is
             // unchanged.
             f.Add(OT::otReplace, Rec<TSerData>(PT::optReplaceName),
                   Other(PT::optReplaceWithOtherDataNameList, TOtherDataType::odtNameList,
                         EncodeNameList({u" Anna "_s, u""_s, u"Otto"_s}), u"<"_s, u">"_s));
         },
         {u"<Anna>.txt"_s, u"2.txt"_s, u"<Otto>.txt"_s, u"4.txt"_s}},
        {"move",
         {u"abcdef"_s},
         [](TEngineFixture& f) {
             // The first "b" moves one place to the right: "abcdef" becomes "acbdef".
             auto shift = Rec<TShiftData>(PT::optMoveToLeftOrRight);
             shift->FMoveToType = TMoveToOperation::mtoMoveToRight;
             f.Add(OT::otMove, Ocs(PT::optMoveText, u"b"_s, TOccurrenceType::octIndexFromStart),
                   std::move(shift));
         },
         {u"acbdef"_s}},
        {"remove name and extension",
         {u"a.txt"_s, u"b.txt"_s},
         [](TEngineFixture& f) { f.Add(OT::otRemove, NameExt(PT::optRemoveNameExt, true, true)); },
         {u""_s, u""_s}},
        {"remove only the name keeps the extension",
         {u"a.txt"_s},
         [](TEngineFixture& f) { f.Add(OT::otRemove, NameExt(PT::optRemoveNameExt, true, false)); },
         {u".txt"_s}},
        {"trim the extension, then insert at the end",
         {u"a. txt"_s},
         [](TEngineFixture& f) {
             // Trimming only the extension turns ". txt" into ".txt"; the following insert then
             // puts X before that cleaned extension.
             f.Add(OT::otRemove, TrimBoth(false, true));
             f.Add(OT::otInsert, AtEnd(), Text(PT::optInsertText, u"X"_s));
         },
         {u"aX.txt"_s}},
        {"remove terms and duplicates",
         {u"a__copy__b.txt"_s},
         [](TEngineFixture& f) {
             // Removing "copy" leaves "a____b"; collapsing repeated "_" to one then gives "a_b".
             f.Add(OT::otRemove, Terms(PT::optRemoveMultipleTerms, {u"copy"_s}));
             f.Add(OT::otRemove, Text(PT::optRemoveDuplicateChars, u"_"_s));
         },
         {u"a_b.txt"_s}},
        {"change notation of name and extension",
         {u"hello world.txt"_s, u"my dir/"_s},
         [](TEngineFixture& f) {
             // Both the name and the extension are upper-cased; the folder "my dir" is changed as
             // a whole to "MY DIR".
             auto to = Rec<TNotationData>(PT::optChangeNotationToCriteria);
             to->FOperation = TNotationOperation::nooUpAll;
             f.Add(OT::otNotation, NameExt(PT::optChangeNotationOfNameExt, true, true),
                   std::move(to));
         },
         {u"HELLO WORLD.TXT"_s, u"MY DIR"_s}},
        {"multi-replace works line after line",
         {u"ab.txt"_s},
         [](TEngineFixture& f) {
             // The lines are applied in order: "a:b" makes "bb", then "b:c" makes "cc".
             f.Add(OT::otMultiReplace, Terms(PT::optMultiReplace, {u"a:b"_s, u"b:c"_s}));
         },
         {u"cc.txt"_s}},
        {"trailing blanks: file name keeps them, folder loses them",
         {u"a.txt"_s, u"d/"_s},
         [](TEngineFixture& f) {
             // Two blanks go at the end and one at the start (the position record keeps its
             // defaults). The file keeps its trailing blanks before ".txt" but loses the leading
             // one; the folder loses both.
             f.Add(OT::otInsert, AtEnd(), Text(PT::optInsertText, u"  "_s));
             auto front = Rec<TSimplePosData>(PT::optInsertOnPos);
             f.Add(OT::otInsert, std::move(front), Text(PT::optInsertText, u" "_s));
         },
         {u"a  .txt"_s, u"d"_s}},
        {"sequence restarting in each folder",
         {u"x/a.txt"_s, u"x/b.txt"_s, u"y/c.txt"_s},
         [](TEngineFixture& f) {
             // The folder restart flag makes x/a and x/b take 1 and 2, while y/c starts again at
             // 1.
             auto seq = Sequence(PT::optInsertSequenceOrdered, u"1"_s);
             static_cast<TSequenceData&>(*seq).FRestartFlags.Include(
                 TSequenceRestartFlag::srFolder);
             f.Add(OT::otInsert, AtEnd(), std::move(seq));
         },
         {u"a1.txt"_s, u"b2.txt"_s, u"c1.txt"_s}},
        {"a name that is all extension, a folder with a dot, a file without one",
         {u".hidden"_s, u"d.x/"_s, u"plain"_s},
         [](TEngineFixture& f) { f.Add(OT::otInsert, AtEnd(), Text(PT::optInsertText, u"X"_s)); },
         {u"X.hidden"_s, u"d.xX"_s, u"plainX"_s}},
        {"leading blanks go even from names no action changed",
         {u" a.txt"_s, u" b x.txt"_s, u"  .txt"_s},
         [](TEngineFixture& f) {
             // Only "b x.txt" contains an x, yet all three names lose their leading blanks, and "
             // .txt" becomes ".txt".
             f.Add(OT::otReplace, Ocs(PT::optReplaceOcs, u"x"_s, TOccurrenceType::octAll),
                   Text(PT::optReplaceWithText, u"y"_s));
         },
         {u"a.txt"_s, u"b y.txt"_s, u".txt"_s}},
        {"unchecked action does nothing",
         {u"a.txt"_s},
         [](TEngineFixture& f) {
             // Checked is set on the stored action before Run copies it into the ref list, so the
             // preview sees it unchecked.
             f.Add(OT::otInsert, AtEnd(), Text(PT::optInsertText, u"X"_s)).Checked = false;
         },
         {u"a.txt"_s}},
    };
    // A fresh fixture per case keeps temporary files and sequence numbers from one case out of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEngineFixture f;
        f.Load(c.files);
        c.actions(f);
        f.Run();
        EXPECT_EQ(f.NewNames(c.files), c.expected);
    }
}

TEST(Preview, InactiveAndUncheckedItemsKeepTheirNames) {
    TEngineFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    f.Add(OT::otInsert, AtEnd(), Sequence(PT::optInsertSequenceOrdered, u"1"_s));
    // Unchecking b makes the sequence skip it, so c gets 2 once the preview is active.
    f.Item(u"b.txt"_s)->FIsChecked = false;
    // Inactive: nothing applies, even though actions exist.
    f.Preview->SetPreviewState(TPreviewStateType::pstInactive);
    f.Item(u"a.txt"_s)->FNewName = u"stale"_s;
    f.Preview->SetActionList({});
    f.States.CalculatePreview().MarkAsPlanned();
    f.Handler->StartTimer();
    // Waits up to about 200 rounds for the inactive preview to reset a's new name to its current
    // name.
    for (int i = 0; i < 200 && f.Item(u"a.txt"_s)->FNewName != u"a.txt"_s; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    EXPECT_EQ(f.Item(u"a.txt"_s)->FNewName, u"a.txt"_s);
    // With b unchecked, the sequence numbers only a and c.
    f.Run(); // Update makes the preview active
    EXPECT_EQ(f.NewNames({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}),
              (QStringList{u"a1.txt"_s, u"b.txt"_s, u"c2.txt"_s}));
}

TEST(Preview, RandomNumberingHandsOutEachNumberOnce) {
    TEngineFixture f;
    QStringList files;
    // Six files f0 to f5 are created; with f3 unchecked, five items take numbers.
    for (int i = 0; i < 6; ++i)
        files.append(u"f%1.txt"_s.arg(i));
    f.Load(files);
    f.Item(u"f3.txt"_s)->FIsChecked = false;
    f.Add(OT::otReplace, Rec<TSerData>(PT::optReplaceName),
          Sequence(PT::optReplaceWithSequenceRandom, u"1"_s));
    f.Run();
    std::multiset<QString> numbers;
    for (const TSourceInfo* r : f.Rows())
        if (r->FIsChecked)
            numbers.insert(r->FNewName);
    // A multiset ignores the random order but still shows that each of the numbers 1 to 5 was
    // handed out exactly once.
    EXPECT_EQ(numbers,
              (std::multiset<QString>{u"1.txt"_s, u"2.txt"_s, u"3.txt"_s, u"4.txt"_s, u"5.txt"_s}));
    EXPECT_EQ(f.Item(u"f3.txt"_s)->FNewName, u"f3.txt"_s);
}

TEST(Preview, MissingMetadataKeepsTheNameAndDropsTheMove) {
    TEngineFixture f;
    f.Load({u"a.txt"_s, u"d/"_s});
    const QString target = f.Tree.path(u"sorted"_s);
    // A plain text file has no Exif data, so the metadata insert cannot supply a value for a.txt.
    f.Add(OT::otMoveData, MoveTo(target, {u"ptNone:x"_s, u"||"_s}));
    auto& meta = f.Add(OT::otInsert, AtEnd(),
                       Meta(PT::optInsertMetaDataExif, TMetaDataType::mdtExif, u"epCameraMake:"_s));
    auto& later = f.Add(OT::otInsert, AtEnd(), Text(PT::optInsertText, u"Z"_s));
    f.Run();
    const TSourceInfo* a = f.Item(u"a.txt"_s);
    // The failed metadata part keeps the old name, drops the planned move and marks only that
    // action invalid; the later text insert stays valid.
    EXPECT_EQ(a->FNewName, u"a.txt"_s);
    EXPECT_FALSE(a->FMetaDataAvailable);
    EXPECT_FALSE(a->MoveInfo().FProceed);
    EXPECT_FALSE(meta.Valid);
    EXPECT_TRUE(later.Valid);
    // While an action inserts metadata, folders are left alone by every action.
    EXPECT_EQ(f.Item(u"d"_s)->FNewName, u"d"_s);
}

TEST(Preview, MoveFilesBuildsSubFolders) {
    TEngineFixture f;
    f.Load({u"src/a.txt"_s, u"src/b.jpg"_s});
    const QString target = f.Tree.path(u"out"_s);
    // The expected subfolder "src-x/y/" holds the first two segments; the text after the last "||"
    // does not appear.
    f.Add(OT::otMoveData, MoveTo(target, {u"ptParentFolderName1:-x"_s, u"||"_s, u"ptNone:y"_s,
                                          u"||"_s, u"ptNone:dropped"_s}));
    // The expected name "ay.txt" shows the parent-folder insert reading "y" from the new
    // subfolder, not "src".
    f.Add(OT::otInsert, AtEnd(),
          Prop(PT::optInsertPropertyParentFolder, TPropertyType::prtParentFolder, u":1"_s));
    f.Run();
    const TSourceInfo* a = f.Item(u"src/a.txt"_s);
    EXPECT_TRUE(a->MoveInfo().FProceed);
    EXPECT_EQ(a->MoveInfo().FNewPath, target);
    EXPECT_EQ(a->MoveInfo().FNewSubFolder, u"src-x/y/"_s);
    // The parent-folder value follows the earlier move.
    EXPECT_EQ(a->FNewName, u"ay.txt"_s);

    // A part the item lacks fails the item; with a rooted target it is invalidated.
    TEngineFixture g;
    g.Load({u"a.txt"_s});
    auto& move =
        g.Add(OT::otMoveData, MoveTo(g.Tree.path(u"out"_s), {u"ptExifDateYearLong:"_s, u"||"_s}));
    g.Add(OT::otInsert, AtEnd(), Text(PT::optInsertText, u"Z"_s));
    g.Run();
    EXPECT_FALSE(move.Valid);
    EXPECT_EQ(g.Item(u"a.txt"_s)->FNewName, u"a.txt"_s);
    EXPECT_FALSE(g.Item(u"a.txt"_s)->MoveInfo().FProceed);
}

TEST(Preview, MetadataAndNamePartsOfAFile) {
    TEngineFixture f;
    f.Load({u"img.jpg"_s, u"plain.jpg"_s});
    TMetaInfo& meta = f.Item(u"img.jpg"_s)->MetaInfo();
    // The metadata is set in memory on img.jpg only; plain.jpg has no camera make and no photo
    // date.
    meta.EditExif().CameraMake = u"Canon"_s;
    meta.EditExif().HasTagInfo = true;
    meta.SetPhotoDate({EncodeDateTime(2012, 3, 5, 14, 7, 9)});
    f.Add(OT::otInsert, AtEnd(),
          Meta(PT::optInsertMetaDataExif, TMetaDataType::mdtExif, u"epCameraMake:_:"_s));
    auto& move = f.Add(OT::otMoveData,
                       MoveTo(f.Tree.path(u"out"_s),
                              {u"ptExifDateYearLong:-"_s, u"ptExifDateMonthLong:"_s, u"||"_s}));
    f.Run();
    const TSourceInfo* img = f.Item(u"img.jpg"_s);
    EXPECT_EQ(img->FNewName, u"imgCanon_.jpg"_s);
    // The long year followed by "-" and the long month gives the subfolder "2012-03/".
    EXPECT_EQ(img->MoveInfo().FNewSubFolder, u"2012-03/"_s);
    EXPECT_TRUE(img->MoveInfo().FProceed);
    // The file without Exif data keeps its name and loses its move.
    EXPECT_EQ(f.Item(u"plain.jpg"_s)->FNewName, u"plain.jpg"_s);
    EXPECT_FALSE(f.Item(u"plain.jpg"_s)->MoveInfo().FProceed);
    // The first action, the Exif insert, is invalid because plain.jpg lacks the data, while the
    // move keeps its Valid flag even though plain.jpg does not proceed.
    EXPECT_FALSE(f.Actions.front()->Valid);
    EXPECT_TRUE(move.Valid);
}

TEST(Preview, ParentFolderAboveTheRootInvalidates) {
    TEngineFixture f;
    f.Load({u"a.txt"_s});
    auto& action =
        f.Add(OT::otInsert, AtEnd(),
              Prop(PT::optInsertPropertyParentFolder, TPropertyType::prtParentFolder, u"-:200"_s));
    f.Run();
    EXPECT_EQ(f.Item(u"a.txt"_s)->FNewName, u"a.txt"_s);
    EXPECT_FALSE(action.Valid);
}

TEST(Preview, CancelledRunStopsBetweenItems) {
    TEngineFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s});
    std::vector<TPreviewActionRef> refs;
    auto what = Text(PT::optInsertText, u"X"_s);
    auto where = AtEnd();
    // The empty callback means the direct ComputePreview calls report validity nowhere.
    refs.push_back({OT::otInsert, true, where.get(), what.get(), {}});
    const std::vector<TSourceInfo*> rows = f.Rows();
    // The same rows serve as both the flat list and the display rows.
    auto input = TPreview::TakeInput(true, refs, rows, rows);
    // The cancel flag is already set before the run starts, so ComputePreview stops and reports
    // Cancelled.
    const std::atomic<bool> cancel{true};
    const TPreviewResult result = ComputePreview(*input, cancel);
    EXPECT_TRUE(result.Cancelled);
    const std::atomic<bool> go{false};
    auto again = TPreview::TakeInput(true, refs, rows, rows);
    const TPreviewResult done = ComputePreview(*again, go);
    EXPECT_FALSE(done.Cancelled);
    // Names follow the row order, so index 0 is a.txt.
    EXPECT_EQ(done.Names[0], u"aX.txt"_s);
}

// The new extension is stored apart from the new name: trimmed at its end, and for a file whose
// name an action changed as for one it did not.
TEST(Preview, NewExtensionsAreTrimmedAtTheirEnd) {
    TEngineFixture f;
    // The trailing blanks in "a.txt " and "b x.txt " stay in the new names, while NewExtension
    // returns ".txt" for both.
    f.Load({u"a.txt "_s, u"b x.txt "_s, u"c.txt"_s, u"d/"_s});
    f.Add(OT::otReplace, Ocs(PT::optReplaceOcs, u"x"_s, TOccurrenceType::octAll),
          Text(PT::optReplaceWithText, u"y"_s));
    f.Run();
    const struct {
        QString file, name, ext;
    } expected[] = {{u"a.txt "_s, u"a.txt "_s, u".txt"_s},
                    {u"b x.txt "_s, u"b y.txt "_s, u".txt"_s},
                    {u"c.txt"_s, u"c.txt"_s, u".txt"_s},
                    {u"d"_s, u"d"_s, u""_s}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.file.toStdString());
        const TSourceInfo* item = f.Item(e.file);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->FNewName, e.name);
        EXPECT_EQ(item->NewExtension(), e.ext);
    }
}

// Rows that are not the flat list itself: their order counts, an item in two rows is changed
// twice, and a row whose item is not listed ends every action there.
TEST(Preview, RowsOtherThanTheFlatList) {
    TEngineFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    TSourceInfo* a = f.Item(u"a.txt"_s);
    TSourceInfo* b = f.Item(u"b.txt"_s);
    TSourceInfo* c = f.Item(u"c.txt"_s);
    // c.txt is loaded but left out of flat, so it counts as unlisted in the rows below.
    const std::vector<TSourceInfo*> flat{a, b};
    auto number = Sequence(PT::optInsertSequenceOrdered, u"1"_s);
    auto where = AtEnd();
    const std::vector<TPreviewActionRef> refs{{OT::otInsert, true, where.get(), number.get(), {}}};
    // Traced from the expected names: {a,b,a} numbers a 1, b 2, then a again 3, giving "a13";
    // {a,c,b} stops at the unlisted c, so b gets nothing; a null row stops just as early, so a
    // after it stays unchanged.
    const struct {
        const char* name;
        std::vector<TSourceInfo*> rows;
        QStringList expected; // new names of a and b
    } cases[] = {
        {"other order", {b, a}, {u"a2.txt"_s, u"b1.txt"_s}},
        {"an item in two rows", {a, b, a}, {u"a13.txt"_s, u"b2.txt"_s}},
        {"an unlisted item", {a, c, b}, {u"a1.txt"_s, u"b.txt"_s}},
        {"an empty row", {b, nullptr, a}, {u"a.txt"_s, u"b1.txt"_s}},
        {"fewer rows", {a}, {u"a1.txt"_s, u"b.txt"_s}},
    };
    // Never set, so none of these runs is cancelled.
    const std::atomic<bool> go{false};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = TPreview::TakeInput(true, refs, flat, c.rows);
        const TPreviewResult result = ComputePreview(*input, go);
        EXPECT_EQ(QStringList(result.Names.begin(), result.Names.end()), c.expected);
    }
}

// A 4x4 JPEG whose Exif photo date is 2012-03-05 10:20:30.
QByteArray PhotoWithDate() {
    // Decoded on every call; the test writes these bytes over photo.jpg only after Load has run.
    return QByteArray::fromBase64(
        "/9j/4AAQSkZJRgABAQEAZABkAAD/4QBIRXhpZgAASUkqAAgAAAABAGmHBAABAAAAGgAAAAAAAAABAAOQAgAUAAAA"
        "LAAAAAAAAAAyMDEyOjAzOjA1IDEwOjIwOjMwAP/bAEMAUDc8RjwyUEZBRlpVUF94yIJ4bm549a+5kcj/////////"
        "///////////////////////////////////////////bAEMBVVpaeGl464KC6///////////////////////////"
        "///////////////////////////////////////////////AABEIAAQABAMBIgACEQEDEQH/xAAfAAABBQEBAQEB"
        "AQAAAAAAAAAAAQIDBAUGBwgJCgv/xAC1EAACAQMDAgQDBQUEBAAAAX0BAgMABBEFEiExQQYTUWEHInEUMoGRoQgj"
        "QrHBFVLR8CQzYnKCCQoWFxgZGiUmJygpKjQ1Njc4OTpDREVGR0hJSlNUVVZXWFlaY2RlZmdoaWpzdHV2d3h5eoOE"
        "hYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4eLj5OXm5+jp6vHy8/T1"
        "9vf4+fr/xAAfAQADAQEBAQEBAQEBAAAAAAAAAQIDBAUGBwgJCgv/xAC1EQACAQIEBAMEBwUEBAABAncAAQIDEQQF"
        "ITEGEkFRB2FxEyIygQgUQpGhscEJIzNS8BVictEKFiQ04SXxFxgZGiYnKCkqNTY3ODk6Q0RFRkdISUpTVFVWV1hZ"
        "WmNkZWZnaGlqc3R1dnd4eXqCg4SFhoeIiYqSk5SVlpeYmZqio6Slpqeoqaqys7S1tre4ubrCw8TFxsfIycrS09TV"
        "1tfY2dri4+Tl5ufo6ery8/T19vf4+fr/2gAMAwEAAhEDEQA/ACiiiszU/9k=");
}

// Loading and runs without metadata actions open no file; a run that inserts the photo date
// reads each picture once, before the values are taken.
TEST(Preview, MetadataIsReadOnlyWhenAnActionNeedsItAndOnce) {
    TEngineFixture f;
    f.Load({u"photo.jpg"_s, u"note.txt"_s});
    // The file is truncated before writing; a failed ASSERT here leaves only the lambda, not the
    // test.
    const auto write = [&](const QByteArray& bytes) {
        QFile file(f.Tree.path(u"photo.jpg"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    write(PhotoWithDate()); // after loading: only a read from now on can see the date
    TSourceInfo* photo = f.Item(u"photo.jpg"_s);
    // Neither loading nor rewriting the file has read the photo's metadata.
    EXPECT_FALSE(photo->MetaInfo().IsRead());

    f.Add(OT::otInsert, AtEnd(), Text(PT::optInsertText, u"X"_s));
    f.Run();
    EXPECT_EQ(photo->FNewName, u"photoX.jpg"_s);
    EXPECT_FALSE(photo->MetaInfo().IsRead()) << "a text action reads nothing";

    // The date is written as year, month and day followed by "_", and is appended after the X from
    // the first action, which is still in the list.
    f.Add(OT::otInsert, AtEnd(),
          Meta(PT::optInsertMetaDataExifDate, TMetaDataType::mdtExifDate,
               u"dplYear:dplMonth:dplDay:_:"_s));
    f.Run();
    EXPECT_EQ(photo->FNewName, u"photoX20120305_.jpg"_s);
    // note.txt has no Exif date, so its name stays unchanged, even though its metadata is now
    // marked as read.
    EXPECT_EQ(f.Item(u"note.txt"_s)->FNewName, u"note.txt"_s);
    EXPECT_TRUE(f.Item(u"note.txt"_s)->MetaInfo().IsRead());

    // The file is emptied; if the metadata were read again the date would be gone, so an unchanged
    // name shows the first reading is reused.
    write({}); // a second run must not read the file again
    f.Run();
    EXPECT_EQ(photo->FNewName, u"photoX20120305_.jpg"_s);
}

} // namespace
} // namespace quillon
