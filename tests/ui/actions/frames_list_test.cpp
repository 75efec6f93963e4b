/*
 * Checks the list-type action frames that CreateListFrame builds. It confirms that each part type
 * gets its frame class, that Load followed by Save gives the same record, that Reset brings back a
 * fresh record's values, and that only user edits emit Changed. Records are compared as text made
 * from the class name and every stored property, so a lost or altered property shows up as a
 * mismatch. Two fixtures then cover the multi-replace grid (row splitting, the trailing empty row,
 * row commands, import and export) and the move-files frame (sub-folder tabs, part rows, the
 * target path check and tab order). Tests that replace list_frames::Services put them back with
 * ResetServices.
 */
#include "core/operations/ser_data.h"
#include "support/test_support.h"
#include "translation/language_manager.h"
#include "ui/actions/frames/frame_groups.h"
#include "ui/actions/frames/list_frame_common.h"
#include "ui/actions/frames/move_files_frame.h"
#include "ui/actions/frames/multi_replace_frame.h"
#include "ui/actions/op_frame.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/file_name_edit.h"
#include "ui/widgets/part_rows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;
using PT = TOperationPartType;

namespace {

// A record as its stored properties: one readable text to compare.
QString RecordText(const TSerData& ARecord) {
    // The class name comes first, so records of different classes never compare equal even when
    // their properties match.
    QString text = ARecord.ClassName();
    for (const TSerProperty* p : ARecord.Properties())
        text += u" "_s + p->Name() + u"="_s + p->GetText(ARecord);
    return text;
}

// Gives a record of the part type with its default values and sets FOpPartType, so it can be
// compared with the type-tagged record a frame's Save writes.
std::unique_ptr<TSerData> NewRecord(PT APartType) {
    // CreateSerData picks the record class that belongs to the part type.
    std::unique_ptr<TSerData> r = CreateSerData(APartType);
    r->FOpPartType = APartType;
    return r;
}

// The frame has no parent, so the unique_ptr owns it. A part type without a list frame gives an
// empty pointer.
std::unique_ptr<TOpFrame> MakeFrame(PT APartType) {
    return std::unique_ptr<TOpFrame>(CreateListFrame(APartType, nullptr));
}

// Saves into a new record of the frame's own part type, which is the class its Save fills.
std::unique_ptr<TSerData> SavedRecord(const TOpFrame& AFrame) {
    // The record class comes from the frame's part type, so the right class is used whichever
    // frame is passed in.
    std::unique_ptr<TSerData> r = CreateSerData(AFrame.GetOpPartType());
    AFrame.Save(*r);
    return r;
}

// One list frame under test: its part type, its fully qualified Qt class name, and two callbacks
// that the generic tests use to change a record and a control.
struct TFrameCase {
    PT PartType;
    const char* FrameClass;
    // Fills a record with values other than the designer defaults.
    std::function<void(TSerData&)> Fill;
    // Changes one control of the frame as a user would.
    std::function<void(TOpFrame&)> Edit;
};

// Looks up a child widget by object name. A missing name is reported with that name as a non-fatal
// failure, and null is still returned.
template <class W> W* Find(TOpFrame& AFrame, const char* AName) {
    W* w = AFrame.findChild<W*>(QLatin1String(AName));
    EXPECT_NE(w, nullptr) << AName;
    return w;
}

// Built once on first use. The loops below run through the cases in this order, which is also the
// order in which failures are reported.
const std::vector<TFrameCase>& Cases() {
    static const std::vector<TFrameCase> cases = {
        {PT::optRemoveMultipleTerms, "quillon::TFrameMemo",
         [](TSerData& r) {
             // The blank middle entry and the embedded space must both survive the round trip.
             static_cast<TStringListData&>(r).FList = {u"foo"_s, u""_s, u"b r"_s};
         },
         [](TOpFrame& f) {
             Find<QPlainTextEdit>(f, "memTerms")->setPlainText(u"x"_s);
         }},
        {PT::optRemoveSpaces, "quillon::TFrameRemoveSpaces",
         [](TSerData& r) {
             // Both the trim side and the extension flag are set away from their defaults, so the
             // load and save of each control are exercised.
             auto& t = static_cast<TTrimData&>(r);
             t.FTrimType = TTrimType::trtEnd;
             t.FExtChecked = false;
         },
         [](TOpFrame& f) {
             // A click toggles the check box, so its state flips from whatever Reset left.
             Find<QAbstractButton>(f, "chkName")->click();
         }},
        {PT::optChangeNotationToCriteria, "quillon::TFrameNotationCriteria",
         [](TSerData& r) {
             static_cast<TNotationData&>(r).FOperation = TNotationOperation::nooUpFirstChar;
         },
         [](TOpFrame& f) {
             // Reset runs before this edit, and the changes test expects a difference from the
             // default record afterwards.
             Find<QComboBox>(f, "cbNotation")->setCurrentIndex(0);
         }},
        {PT::optChangeNotationToList, "quillon::TFrameList",
         [](TSerData& r) {
             auto& l = static_cast<TListData&>(r);
             // An absolute file name, stored back unchanged by Save.
             l.FFileName = u"/data/lists/words.txt"_s;
             l.FPrefix = u"p"_s; // not shown, but never lost
             l.FTrim = false;
         },
         [](TOpFrame& f) {
             Find<QLineEdit>(f, "edtFileName")->setText(u"/x.txt"_s);
         }},
        {PT::optChangeLineCount, "quillon::TFrameLineChange",
         [](TSerData& r) {
             auto& l = static_cast<TLineChangeData&>(r);
             // A non-default change type together with a step of 3.
             l.FLineChange = TLineChangeType::lctDoubleXth;
             l.FStep = 3;
         },
         [](TOpFrame& f) {
             Find<QAbstractButton>(f, "rbRemoveXth")->click();
         }},
        {PT::optMultiReplace, "quillon::TFrameMultiReplace",
         [](TSerData& r) {
             // "c:" has an empty replacement, which the round trip must keep as it is.
             static_cast<TStringListData&>(r).FList = {u"a:b"_s, u"c:"_s};
         },
         [](TOpFrame& f) {
             // Writes a search text into the first row, the only row there is after Reset.
             Find<QTableWidget>(f, "sgReplace")->setItem(0, 0, new QTableWidgetItem(u"z"_s));
         }},
        {PT::optMoveData, "quillon::TFrameMoveFiles",
         [](TSerData& r) {
             auto& m = static_cast<TMoveCopyData&>(r);
             m.FFileName = u"/target"_s;
             // Two sub-folder levels, each closed by "||". A line holds a part id, a colon and
             // literal text, and ptNone stands for text with no part.
             m.FList = {u"ptExifDateYearLong:"_s, u"||"_s, u"ptNone:Fotos"_s,
                        u"ptParentFolderName1:-x"_s, u"||"_s};
         },
         [](TOpFrame& f) {
             // The path edit appears only for target index 1, and typing a path makes the saved
             // FFileName differ from the default empty one.
             Find<QComboBox>(f, "cbTarget")->setCurrentIndex(1);
             Find<QLineEdit>(f, "edtPath")->setText(u"/t"_s);
         }},
    };
    return cases;
}

} // namespace

// Every catalogued part type must give its own frame class and report that part type back. The
// three other types have no list frame and must give null.
TEST(ListFrames, CatalogueGivesEachOwnPartTypeItsFrameClassAndNothingElse) {
    for (const TFrameCase& c : Cases()) {
        auto frame = MakeFrame(c.PartType);
        ASSERT_NE(frame, nullptr) << EnumToName(c.PartType).toStdString();
        // className includes the namespace, which is why the cases carry the quillon:: prefix.
        EXPECT_STREQ(frame->metaObject()->className(), c.FrameClass);
        EXPECT_EQ(frame->GetOpPartType(), c.PartType);
    }
    for (PT other : {PT::optReplaceOcs, PT::optInsertSequenceOrdered, PT::optRemoveNameExt})
        EXPECT_EQ(CreateListFrame(other, nullptr), nullptr);
}

// The round trip comes first. Reset on the same loaded frame must then equal a new record exactly,
// so it also clears values such as FPrefix that no control shows.
TEST(ListFrames, LoadThenSaveGivesAnEqualRecordAndResetGivesTheDesignerDefaults) {
    for (const TFrameCase& c : Cases()) {
        SCOPED_TRACE(EnumToName(c.PartType).toStdString());
        auto frame = MakeFrame(c.PartType);
        auto record = NewRecord(c.PartType);
        c.Fill(*record);
        frame->Load(*record);
        // The whole property text is compared, so any property that the frame drops or changes on
        // save fails here.
        EXPECT_EQ(RecordText(*SavedRecord(*frame)), RecordText(*record));

        frame->Reset();
        EXPECT_EQ(RecordText(*SavedRecord(*frame)), RecordText(*NewRecord(c.PartType)));
    }
}

// Load and Reset both run after the spy is attached, so any signal they send would be counted.
TEST(ListFrames, ControlsReportChangesButLoadingAndResetDoNot) {
    for (const TFrameCase& c : Cases()) {
        SCOPED_TRACE(EnumToName(c.PartType).toStdString());
        auto frame = MakeFrame(c.PartType);
        QSignalSpy changed(frame.get(), &TOpFrame::Changed);
        auto record = NewRecord(c.PartType);
        c.Fill(*record);
        frame->Load(*record);
        frame->Reset();
        // Zero after both calls, so filling the controls from a record or from the defaults does
        // not count as a user edit.
        EXPECT_EQ(changed.count(), 0);
        c.Edit(*frame);
        // At least one rather than exactly one, because a single user action may pass through more
        // than one control signal.
        EXPECT_GE(changed.count(), 1);
        // The edit reached the saved record.
        EXPECT_NE(RecordText(*SavedRecord(*frame)), RecordText(*NewRecord(c.PartType)));
    }
}

// TTextData is a class that no list frame uses. Loading it must leave the loaded values in place,
// and saving into it must not tag it with a part type.
TEST(ListFrames, RecordOfAnotherClassIsIgnored) {
    for (const TFrameCase& c : Cases()) {
        SCOPED_TRACE(EnumToName(c.PartType).toStdString());
        auto frame = MakeFrame(c.PartType);
        auto record = NewRecord(c.PartType);
        c.Fill(*record);
        frame->Load(*record);
        TTextData other;
        other.FText = u"x"_s;
        frame->Load(other);
        EXPECT_EQ(RecordText(*SavedRecord(*frame)), RecordText(*record));
        frame->Save(other);
        // Still optUnKnown, so Save wrote nothing into the record of the wrong class.
        EXPECT_EQ(other.FOpPartType, PT::optUnKnown);
    }
}

// Walks every visible, focusable widget of the shown frame and requires a name. For a button, its
// visible text counts as the name.
TEST(ListFrames, EveryControlHasAnAccessibleNameAndTakesKeyboardFocus) {
    for (const TFrameCase& c : Cases()) {
        SCOPED_TRACE(EnumToName(c.PartType).toStdString());
        auto frame = MakeFrame(c.PartType);
        // Showing the frame lets isVisibleTo below reflect the frame's actual layout.
        frame->show();
        for (QWidget* w : frame->findChildren<QWidget*>()) {
            // Labels, widgets without focus and widgets that pass focus to a proxy are skipped.
            if (!w->isVisibleTo(frame.get()) || qobject_cast<QLabel*>(w) ||
                w->focusPolicy() == Qt::NoFocus || w->focusProxy())
                continue;
            // The inner parts of spin edits, combo boxes, scroll areas and the tab bar are named
            // by their owner.
            bool inner = w->inherits("QTabBar");
            // Climbs up to the frame and marks the widget as inner when any ancestor is a spin
            // box, a combo box or a scroll area.
            for (QWidget* p = w->parentWidget(); p && p != frame.get(); p = p->parentWidget())
                inner = inner || qobject_cast<QAbstractSpinBox*>(p) ||
                        qobject_cast<QComboBox*>(p) || p->inherits("QAbstractScrollArea");
            if (inner)
                continue;
            QString name = w->accessibleName();
            // When a button has no accessible name, its visible text is used as its name.
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && name.isEmpty())
                name = b->text();
            EXPECT_FALSE(name.isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
}

// The grid of search/replacement pairs.
class MultiReplaceTest : public ::testing::Test {
protected:
    // The catalogue test checks that optMultiReplace gives TFrameMultiReplace, which makes this
    // downcast valid.
    void SetUp() override {
        Frame.reset(static_cast<TFrameMultiReplace*>(MakeFrame(PT::optMultiReplace).release()));
        // The grid belongs to the frame and lives as long as Frame does.
        Grid = Frame->Grid();
    }
    // Runs after every test of this fixture, so a test's replacement file dialogs do not reach
    // later tests.
    void TearDown() override { list_frames::ResetServices(); }
    // Loads the lines through a TStringListData, the record class this frame uses.
    void Load(const QStringList& ALines) {
        TStringListData r;
        r.FList = ALines;
        Frame->Load(r);
    }
    // Reads each grid row as "search|replacement", treating a missing item as empty, so "|" is an
    // empty row.
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < Grid->rowCount(); ++i) {
            auto cell = [&](int col) {
                return Grid->item(i, col) ? Grid->item(i, col)->text() : QString();
            };
            rows << cell(0) + u"|"_s + cell(1);
        }
        return rows;
    }
    std::unique_ptr<TFrameMultiReplace> Frame;
    QTableWidget* Grid = nullptr;
};

TEST_F(MultiReplaceTest, LoadingSplitsAtTheLastAndFirstColonAndSkipsColonLines) {
    Load({u"a:b:c"_s, u" :skipped"_s, u"x:y"_s, u"nocolon"_s});
    // "a:b:c" reads as "a:b" -> "b:c"; a line without colon has no search text.
    EXPECT_EQ(Rows(), (QStringList{u"a:b|b:c"_s, u"x|y"_s, u"|nocolon"_s, u"|"_s}));
    // Lines() keeps only rows with a search text and joins the two cells with one colon. So
    // "a:b:c" becomes "a:b:b:c", while "nocolon" and the empty row drop out.
    EXPECT_EQ(Frame->Lines(), (QStringList{u"a:b:b:c"_s, u"x:y"_s}));
}

// An empty load gives one empty row. Filling it adds a new empty row below, and clearing it
// removes the extra row again.
TEST_F(MultiReplaceTest, GridKeepsOneTrailingEmptyRow) {
    Load({});
    EXPECT_EQ(Rows(), QStringList{u"|"_s});
    QSignalSpy changed(Frame.get(), &TOpFrame::Changed);
    Grid->setItem(0, 0, new QTableWidgetItem(u"a"_s));
    EXPECT_EQ(Rows(), (QStringList{u"a|"_s, u"|"_s}));
    EXPECT_GE(changed.count(), 1);
    // After the only filled row is emptied, one empty row is left rather than two.
    Grid->item(0, 0)->setText(QString());
    EXPECT_EQ(Rows(), QStringList{u"|"_s});
}

// Row commands are enabled only where they apply, and each moves, inserts or deletes around the
// current row.
TEST_F(MultiReplaceTest, RowCommandsFollowTheGridRules) {
    Load({u"a:1"_s, u"b:2"_s, u"c:3"_s});
    auto* up = Frame->findChild<QToolButton*>(u"btnRowUp"_s);
    auto* down = Frame->findChild<QToolButton*>(u"btnRowDown"_s);
    auto* del = Frame->findChild<QPushButton*>(u"btnDeleteRow"_s);

    Grid->setCurrentCell(0, 0);
    // Up is disabled on the first row and down on the last data row.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    Grid->setCurrentCell(2, 0); // last data row: the row below is the trailing empty one
    EXPECT_FALSE(down->isEnabled());
    EXPECT_TRUE(up->isEnabled());
    // Moves "c|3" above "b|2", and the current row follows the moved row to index 1.
    up->click();
    EXPECT_EQ(Rows(), (QStringList{u"a|1"_s, u"c|3"_s, u"b|2"_s, u"|"_s}));
    EXPECT_EQ(Grid->currentRow(), 1);

    // Inserts an empty row at the current row and keeps that new row current.
    Frame->InsertRow();
    EXPECT_EQ(Rows(), (QStringList{u"a|1"_s, u"|"_s, u"c|3"_s, u"b|2"_s, u"|"_s}));
    EXPECT_EQ(Grid->currentRow(), 1);
    // Deletes the inserted current row, which brings back the order from before the insert.
    del->click();
    EXPECT_EQ(Rows(), (QStringList{u"a|1"_s, u"c|3"_s, u"b|2"_s, u"|"_s}));

    // The trailing empty row stays.
    Grid->setCurrentCell(3, 0);
    // The trailing empty row disables delete, and calling DeleteRow directly leaves the row count
    // at 4 as well.
    EXPECT_FALSE(del->isEnabled());
    Frame->DeleteRow();
    EXPECT_EQ(Grid->rowCount(), 4);

    // A single remaining row is only emptied.
    Load({});
    Grid->setItem(0, 1, new QTableWidgetItem(u"n"_s)); // "Neu" only: the row is not empty
    ASSERT_EQ(Rows(), (QStringList{u"|n"_s, u"|"_s}));
    Grid->setCurrentCell(0, 0);
    // Two rows before and one after: the data row is cleared and merges with the trailing empty
    // row.
    Frame->DeleteRow();
    EXPECT_EQ(Rows(), QStringList{u"|"_s});
}

// Both file dialogs are replaced by lambdas that return the same temporary file, so Export and
// Import run without a user.
TEST_F(MultiReplaceTest, ExportWritesTheSavedFormAndImportReadsIt) {
    test::TempTree tree;
    const QString file = tree.path(u"pairs.txt"_s);
    list_frames::Services().SaveFileName = [&](QWidget*, const QString&) {
        return file;
    };
    list_frames::Services().OpenFileName = [&](QWidget*, const QString&) {
        return file;
    };
    Load({u"a:b:c"_s, u"x:"_s});
    Frame->Export();
    // Export writes Lines(), one per line, each ending with "\n", including the last.
    EXPECT_EQ(tree.read(u"pairs.txt"_s), QByteArray("a:b:b:c\nx:\n"));

    // The file starts with a UTF-8 byte order mark and uses CRLF endings. Import drops both, skips
    // the line with an empty search text and reads the non-ASCII character as UTF-8.
    tree.writeFile(u"pairs.txt"_s, "\xEF\xBB\xBF:comment\r\nk:v\r\nl:w\xC3\xA4\r\n");
    QSignalSpy changed(Frame.get(), &TOpFrame::Changed);
    Frame->Import();
    EXPECT_EQ(Frame->Lines(), (QStringList{u"k:v"_s, u"l:wä"_s}));
    // Exactly one Changed for the whole import, not one per row.
    EXPECT_EQ(changed.count(), 1);
}

// Target folder and sub-folder levels of the move.
class MoveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalogue test checks that optMoveData gives TFrameMoveFiles, which makes this
        // downcast valid.
        Frame.reset(static_cast<TFrameMoveFiles*>(MakeFrame(PT::optMoveData).release()));
    }
    // Saves into a new TMoveCopyData, the record class this frame uses.
    TMoveCopyData Saved() const {
        TMoveCopyData r;
        Frame->Save(r);
        return r;
    }
    std::unique_ptr<TFrameMoveFiles> Frame;
};

TEST_F(MoveFilesTest, LevelsWithoutLinesWriteNothingAndRowsWithoutContentAreSkipped) {
    // A new frame has one level with one row and saves an empty list.
    ASSERT_EQ(Frame->SubFolder(0)->RowCount(), 1);
    EXPECT_TRUE(Saved().FList.isEmpty());

    TPartRows* second = Frame->AddSubFolderTab();
    // The three rows are a part only, an empty row, and literal text only. The empty row is
    // skipped, and the text-only row is saved as "ptNone:-".
    second->SetRows({{u"ptCreationYearLong"_s, {}}, {}, {{}, u"-"_s}});
    Frame->AddSubFolderTab(); // an empty level
    // The first and third levels have no content and write nothing, not even "||". Only the second
    // level writes its lines and its closing marker.
    EXPECT_EQ(Saved().FList, (QStringList{u"ptCreationYearLong:"_s, u"ptNone:-"_s, u"||"_s}));
}

TEST_F(MoveFilesTest, LoadingBuildsOneTabPerLevelAndIgnoresLinesAfterTheLast) {
    TMoveCopyData r;
    r.FList = {u"ptImageWidth:x"_s, u"||"_s, u"ptAudioArtist:"_s,
               u"ptAudioAlbum:"_s,  u"||"_s, u"ptAudioTitle:"_s};
    Frame->Load(r);
    // Two "||" markers give two levels, and the "ptAudioTitle:" line after the last marker builds
    // no tab.
    ASSERT_EQ(Frame->SubFolderCount(), 2);
    // Tab captions count from 1.
    EXPECT_EQ(Frame->Tabs()->tabText(1), u"Unterordner 2"_s);
    EXPECT_EQ(Frame->SubFolder(0)->Rows(), (QList<TPartRow>{{u"ptImageWidth"_s, u"x"_s}}));
    // The part button shows the caption path of the part id, with its group and item joined by " -
    // ".
    EXPECT_EQ(Frame->SubFolder(0)->PartButton(0)->text(), u"Bild-Daten - Bildbreite"_s);
    EXPECT_EQ(Frame->SubFolder(1)->RowCount(), 2);
    // Saving gives back the first five lines, which is the list without the unterminated trailing
    // line.
    EXPECT_EQ(Saved().FList, r.FList.mid(0, 5));

    // A list with no "||" at all leaves one fresh tab, and that tab saves nothing.
    r.FList = {u"ptAudioTitle:"_s};
    Frame->Load(r);
    EXPECT_EQ(Frame->SubFolderCount(), 1);
    EXPECT_TRUE(Saved().FList.isEmpty());
}

TEST_F(MoveFilesTest, ClosingRenumbersAndTheLastTabIsReplacedByAFreshOne) {
    Frame->SubFolder(0)->SetRows({{{}, u"a"_s}});
    Frame->AddSubFolderTab()->SetRows({{{}, u"b"_s}});
    Frame->AddSubFolderTab()->SetRows({{{}, u"c"_s}});
    QSignalSpy changed(Frame.get(), &TOpFrame::Changed);
    // Emits the close request the way the tab's close button would. The level holding "a" goes,
    // and the remaining tabs are renumbered from 1.
    Frame->Tabs()->tabCloseRequested(0);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(Frame->SubFolderCount(), 2);
    EXPECT_EQ(Frame->Tabs()->tabText(0), u"Unterordner 1"_s);
    EXPECT_EQ(Frame->Tabs()->tabText(1), u"Unterordner 2"_s);
    // Each remaining level writes its text line followed by "||".
    EXPECT_EQ(Saved().FList, (QStringList{u"ptNone:b"_s, u"||"_s, u"ptNone:c"_s, u"||"_s}));
    // From the keyboard: the current level moves right, the tabs keep their numbers in order.
    Frame->Tabs()->setCurrentIndex(0);
    // Moves the current level one place to the right. The captions follow position, so they stay 1
    // and 2 while the contents swap.
    Frame->findChild<QToolButton*>(u"btnSubFolderTabRight"_s)->click();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(Frame->Tabs()->currentIndex(), 1);
    EXPECT_EQ(Frame->Tabs()->tabText(0), u"Unterordner 1"_s);
    EXPECT_EQ(Saved().FList, (QStringList{u"ptNone:c"_s, u"||"_s, u"ptNone:b"_s, u"||"_s}));
    // The moved level is now the last tab, so moving right is disabled.
    EXPECT_FALSE(Frame->findChild<QToolButton*>(u"btnSubFolderTabRight"_s)->isEnabled());
    // Once every level is closed, a fresh level with one empty row replaces the last one, so the
    // frame always has at least one tab.
    Frame->CloseSubFolderTab(1);
    Frame->CloseSubFolderTab(0);
    ASSERT_EQ(Frame->SubFolderCount(), 1);
    EXPECT_EQ(Frame->SubFolder(0)->RowCount(), 1);
    EXPECT_TRUE(Saved().FList.isEmpty());
}

TEST_F(MoveFilesTest, PartMenuOffersTheNamePartTree) {
    QStringList top;
    // Only the top level of the part tree is collected, as the menu shows it first.
    for (const TPartRowEntry& e : TFrameMoveFiles::NamePartEntries())
        top << e.Caption;
    EXPECT_EQ(top, (QStringList{u"Bild-Daten"_s, u"Audio-Daten"_s, u"Exif-Daten"_s, u"IPTC-Daten"_s,
                                u"Foto-Aufnahmedatum"_s, u"Erstelldatum"_s, u"Änderungsdatum"_s,
                                u"Heutiges Datum"_s, u"Elternordnername"_s}));
    QSignalSpy changed(Frame.get(), &TOpFrame::Changed);
    TPartRows* rows = Frame->SubFolder(0);
    // A leaf id such as the long year is a part that can be chosen.
    EXPECT_TRUE(rows->IsPartId(u"ptExifDateYearLong"_s));
    EXPECT_FALSE(rows->IsPartId(u"ptExifDateYear"_s)); // a date part opens its forms
    // Choosing a part for row 0 sets the button caption along its menu path, emits Changed once
    // and becomes the saved line.
    rows->ChoosePart(0, u"ptExifDateYearLong"_s);
    EXPECT_EQ(rows->PartButton(0)->text(), u"Foto-Aufnahmedatum - Jahr - Langform"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Saved().FList, (QStringList{u"ptExifDateYearLong:"_s, u"||"_s}));
}

TEST_F(MoveFilesTest, TargetPathIsCheckedWhileTypedAndSavedOnlyWhenUsable) {
    struct TPathCase {
        const char16_t* Typed;
        bool Message;
        const char16_t* SavedPath;
    };
    // Each case gives the typed text, whether the warning shows, and the path that Save then
    // writes.
    const TPathCase cases[] = {
        {u"/data/out", false, u"/data/out"},
        {u"  /data/out ", false, u"/data/out"},
        {u"/data/*", true, u""},
        {u"rel/dir", true, u""},
        {u"ab", false, u""}, // too short to judge, and not usable
        {u"/", false, u""},  // a root alone is too short to use
    };
    // The path edit is shown only while target index 1 is selected, so it is checked after
    // switching.
    auto* target = Frame->findChild<QComboBox*>(u"cbTarget"_s);
    auto* path = Frame->findChild<QLineEdit*>(u"edtPath"_s);
    Frame->show();
    EXPECT_FALSE(path->isVisible());
    target->setCurrentIndex(1);
    EXPECT_TRUE(path->isVisible());
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Typed).toStdString());
        // Setting the text runs the check. Surrounding spaces are trimmed before saving, while a
        // "*" pattern or a relative path shows the message and saves an empty path.
        path->setText(QString::fromUtf16(c.Typed));
        EXPECT_EQ(Frame->PathMessage()->isVisible(), c.Message);
        EXPECT_EQ(Saved().FFileName, QString::fromUtf16(c.SavedPath));
    }
    // At index 0 the saved path is empty even though the edit still holds text.
    target->setCurrentIndex(0);
    EXPECT_EQ(Saved().FFileName, QString());
}

TEST_F(MoveFilesTest, TabKeyWalksTargetTabsAndRowsInOrder) {
    auto* target = Frame->findChild<QComboBox*>(u"cbTarget"_s);
    // A second row in the first level gives each row its own set of up, down and remove buttons.
    Frame->SubFolder(0)->AddRow();
    Frame->AddSubFolderTab(); // pages behind the current one are skipped
    Frame->show();
    // Makes the frame the active window so that focus and Tab keys reach it.
    QApplication::setActiveWindow(Frame.get());
    target->setFocus();
    QStringList order;
    // 13 presses match the 13 stops expected. The object name of the focus widget is recorded
    // before each press, and "-" is recorded if no widget has focus.
    for (int i = 0; i < 13; ++i) {
        QWidget* w = QApplication::focusWidget();
        order << (w ? w->objectName() : u"-"_s);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // "Verzeichnis beibehalten": the path is hidden and skipped.
    // The up and down buttons a row cannot use are skipped.
    const QString expected =
        u"cbTarget qt_tabwidget_tabbar btnSubFolderTabRight btnAddSubFolderTab "
        u"btnCloseSubFolderTab btnPart edtSuffix btnDown btnRemove btnPart "
        u"edtSuffix btnUp btnRemove"_s;
    EXPECT_EQ(order.join(u' ').toStdString(), expected.toStdString());
}

// Each entry of the notation box maps to a pair of case type and operation, and loading that pair
// selects the same entry again.
TEST(ListFrames, NotationChoicesGiveTheirCaseAndOperation) {
    struct TChoice {
        TCaseType Case;
        TNotationOperation Op;
    };
    // In the order of the choice box.
    const TChoice choices[] = {
        {TCaseType::catLowerCase, TNotationOperation::nooUpAfterSpaces},
        {TCaseType::catUpperCase, TNotationOperation::nooUpAll},
        {TCaseType::catUpperCase, TNotationOperation::nooUpAfterSpaces},
        {TCaseType::catUpperCase, TNotationOperation::nooUpAfterNonLit},
        {TCaseType::catUpperCase, TNotationOperation::nooUpFirstLetter},
        {TCaseType::catUpperCase, TNotationOperation::nooUpFirstChar},
    };
    auto frame = MakeFrame(PT::optChangeNotationToCriteria);
    auto* box = frame->findChild<QComboBox*>(u"cbNotation"_s);
    ASSERT_EQ(box->count(), 6);
    EXPECT_EQ(box->itemText(5), u"Schreibe das erste Zeichen groß"_s);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        box->setCurrentIndex(i);
        TNotationData saved;
        frame->Save(saved);
        EXPECT_EQ(saved.FCaseType, choices[i].Case);
        EXPECT_EQ(saved.FOperation, choices[i].Op);
        // Moves the box away from i before loading, so the check proves that Load selects the
        // entry rather than leaving it as it was.
        box->setCurrentIndex(i == 0 ? 1 : 0);
        frame->Load(saved);
        EXPECT_EQ(box->currentIndex(), i);
    }
}

TEST(ListFrames, WordListReloadsAndOpensOnlyFilesThatExist) {
    test::TempTree tree;
    const QString words = tree.writeFile(u"words.txt"_s, "iPhone\n");
    QStringList opened;
    // Records every file the frame asks to open instead of starting a program.
    list_frames::Services().OpenWithProgram = [&](const QString& f) {
        opened << f;
        return true;
    };
    list_frames::Services().OpenFileName = [&](QWidget*, const QString& filter) {
        // The browse dialog is asked for text files only.
        EXPECT_EQ(filter, u"Textdateien (*.txt)"_s);
        return words;
    };
    auto frame = MakeFrame(PT::optChangeNotationToList);
    QSignalSpy changed(frame.get(), &TOpFrame::Changed);
    frame->findChild<QToolButton*>(u"btnBrowse"_s)->click();
    TListData saved;
    frame->Save(saved);
    // The chosen file becomes the saved file name, and choosing it emits one Changed.
    EXPECT_EQ(saved.FFileName, words);
    EXPECT_EQ(changed.count(), 1);
    // Reload emits Changed again even though the file name did not change.
    frame->findChild<QPushButton*>(u"btnReload"_s)->click();
    EXPECT_EQ(changed.count(), 2);

    frame->findChild<QPushButton*>(u"btnOpenInEditor"_s)->click();
    frame->findChild<QLineEdit*>(u"edtFileName"_s)->setText(tree.path(u"missing.txt"_s));
    // Opening a file that does not exist asks for nothing, so only the existing list and the
    // sample are recorded.
    frame->findChild<QPushButton*>(u"btnOpenInEditor"_s)->click();
    frame->findChild<QPushButton*>(u"btnOpenSample"_s)->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], words);
    // Only the end of the sample path is checked: the German language folder and the example file
    // name.
    EXPECT_TRUE(opened[1].endsWith(u"/Languages/lngDe/Templates/casing-list-example.txt"_s));
    list_frames::ResetServices();
}

TEST(ListFrames, CaptionsTheFramesComposeFollowTheLanguage) {
    test::TempTree tree;
    const QString file = tree.writeFile(
        u"languages.xml"_s,
        "<Translation><Item><lngDe>Alt</lngDe><lngEn>Old</lngEn></Item>"
        "<Item><lngDe>Neu</lngDe><lngEn>New</lngEn></Item>"
        "<Item><lngDe>Unterordner</lngDe><lngEn>Subfolder</lngEn></Item></Translation>");
    // The global manager is loaded from a small translation file, and the Clear at the end removes
    // it again for later tests.
    TLanguageManager& lm = LanguageManager();
    ASSERT_TRUE(lm.Load(file));
    auto grid = MakeFrame(PT::optMultiReplace);
    auto move = MakeFrame(PT::optMoveData);
    grid->show();
    move->show();
    // Switching languages updates frames that are already shown, including the captions they
    // compose themselves.
    ApplyLanguage(TLanguageType::lngEn);
    auto* table = grid->findChild<QTableWidget*>(u"sgReplace"_s);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), u"Old"_s);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), u"New"_s);
    // The tab caption is the translated word followed by the level number.
    EXPECT_EQ(static_cast<TFrameMoveFiles*>(move.get())->Tabs()->tabText(0), u"Subfolder 1"_s);
    ApplyLanguage(TLanguageType::lngDe);
    // Switching back brings back the German header.
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), u"Alt"_s);
    lm.Clear();
}
