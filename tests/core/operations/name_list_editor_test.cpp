/*
 * Tests for the line-list editor. A TLEOpActionList is built over a TDefaultSerValues store and
 * fed source lines with SetOrigStrings. Actions are then added through AddAction, and
 * UpdatePreview fills FOrigStrings and FNewStrings side by side. LineInsertedMarker and
 * LineDeletedMarker pad rows so the two columns stay aligned. The two helpers each append one
 * action and fill in the record that AddAction created at the back of FEdSerInfoList. Further
 * tests check row text lookups, reordering and deleting actions, and cleaning of source lines.
 */
#include "core/operations/name_list_editor.h"
#include "core/operations/ser_data_defaults.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;

// Appends a line-count action and edits its new record in place. This relies on AddAction pushing
// the entry at the back of FEdSerInfoList; the entry is returned so a caller can change it
// further.
TEdSerInfo& AddLineChange(TLEOpActionList& list, TLineChangeType type, int step) {
    list.AddAction(PT::optChangeLineCount, u"Zeilenanzahl ändern"_s);
    auto* data = SerDataAs<TLineChangeData>(list.FEdSerInfoList.back()->FFrame.get());
    data->FLineChange = type;
    data->FStep = step;
    return *list.FEdSerInfoList.back();
}

// Appends a remove-occurrences action set to remove every occurrence (octAll) of the text, using
// the same back-of-list lookup as AddLineChange.
TEdSerInfo& AddRemoveText(TLEOpActionList& list, const QString& text) {
    list.AddAction(PT::optRemoveOcs, u"Text entfernen"_s);
    auto* data = SerDataAs<TTextOcsData>(list.FEdSerInfoList.back()->FFrame.get());
    data->FText = text;
    data->FOcrType = TOccurrenceType::octAll;
    return *list.FEdSerInfoList.back();
}

TEST(NameListEditor, LineChanges) {
    // Each case gives the input lines, one line-change action, and the aligned original and result
    // columns expected after one preview.
    struct Case {
        const char* name;
        QStringList lines;
        TLineChangeType type;
        int step;
        QStringList orig;
        QStringList result;
    };
    const QString ins = LineInsertedMarker;
    const QString del = LineDeletedMarker;
    // In "remove empty" the line " " counts as empty, so row 1 becomes the deleted marker. In
    // "double every 2nd" the copy of b needs a matching inserted marker in the original column,
    // which grows from 3 to 4 rows.
    const Case cases[] = {
        {"remove empty",
         {u"a"_s, u" "_s, u"b"_s},
         TLineChangeType::lctRemoveEmpty,
         1,
         {u"a"_s, u" "_s, u"b"_s},
         {u"a"_s, del, u"b"_s}},
        {"remove every 2nd",
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s},
         TLineChangeType::lctRemoveXth,
         2,
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s},
         {u"a"_s, del, u"c"_s, del}},
        {"double every 2nd",
         {u"a"_s, u"b"_s, u"c"_s},
         TLineChangeType::lctDoubleXth,
         2,
         {u"a"_s, u"b"_s, ins, u"c"_s},
         {u"a"_s, u"b"_s, u"b"_s, u"c"_s}},
        {"step 0 changes nothing",
         {u"a"_s, u"b"_s},
         TLineChangeType::lctRemoveXth,
         0,
         {u"a"_s, u"b"_s},
         {u"a"_s, u"b"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDefaultSerValues defaults;
        TLEOpActionList list(defaults);
        list.SetOrigStrings(c.lines);
        AddLineChange(list, c.type, c.step);
        list.UpdatePreview();
        EXPECT_EQ(list.FOrigStrings, c.orig);
        EXPECT_EQ(list.FNewStrings, c.result);
        // A second update starts from the cleaned source again.
        list.UpdatePreview();
        // Comparing against the same expected column shows that markers from the first pass do not
        // pile up in the second.
        EXPECT_EQ(list.FOrigStrings, c.orig);
    }
}

// Actions apply in list order. Doubling every 2nd line adds a copy of b_2, and remove-empty turns
// "" into the deleted marker. Removing "_" then also edits the copy, but leaves the marker row
// alone.
TEST(NameListEditor, RemovalActsOnInsertedCopiesAndSkipsMarkers) {
    TDefaultSerValues defaults;
    TLEOpActionList list(defaults);
    list.SetOrigStrings({u"a_1"_s, u"b_2"_s, u""_s});
    AddLineChange(list, TLineChangeType::lctDoubleXth, 2);
    AddLineChange(list, TLineChangeType::lctRemoveEmpty, 1);
    AddRemoveText(list, u"_"_s);
    list.UpdatePreview();
    EXPECT_EQ(list.FNewStrings, (QStringList{u"a1"_s, u"b2"_s, u"b2"_s, LineDeletedMarker}));
    // ResultLines drops the deleted-marker row and leaves three names, while RowCount still counts
    // all four aligned rows.
    EXPECT_EQ(list.ResultLines(), (QStringList{u"a1"_s, u"b2"_s, u"b2"_s}));
    // OrigText and NewText show marker rows as readable captions rather than as the raw marker
    // strings.
    EXPECT_EQ(list.OrigText(2), u"eingefügte Zeile"_s);
    EXPECT_TRUE(list.IsOrigMarker(2));
    EXPECT_EQ(list.NewText(3), u"gelöschte Zeile"_s);
    EXPECT_EQ(list.RowCount(), 4);

    // Unchecking the third action (the "_" removal) and refreshing shows that disabled actions are
    // skipped, so the first name keeps its underscore.
    list.FEdSerInfoList[2]->FChecked = false;
    list.UpdatePreview();
    EXPECT_EQ(list.FNewStrings.first(), u"a_1"_s);
}

TEST(NameListEditor, CleaningTheSourceLines) {
    TDefaultSerValues defaults;
    TLEOpActionList list(defaults);
    // As the expected list shows, a tab becomes {TAB} and colon, slash and asterisk become
    // hyphens. The control character becomes a space, and outer spaces are trimmed.
    list.SetOrigStrings({u"x\ty"_s, u"a:b"_s, u" c\u0001d "_s, u"e/f*g"_s});
    list.CleanUpOrigStrings();
    EXPECT_EQ(list.FOrigStrings, (QStringList{u"x{TAB}y"_s, u"a-b"_s, u"c d"_s, u"e-f-g"_s}));
}

TEST(NameListEditor, EditingTheActionList) {
    TDefaultSerValues defaults;
    TLEOpActionList list(defaults);
    AddRemoveText(list, u"1"_s);
    AddRemoveText(list, u"2"_s);
    AddRemoveText(list, u"3"_s);
    auto text = [&](int i) {
        return SerDataAs<TTextOcsData>(list.FEdSerInfoList[i]->FFrame.get())->FText;
    };
    list.MoveAction(0, TVertDirection::vdUp); // first cannot go up
    // Moving the last entry down is ignored too, so only the next call swaps the first two
    // entries, giving the order 2, 1, 3.
    list.MoveAction(2, TVertDirection::vdDown);
    list.MoveAction(0, TVertDirection::vdDown);
    EXPECT_EQ(text(0), u"2"_s);
    EXPECT_EQ(text(1), u"1"_s);
    // Index 5 is past the three actions, so this call changes nothing and only the next delete
    // shrinks the list.
    list.DeleteAction(5);
    list.DeleteAction(0);
    EXPECT_EQ(list.FEdSerInfoList.size(), 2u);
    // The remaining action is still checked, which is the state added actions start in.
    EXPECT_TRUE(list.FEdSerInfoList[0]->FChecked);
    list.SetOrigStrings({u"a"_s, u"b"_s});
    list.RemoveRow(0);
    EXPECT_EQ(list.FOrigStrings, QStringList{u"b"_s});
    list.ClearLists();
    EXPECT_TRUE(list.FEdSerInfoList.empty());
}

} // namespace
} // namespace quillon
