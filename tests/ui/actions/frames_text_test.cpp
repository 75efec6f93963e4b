/*
 * Checks every text action frame that CreateTextFrame builds: the class for each part type, an
 * exact Load/Save round trip with non-default values, Reset to the defaults, and that a record of
 * a foreign class is ignored. It also checks that every reachable control changes the record and
 * emits Changed exactly once. TChoiceButton widgets are driven through their drop-down menu as a
 * user would. Focused tests cover which choices each action offers, which controls hide in a given
 * mode, character filtering, keyboard order and accessible names, and captions when the language
 * switches. Records are compared as lists of "name=value" strings led by the class name.
 */
#include "core/operations/ser_data.h"
#include "translation/language_manager.h"
#include "ui/actions/frames/frame_groups.h"
#include "ui/actions/frames/frame_kit.h"
#include "ui/actions/frames/selectors.h"
#include "ui/actions/op_frame.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/file_name_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using P = TOperationPartType;
using text_frames::TChoiceButton;

// Every published property as stored text: two records are equal when these are.
QStringList RecordText(const TSerData& ARecord) {
    // The class name comes first, so records of different classes never match.
    QStringList out{QString(ARecord.ClassName())};
    for (const TSerProperty* p : ARecord.Properties())
        out << QString(p->Name()) + u'=' + p->GetText(ARecord);
    return out;
}

// Sets FOpPartType so this default record can be compared with what a frame's Save writes for the
// type.
std::unique_ptr<TSerData> NewRecord(TOperationPartType APartType) {
    auto r = CreateSerData(APartType);
    r->FOpPartType = APartType;
    return r;
}

// Saves into a new record of the frame's own part type.
std::unique_ptr<TSerData> Saved(const TOpFrame& AFrame) {
    auto r = CreateSerData(AFrame.GetOpPartType());
    AFrame.Save(*r);
    return r;
}

// A record whose every value the frame shows differs from the designer default.
std::unique_ptr<TSerData> NonDefaultRecord(TOperationPartType APartType) {
    // The first branch whose class matches the record fills it. A record that matches no branch
    // keeps its defaults.
    auto r = NewRecord(APartType);
    if (auto* d = SerDataAs<TTextOcsData>(r.get())) {
        d->FText = u"Urlaub"_s;
        d->FIgnoreCase = false;
        d->FOcrType = TOccurrenceType::octIndexFromEnd;
        d->FOcrIndex = 7;
    } else if (auto* d = SerDataAs<TTextTypeData>(r.get())) {
        d->FCharType = TCharType::chtPunctExclAp;
        d->FOcrType = TOccurrenceType::octAll;
        d->FOcrIndex = 3;
    } else if (auto* d = SerDataAs<TTextPartWordData>(r.get())) {
        d->FSearchWord = u"x-y"_s;
        d->FRelativePos = TRelativePosition::repAfter;
        if (APartType == P::optInsertOnBeforeOrAfterChars) {
            // The characters frame shows only these two; the rest keep the class defaults.
            d->FRelativePos = TRelativePosition::repSurround;
        } else {
            d->FIgnoreCase = false;
            d->FOcrType = TOccurrenceType::octIndexFromEnd;
            d->FOcrIndex = 4;
        }
    } else if (auto* d = SerDataAs<TTextPartTypeData>(r.get())) {
        d->FCharType = TCharType::chtUpper;
        d->FRelativePos = TRelativePosition::repAfter;
        d->FOcrType = TOccurrenceType::octIndexFromEnd;
        d->FOcrIndex = 2;
    } else if (auto* d = SerDataAs<TRelCharPosData>(r.get())) {
        d->FRelativePos = TRelativePosition::repBetween;
        d->FStartPos = 3;
        d->FStartOcrType = TOccurrenceType::octIndexFromEnd;
        d->FEndPos = 9;
        d->FEndOcrType = TOccurrenceType::octIndexFromEnd;
    } else if (auto* d = SerDataAs<TSimplePosData>(r.get())) {
        d->FPos = 12;
        d->FOcrType = TOccurrenceType::octIndexFromEnd;
    } else if (auto* d = SerDataAs<TShiftData>(r.get())) {
        d->FValue = 5;
        d->FMoveToType = TMoveToOperation::mtoMoveToRight;
    } else if (auto* d = SerDataAs<TTextData>(r.get())) {
        // The duplicate-characters frame gets a set of separator characters, while the other plain
        // text frames get a word.
        d->FText = APartType == P::optRemoveDuplicateChars ? u"-_/"_s : u"neu"_s;
    }
    return r;
}

// One text frame under test: the part type and its class name without the namespace.
struct TFrameCase {
    TOperationPartType PartType;
    const char* FrameClass;
};

// Several part types share one frame class. The catalogue test adds the "quillon::" prefix before
// comparing.
const TFrameCase FrameCases[] = {
    {P::optReplaceOcs, "TFrameTextOcs"},
    {P::optRemoveOcs, "TFrameTextOcs"},
    {P::optMoveText, "TFrameSimpleTextOcs"},
    {P::optReplaceType, "TFrameTypeOcs"},
    {P::optRemoveType, "TFrameTypeOcs"},
    {P::optReplaceTextPartWord, "TFrameTextPartWord"},
    {P::optReplaceWithTextPartWord, "TFrameTextPartWord"},
    {P::optInsertTextPartWord, "TFrameTextPartWord"},
    {P::optMoveTextPartWord, "TFrameTextPartWord"},
    {P::optRemoveTextPartWord, "TFrameTextPartWord"},
    {P::optMoveToBeforeOrAfterText, "TFrameTextPartWord2"},
    {P::optInsertOnBeforeOrAfterText, "TFrameTextPartWord2Compl"},
    {P::optReplaceTextPartType, "TFrameTextPartType"},
    {P::optReplaceWithTextPartType, "TFrameTextPartType"},
    {P::optInsertTextPartType, "TFrameTextPartType"},
    {P::optMoveTextPartType, "TFrameTextPartType"},
    {P::optRemoveTextPartType, "TFrameTextPartType"},
    {P::optMoveToBeforeOrAfterType, "TFrameTextPartType2"},
    {P::optInsertOnBeforeOrAfterType, "TFrameTextPartType2Compl"},
    {P::optReplaceRelCharPos, "TFrameRelCharPos"},
    {P::optReplaceWithRelCharPos, "TFrameRelCharPos"},
    {P::optInsertRelCharPos, "TFrameRelCharPos"},
    {P::optMoveRelCharPos, "TFrameRelCharPos"},
    {P::optRemoveRelCharPos, "TFrameRelCharPos"},
    {P::optInsertOnBeforeOrAfterChars, "TFrameRelChars"},
    {P::optInsertOnPos, "TFrameSimplePos"},
    {P::optMoveToPos, "TFrameSimplePos"},
    {P::optMoveToLeftOrRight, "TFrameShiftPos"},
    {P::optReplaceWithText, "TFrameText"},
    {P::optInsertText, "TFrameText"},
    {P::optRemoveDuplicateChars, "TFrameLabeledEdit"},
    {P::optReplaceName, "TFrameLabel"},
    {P::optReplaceExtension, "TFrameLabel"},
};

// A parentless frame owned by the unique_ptr, or an empty pointer when the type has no text frame.
std::unique_ptr<TOpFrame> MakeFrame(TOperationPartType APartType) {
    return std::unique_ptr<TOpFrame>(CreateTextFrame(APartType, nullptr));
}

QString PartName(TOperationPartType APartType) {
    return EnumToName(APartType);
}

TEST(TextFrames, EachPartTypeGetsItsFrameClassAndOthersNone) {
    for (const TFrameCase& c : FrameCases) {
        auto frame = MakeFrame(c.PartType);
        ASSERT_TRUE(frame) << PartName(c.PartType).toStdString();
        EXPECT_EQ(QString::fromLatin1(frame->metaObject()->className()),
                  u"quillon::"_s + QLatin1StringView(c.FrameClass))
            << PartName(c.PartType).toStdString();
        EXPECT_EQ(frame->GetOpPartType(), c.PartType);
    }
    // These types either belong to other frame groups or have no frame, and each must give null.
    for (P other : {P::optUnKnown, P::optReplaceWithSequenceOrdered, P::optMultiReplace,
                    P::optMoveData, P::optRemoveSpaces, P::optChangeLineCount,
                    P::optInsertOnBeforeText, P::optReplaceNameOrExt})
        EXPECT_EQ(MakeFrame(other), nullptr) << PartName(other).toStdString();
}

// Load must give an exact round trip and emit no Changed while it fills the controls.
TEST(TextFrames, LoadThenSaveGivesAnEqualRecordAndSignalsNothing) {
    for (const TFrameCase& c : FrameCases) {
        SCOPED_TRACE(PartName(c.PartType).toStdString());
        auto frame = MakeFrame(c.PartType);
        QSignalSpy changed(frame.get(), &TOpFrame::Changed);
        const auto record = NonDefaultRecord(c.PartType);
        frame->Load(*record);
        EXPECT_EQ(RecordText(*Saved(*frame)), RecordText(*record));
        EXPECT_EQ(changed.count(), 0);
    }
}

// A fresh frame must already save the defaults, and Reset after a non-default load must return to
// them.
TEST(TextFrames, ResetGivesTheDesignerDefaults) {
    for (const TFrameCase& c : FrameCases) {
        SCOPED_TRACE(PartName(c.PartType).toStdString());
        auto frame = MakeFrame(c.PartType);
        EXPECT_EQ(RecordText(*Saved(*frame)), RecordText(*NewRecord(c.PartType))) << "new";
        frame->Load(*NonDefaultRecord(c.PartType));
        frame->Reset();
        EXPECT_EQ(RecordText(*Saved(*frame)), RecordText(*NewRecord(c.PartType))) << "reset";
    }
}

TEST(TextFrames, RecordOfAnotherClassIsIgnored) {
    for (const TFrameCase& c : FrameCases) {
        SCOPED_TRACE(PartName(c.PartType).toStdString());
        auto frame = MakeFrame(c.PartType);
        const auto record = NonDefaultRecord(c.PartType);
        frame->Load(*record);
        // TShiftData is no frame's record of this group but one: a foreign class for the rest.
        const P foreignType =
            c.PartType == P::optMoveToLeftOrRight ? P::optInsertOnPos : P::optMoveToLeftOrRight;
        // The foreign record is filled with non-default values, so an accidental write by Save
        // would show.
        auto foreign = NonDefaultRecord(foreignType);
        const QStringList foreignBefore = RecordText(*foreign);
        frame->Load(*foreign);
        EXPECT_EQ(RecordText(*Saved(*frame)), RecordText(*record));
        frame->Save(*foreign);
        // Saving into the foreign record leaves every one of its properties as it was.
        EXPECT_EQ(RecordText(*foreign), foreignBefore);
    }
}

// Picks the first entry of a choice button's menu that is not the current value, as a user
// does, and waits for the choice to arrive.
void ChooseOther(TChoiceButton* AButton) {
    // The menu is rebuilt before its actions are read, and the checked action marks the current
    // value.
    AButton->RebuildMenu();
    for (QAction* a : AButton->DropDownMenu()->actions())
        if (!a->isChecked()) {
            const int before = AButton->Value();
            a->trigger();
            // QTRY_VERIFY processes events while it waits, so a choice applied later in the event
            // loop is still seen.
            QTRY_VERIFY(AButton->Value() != before);
            return;
        }
    // Reached only when every action in the menu is checked.
    FAIL() << "no other choice";
}

// Every control the user can reach changes the record and signals the change once.
TEST(TextFrames, EveryShownControlChangesTheRecordAndSignals) {
    for (const TFrameCase& c : FrameCases) {
        SCOPED_TRACE(PartName(c.PartType).toStdString());
        auto frame = MakeFrame(c.PartType);
        QList<QWidget*> controls;
        // Collects the shown, focusable edits, spin boxes, check boxes and choice buttons.
        // isHidden is used because the frame is never shown.
        for (QWidget* w : frame->findChildren<QWidget*>())
            if (!w->isHidden() && w->focusPolicy() != Qt::NoFocus &&
                (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                 qobject_cast<QCheckBox*>(w) || qobject_cast<TChoiceButton*>(w)))
                controls << w;
        for (QWidget* w : controls) {
            SCOPED_TRACE(w->objectName().toStdString());
            // A control inside a spin box (its line edit) is the spin box's own business.
            if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
            // Each control from the designer defaults, where every one of them is shown.
            frame->Reset();
            const QStringList before = RecordText(*Saved(*frame));
            QSignalSpy changed(frame.get(), &TOpFrame::Changed);
            // Each kind of control gets one edit: another menu choice, its value plus 2, a click,
            // or typing "a".
            if (auto* b = qobject_cast<TChoiceButton*>(w))
                ChooseOther(b);
            else if (auto* s = qobject_cast<QSpinBox*>(w))
                s->setValue(s->value() + 2);
            else if (auto* k = qobject_cast<QCheckBox*>(w))
                k->click();
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                QTest::keyClick(e, Qt::Key_A);
            // Exactly one Changed per edit, and the saved record must differ from the defaults.
            EXPECT_EQ(changed.count(), 1);
            EXPECT_NE(RecordText(*Saved(*frame)), before);
        }
        // Only the two label frames may have no controls at all.
        if (c.PartType != P::optReplaceName && c.PartType != P::optReplaceExtension) {
            EXPECT_FALSE(controls.isEmpty());
        }
    }
}

// Looks up a child widget by name and reports a missing one by that name without stopping the
// test.
template <class W> W* Child(const QWidget& AParent, const char* AName) {
    W* w = AParent.findChild<W*>(QLatin1StringView(AName));
    EXPECT_TRUE(w) << AName;
    return w;
}

// The menu captions of a choice button, in menu order.
QStringList Shown(const TChoiceButton& AButton) {
    QStringList out;
    for (const text_frames::TChoice& c : AButton.Choices())
        out << c.MenuCaption;
    return out;
}

TEST(TextFrames, InclusiveRangesOnlyWhereTheActionKnowsThem) {
    // The two inclusive entries appear only for the actions that replace or remove. The move-to
    // and insert-at actions offer only before and after.
    const QStringList all{u"vor"_s, u"bis (einschließlich)"_s, u"ab (einschließlich)"_s, u"nach"_s};
    const QStringList beforeAfter{u"vor"_s, u"nach"_s};
    const std::pair<P, QStringList> cases[] = {{P::optReplaceTextPartWord, all},
                                               {P::optMoveToBeforeOrAfterText, beforeAfter},
                                               {P::optInsertOnBeforeOrAfterText, beforeAfter},
                                               {P::optRemoveTextPartType, all},
                                               {P::optMoveToBeforeOrAfterType, beforeAfter},
                                               {P::optInsertOnBeforeOrAfterType, beforeAfter}};
    for (const auto& [type, expected] : cases) {
        auto frame = MakeFrame(type);
        EXPECT_EQ(Shown(*Child<TChoiceButton>(*frame, "dbtnRelPos")), expected)
            << PartName(type).toStdString();
    }
    // The inclusive entries show short on the button.
    auto frame = MakeFrame(P::optReplaceTextPartWord);
    auto* pos = Child<TChoiceButton>(*frame, "dbtnRelPos");
    // An inclusive entry shows its short form on the button, and the accessible name puts the
    // field caption in front of it.
    pos->SetValue(TRelativePosition::repUntil);
    EXPECT_EQ(pos->text(), u"bis"_s);
    EXPECT_EQ(pos->accessibleName(), u"Bereich: bis"_s);
}

TEST(TextFrames, FullOccurrenceAllHidesSideAndNumber) {
    auto frame = MakeFrame(P::optReplaceOcs);
    auto* mode = Child<TChoiceButton>(*frame, "dbtnOcrMode");
    auto* side = Child<TChoiceButton>(*frame, "dbtnOcrSide");
    auto* index = Child<QSpinBox>(*frame, "speOcrIndex");
    EXPECT_EQ(mode->text(), u"Nummer:"_s);
    // The side is set to from-the-end first, so the test can see that it is kept while "all" is
    // chosen.
    side->SetValue(TOccurrenceType::octIndexFromEnd);
    // The first unchecked mode is "all", which hides the side and the number and saves octAll.
    ChooseOther(mode);
    EXPECT_EQ(mode->text(), u"alle"_s);
    EXPECT_TRUE(side->isHidden());
    EXPECT_TRUE(index->isHidden());
    EXPECT_EQ(SerDataAs<TTextOcsData>(Saved(*frame).get())->FOcrType, TOccurrenceType::octAll);
    // Back to a number: the side chosen before is still there.
    ChooseOther(mode);
    EXPECT_FALSE(side->isHidden());
    EXPECT_EQ(SerDataAs<TTextOcsData>(Saved(*frame).get())->FOcrType,
              TOccurrenceType::octIndexFromEnd);
    // Loading "all" hides them too.
    TTextOcsData all;
    all.FOcrType = TOccurrenceType::octAll;
    // Loading octAll goes through the same path as choosing it, so the side hides.
    frame->Load(all);
    EXPECT_TRUE(side->isHidden());
    // The simple occurrence has no "all".
    auto simple = MakeFrame(P::optMoveText);
    // The simple occurrence frame has no mode button, only the two sides.
    EXPECT_EQ(simple->findChild<TChoiceButton*>(u"dbtnOcrMode"_s), nullptr);
    EXPECT_EQ(Shown(*Child<TChoiceButton>(*simple, "dbtnOcrSide")),
              (QStringList{u"von links"_s, u"von rechts"_s}));
}

TEST(TextFrames, OccurrenceCaptionIsPositionOnlyForInsertBeforeOrAfterType) {
    for (const auto& [type, caption] : {std::pair{P::optInsertOnBeforeOrAfterType, u"Position:"_s},
                                        std::pair{P::optInsertOnBeforeOrAfterText, u"Vorkommen:"_s},
                                        std::pair{P::optReplaceOcs, u"Vorkommen:"_s}}) {
        auto frame = MakeFrame(type);
        EXPECT_EQ(Child<QLabel>(*frame, "lblOcr")->text(), caption) << PartName(type).toStdString();
    }
}

// The first and last X characters fix the start side; only the range shows the sides.
TEST(TextFrames, RelCharPosStartSideFollowsTheRange) {
    struct TCase {
        TRelativePosition Pos;
        TOccurrenceType SideShown;
        TOccurrenceType StartSaved;
        bool RangeShown;
    };
    // With "until" the saved start counts from the start whatever side is shown, and with "from"
    // it counts from the end. Only "between" saves the side shown and shows the range controls.
    const TCase cases[] = {{TRelativePosition::repUntil, TOccurrenceType::octIndexFromEnd,
                            TOccurrenceType::octIndexFromStart, false},
                           {TRelativePosition::repFrom, TOccurrenceType::octIndexFromStart,
                            TOccurrenceType::octIndexFromEnd, false},
                           {TRelativePosition::repBetween, TOccurrenceType::octIndexFromEnd,
                            TOccurrenceType::octIndexFromEnd, true},
                           {TRelativePosition::repBetween, TOccurrenceType::octIndexFromStart,
                            TOccurrenceType::octIndexFromStart, true}};
    for (const TCase& c : cases) {
        auto frame = MakeFrame(P::optRemoveRelCharPos);
        Child<TChoiceButton>(*frame, "dbtnStartSide")->SetValue(c.SideShown);
        auto* pos = Child<TChoiceButton>(*frame, "dbtnRelPos");
        // Triggers the menu action whose data holds the wanted position, unless that position is
        // already set.
        if (pos->Value() != static_cast<int>(c.Pos)) {
            pos->RebuildMenu();
            for (QAction* a : pos->DropDownMenu()->actions())
                if (a->data().toInt() == static_cast<int>(c.Pos))
                    a->trigger();
            QTRY_COMPARE(pos->Value(), static_cast<int>(c.Pos));
        }
        const auto saved = Saved(*frame);
        EXPECT_EQ(SerDataAs<TRelCharPosData>(saved.get())->FStartOcrType, c.StartSaved);
        EXPECT_EQ(SerDataAs<TRelCharPosData>(saved.get())->FRelativePos, c.Pos);
        // The start side, end position, end side and end label show only for a range, and the
        // plain characters label shows otherwise.
        for (const char* name : {"dbtnStartSide", "speEndPos", "dbtnEndSide", "lblEndPos"})
            EXPECT_EQ(!Child<QWidget>(*frame, name)->isHidden(), c.RangeShown) << name;
        EXPECT_EQ(!Child<QWidget>(*frame, "lblChars")->isHidden(), !c.RangeShown);
    }
}

TEST(TextFrames, TextBoxesRefuseFileNameCharactersExceptTheCharactersToCollapse) {
    for (const auto& [type, name, refuses] :
         {std::tuple{P::optInsertText, "edtText", true},
          std::tuple{P::optReplaceOcs, "edtText", true},
          std::tuple{P::optReplaceTextPartWord, "edtSearchWord", true},
          std::tuple{P::optRemoveDuplicateChars, "edtChars", false}}) {
        auto frame = MakeFrame(type);
        auto* edit = Child<QLineEdit>(*frame, name);
        // Typing "a:b?" keeps only the letters in a box that refuses ":" and "?". The
        // duplicate-characters box keeps all four characters.
        QTest::keyClicks(edit, u"a:b?"_s);
        EXPECT_EQ(edit->text(), refuses ? u"ab"_s : u"a:b?"_s) << PartName(type).toStdString();
    }
}

TEST(TextFrames, LabelFrameSaysWhatIsReplaced) {
    EXPECT_EQ(Child<QLabel>(*MakeFrame(P::optReplaceName), "lblInfo")->text(),
              u"der gesamte Name wird ersetzt"_s);
    EXPECT_EQ(Child<QLabel>(*MakeFrame(P::optReplaceExtension), "lblInfo")->text(),
              u"die Dateiendung wird ersetzt"_s);
}

// Tab walks every control in reading order; each has an accessible name.
TEST(TextFrames, KeyboardReachesEveryControlInOrderAndEachHasAName) {
    // The expected order of Tab stops for each part type. A spin box counts under its own name.
    const std::pair<P, QStringList> cases[] = {
        {P::optReplaceOcs,
         {u"edtText"_s, u"chkCaseSensitive"_s, u"dbtnOcrMode"_s, u"speOcrIndex"_s,
          u"dbtnOcrSide"_s}},
        {P::optMoveTextPartWord,
         {u"dbtnRelPos"_s, u"edtSearchWord"_s, u"chkCaseSensitive"_s, u"dbtnOcrSide"_s,
          u"speOcrIndex"_s}},
        {P::optInsertOnBeforeOrAfterType,
         {u"dbtnRelPos"_s, u"dbtnCharType"_s, u"dbtnOcrMode"_s, u"speOcrIndex"_s,
          u"dbtnOcrSide"_s}},
        {P::optReplaceRelCharPos, {u"dbtnRelPos"_s, u"speStartPos"_s}},
        {P::optInsertOnBeforeOrAfterChars, {u"edtChars"_s, u"dbtnRelPos"_s}},
        {P::optMoveToLeftOrRight, {u"dbtnDirection"_s, u"speValue"_s}},
        {P::optMoveToPos, {u"spePos"_s, u"dbtnPosSide"_s}},
        {P::optReplaceType,
         {u"dbtnCharType"_s, u"dbtnOcrMode"_s, u"speOcrIndex"_s, u"dbtnOcrSide"_s}},
    };
    for (const auto& [type, order] : cases) {
        SCOPED_TRACE(PartName(type).toStdString());
        auto frame = MakeFrame(type);
        frame->show();
        frame->activateWindow();
        // The window must be active for focus and Tab keys to reach the frame.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        QWidget* first = frame->findChild<QWidget*>(order.first());
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        QStringList visited;
        for (int i = 0; i < order.size(); ++i) {
            QWidget* w = QApplication::focusWidget();
            // A spin box's line edit has the focus for its box.
            if (w && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                w = w->parentWidget();
            visited << (w ? w->objectName() : QString());
            // Every Tab stop must also carry an accessible name.
            EXPECT_FALSE(w && w->accessibleName().isEmpty()) << visited.last().toStdString();
            // The key goes to the widget that actually has focus, which is the inner edit when a
            // spin box has focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(visited, order);
    }
}

// A choice is made with the keyboard alone: Space opens the menu, arrows and Enter choose.
TEST(TextFrames, ChoiceButtonIsWorkedWithTheKeyboard) {
    auto frame = MakeFrame(P::optMoveToLeftOrRight);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    auto* direction = Child<TChoiceButton>(*frame, "dbtnDirection");
    direction->setFocus();
    QSignalSpy changed(frame.get(), &TOpFrame::Changed);
    // This timer is queued before the Space press and runs while the menu is open, so it can send
    // arrow keys and Return to the popup.
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_TRUE(popup);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QTest::keyClick(direction, Qt::Key_Space);
    // QTRY_COMPARE waits until the choice made in the popup emits its single Changed.
    QTRY_COMPARE(changed.count(), 1);
    EXPECT_EQ(SerDataAs<TShiftData>(Saved(*frame).get())->FMoveToType,
              TMoveToOperation::mtoMoveToRight);
    EXPECT_EQ(direction->text(), u"nach rechts"_s);
}

// The languages.xml in the resource folder that the QUILLON_SOURCE_RESOURCE_DIR compile definition
// names.
QString LanguageFile() {
    return QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/languages.xml"_s;
}

TEST(TextFrames, EveryTextHasEnglish) {
    TLanguageManager lm;
    ASSERT_TRUE(lm.Load(LanguageFile()));
    // Every German text the frames use must have a non-empty English entry.
    for (const QString& german : text_frames::AllTexts()) {
        QString english;
        EXPECT_TRUE(lm.TryGetText(TLanguageType::lngEn, german, english) && !english.isEmpty())
            << german.toStdString();
    }
}

// The walk of the language switch puts the recorded caption back into a choice button; the
// button then shows the value it holds, in the new language.
TEST(TextFrames, LanguageSwitchShowsTheHeldValueTranslated) {
    ASSERT_TRUE(LanguageManager().Load(LanguageFile()));
    // Switches back to German when the test ends, even after a failed ASSERT, so later tests see
    // German captions.
    struct GermanAgain {
        ~GermanAgain() { ApplyLanguage(TLanguageType::lngDe); }
    } german;
    QWidget window;
    window.setObjectName(u"TestWindow"_s);
    TOpFrame* frame = CreateTextFrame(P::optInsertOnPos, &window);
    frame->setObjectName(u"FrameInsertOnPos"_s);
    // Records the control names and adds the properties that the language switch walks over.
    ReadControlNames(frame);
    AddControlProperties(frame);
    TSimplePosData record;
    record.FOcrType = TOccurrenceType::octIndexFromEnd;
    frame->Load(record);
    ApplyLanguage(TLanguageType::lngEn);
    auto* side = Child<TChoiceButton>(*frame, "dbtnPosSide");
    EXPECT_EQ(side->text(), u"from the right"_s);
    // The action editor puts the recorded captions back once more (its frames' update) after
    // the button had its turn: the button still ends on the value it holds.
    UpdateControlProperties(frame);
    // QTRY_COMPARE waits for any caption update still pending in the event loop before checking.
    QTRY_COMPARE(side->text(), u"from the right"_s);
    EXPECT_EQ(side->accessibleName(), u"Position: from the right"_s);
    EXPECT_EQ(Child<QLabel>(*frame, "lblPos")->text(), u"Position:"_s);
    side->RebuildMenu();
    // The rebuilt menu lists its choices in English too.
    EXPECT_EQ(side->DropDownMenu()->actions().first()->text(), u"from the left"_s);
    ApplyLanguage(TLanguageType::lngDe);
    EXPECT_EQ(side->text(), u"von rechts"_s);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Not a check: with QUILLON_FRAME_SHOTS set to a folder, renders each frame to a PNG there so
// that a person can look at it.
TEST(TextFrames, RenderForViewing) {
    // The test is skipped unless the variable names a folder. Each picture is named after its part
    // type.
    const QString dir = qEnvironmentVariable("QUILLON_FRAME_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "QUILLON_FRAME_SHOTS not set";
    for (const TFrameCase& c : FrameCases) {
        auto frame = MakeFrame(c.PartType);
        frame->Load(*NonDefaultRecord(c.PartType));
        // Every frame is rendered at 420 by 160 pixels with non-default values loaded.
        frame->resize(420, 160);
        frame->show();
        frame->grab().save(dir + u'/' + PartName(c.PartType) + u".png"_s);
    }
}

} // namespace
} // namespace quillon
