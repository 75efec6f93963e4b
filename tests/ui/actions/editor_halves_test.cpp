/*
 * Tests how the editor fills its two halves from the selected action. It covers loading records
 * into frames, choosing a part type, resetting to stored or designer defaults, and saving defaults
 * across runs. It also checks that edits mark the preview as out of date, that some kinds use a
 * fixed layout, and that the halves are retranslated. A last test checks TFrames on its own: frame
 * naming, caching and the change handle it gives the engine.
 */
#include "editor_fixture.h"

#include "core/operations/operation_types.h"
#include "persistence/persistence_files.h"
#include "translation/language_manager.h"
#include "ui/actions/frames_manager.h"
#include "ui/translation/widget_translation.h"

#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QTest>
#include <QToolButton>

namespace quillon::test {

namespace {

using OT = TOperationType;
using PT = TOperationPartType;
using H = TFormOpActionList::THalf;

} // namespace

TEST_F(EditorTest, ShowingAnActionLoadsItsRecordsIntoTheHalves) {
    Editor->AddAction(OT::otReplace);
    Editor->AddAction(OT::otReplace);
    // The records are set directly, without the frames, so the values can reach the boxes only
    // through the load in SelectAction.
    SerDataAs<TTextOcsData>(Action(0).FrameLeft())->FText = QStringLiteral("a");
    SerDataAs<TTextData>(Action(0).FrameRight())->FText = QStringLiteral("b");
    Editor->SelectAction(0);
    EXPECT_EQ(Shown(H::hLeft)->Edit->text(), QStringLiteral("a"));
    EXPECT_EQ(Shown(H::hRight)->Edit->text(), QStringLiteral("b"));
    EXPECT_EQ(Find<QLabel>("lblLeftDescr")->text(), QStringLiteral("Was soll ersetzt werden?"));
    EXPECT_EQ(Find<QLabel>("lblRightDescr")->text(), QStringLiteral("Womit soll ersetzt werden?"));
    EXPECT_EQ(Find<QToolButton>("dbtnLeftType")->text(), QStringLiteral("Ersetze"));
    EXPECT_EQ(Find<QLabel>("lblLeftType")->text(), QStringLiteral("einen Text"));
    // The frame carries the name that TFrames::FrameName gives its part type.
    EXPECT_EQ(Editor->ShownFrame(H::hLeft)->objectName(), QStringLiteral("FrameReplaceOcs"));

    // The frame of a part type is made once and shows whichever action is selected.
    TOpFrame* first = Editor->ShownFrame(H::hLeft);
    Editor->SelectAction(1);
    EXPECT_EQ(Editor->ShownFrame(H::hLeft), first);
    // Action 1's left record was never edited, so the shared frame now shows its empty text.
    EXPECT_EQ(Shown(H::hLeft)->Edit->text(), QString());
    // One frame per part type in use: the left and the right half of a replace action.
    EXPECT_EQ(Editor->Frames().Count(), 2);

    // Only the selected action's frames are connected: typing changes that action alone.
    Shown(H::hLeft)->Edit->setText(QStringLiteral("x"));
    EXPECT_EQ(LeftText(1), QStringLiteral("x"));
    EXPECT_EQ(LeftText(0), QStringLiteral("a"));
}

TEST_F(EditorTest, ChoosingAPartTypeGivesTheHalfAFreshRecordAndItsFrame) {
    Editor->AddAction(OT::otReplace);
    const QList<TDropDownEntry> menu = Editor->PartTypeEntries(H::hLeft);
    // A replace action's left half offers five entries; entry 2 is a submenu of three.
    ASSERT_EQ(menu.size(), 5);
    EXPECT_EQ(menu[0].Caption, QStringLiteral("einen Text"));
    EXPECT_EQ(menu[0].Id, int(PT::optReplaceOcs));
    ASSERT_EQ(menu[2].SubEntries.size(), 3);
    EXPECT_EQ(menu[2].SubEntries[1].Id, int(PT::optReplaceTextPartWord));

    Editor->ChoosePartType(H::hLeft, PT::optReplaceName);
    EXPECT_EQ(Action(0).FrameLeft()->FOpPartType, PT::optReplaceName);
    EXPECT_EQ(Find<QLabel>("lblLeftType")->text(), QStringLiteral("den gesamten Namen"));
    // No frame class for that part type here: the half shows none and the action still works.
    EXPECT_EQ(Editor->ShownFrame(H::hLeft), nullptr);
    EXPECT_EQ(List->OpFrameLeft(), nullptr);

    Editor->ChoosePartType(H::hLeft, PT::optReplaceOcs);
    ASSERT_NE(Shown(H::hLeft), nullptr);
    // The fresh record takes its class default, an empty text, not the frame's "designer".
    EXPECT_EQ(Shown(H::hLeft)->Edit->text(), QString()); // the record's class default
    EXPECT_EQ(Action(0).FrameLeft()->FOpPartType, PT::optReplaceOcs);

    // The menu button chooses through the same path (its click arrives queued).
    auto* button = Find<TDropDownButton>("dbtnLeftType");
    // The menu is rebuilt by hand so its actions exist before one is looked up by its part-type
    // id.
    button->RebuildMenu();
    QAction* nameEntry = nullptr;
    for (QAction* a : button->DropDownMenu()->actions())
        if (a->data().toInt() == int(PT::optReplaceExtension))
            nameEntry = a;
    ASSERT_NE(nameEntry, nullptr);
    nameEntry->trigger();
    // QTRY_COMPARE runs the event loop until the queued choice arrives or the wait times out.
    QTRY_COMPARE(Action(0).FrameLeft()->FOpPartType, PT::optReplaceExtension);
}

TEST_F(EditorTest, ResetShowsStoredDefaultsAndRightClickTheDesignerDefaults) {
    Editor->AddAction(OT::otReplace);
    Shown(H::hLeft)->Edit->setText(QStringLiteral("stored"));
    // Saving stores the current left record as the default for its part type.
    Find<QToolButton>("btnSaveLeftFrame")->click();
    Shown(H::hLeft)->Edit->setText(QStringLiteral("custom"));
    ASSERT_EQ(LeftText(0), QStringLiteral("custom"));

    auto* reset = Find<QToolButton>("btnResetLeftFrame");
    // A left click resets the frame to the stored default and writes it into the action.
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(Shown(H::hLeft)->Edit->text(), QStringLiteral("stored"));
    EXPECT_EQ(LeftText(0), QStringLiteral("stored"));

    QTest::mouseClick(reset, Qt::RightButton);
    EXPECT_EQ(Shown(H::hLeft)->Edit->text(), QStringLiteral("designer"));
    EXPECT_EQ(LeftText(0), QStringLiteral("designer")); // taken over at once

    // Shift+Space on the button is the keyboard's right click.
    Shown(H::hLeft)->Edit->setText(QStringLiteral("custom"));
    QTest::keyClick(reset, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(LeftText(0), QStringLiteral("designer"));
    // The stored default itself is untouched by a right-click reset.
    EXPECT_EQ(SerDataAs<TTextOcsData>(Defaults.GetStoredDefault(PT::optReplaceOcs))->FText,
              QStringLiteral("stored"));
}

TEST_F(EditorTest, ASavedDefaultIsUsedByNewActionsAndSurvivesTheFile) {
    Editor->AddAction(OT::otReplace);
    Shown(H::hRight)->Edit->setText(QStringLiteral("saved"));
    Find<QToolButton>("btnSaveRightFrame")->click();

    // The new action's right half is created from the saved default and shown in the frame.
    Editor->AddAction(OT::otReplace);
    EXPECT_EQ(SerDataAs<TTextData>(Action(1).FrameRight())->FText, QStringLiteral("saved"));
    EXPECT_EQ(Shown(H::hRight)->Edit->text(), QStringLiteral("saved"));
    // Another kind's half with the same frame class is not affected.
    Editor->AddAction(OT::otInsert);
    // Defaults are kept per part type, and an insert action's right half has a different one.
    EXPECT_EQ(SerDataAs<TTextData>(Action(2).FrameRight())->FText, QString());

    // "DefaultValues.dat" carries it into the next run.
    TDefaultSerValues next;
    // The new store, list and editor share nothing with the first ones, so the value can come only
    // from the file.
    TOpActionList nextList(next, Criteria);
    TFormOpActionList nextEditor;
    nextEditor.Attach(nextList, next, PreviewObj.get(), Handler.get());
    nextEditor.LoadDefaultValues();
    nextEditor.AddAction(OT::otReplace);
    EXPECT_EQ(SerDataAs<TTextData>(nextList.SerInfoList()[0].FrameRight())->FText,
              QStringLiteral("saved"));
}

TEST_F(EditorTest, AnUnreadableDefaultsFileLeavesBuiltInDefaultsAndSaysSoOnce) {
    QSaveFile out(GetDefaultValuesFileName());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // One complete entry is followed by an element that breaks off.
    out.write("<Items><Info><Version>2</Version></Info><optReplaceWithText><Frame><TTextData>"
              "<OpPartType>optReplaceWithText</OpPartType><Text>half</Text></TTextData></Frame>"
              "</optReplaceWithText><optInsertText><Fra");
    ASSERT_TRUE(out.commit());
    Editor->LoadDefaultValues();
    EXPECT_EQ(Hints.size(), 1);
    // Nothing from the file is kept, not even the complete entry before the break.
    EXPECT_EQ(Defaults.GetStoredDefault(PT::optReplaceWithText), nullptr);
    Editor->AddAction(OT::otReplace);
    EXPECT_EQ(SerDataAs<TTextData>(Action(0).FrameRight())->FText, QString());
}

TEST_F(EditorTest, FrameChangesSaveTheActionAndAskForAPreview) {
    Editor->AddAction(OT::otReplace);
    // Starting and then finishing the preview clears its update flag, so a later true can come
    // only from the edit.
    States.CalculatePreview().MarkAsStarted();
    States.CalculatePreview().MarkAsExecuted();
    ASSERT_FALSE(States.CalculatePreview().NeedsUpdate());
    Shown(H::hLeft)->Edit->setText(QStringLiteral("foo"));
    EXPECT_EQ(LeftText(0), QStringLiteral("foo"));
    EXPECT_TRUE(States.CalculatePreview().NeedsUpdate());
}

TEST_F(EditorTest, FixedLeftHalvesHideTheirChoiceAndLayOutAtFixedWidth) {
    struct TCase {
        OT Kind;
        bool Choice, Right;
    } cases[] = {
        {OT::otReplace, true, true},    {OT::otRemove, true, false},
        {OT::otNotation, false, true},  {OT::otMultiReplace, false, false},
        {OT::otMoveData, false, false},
    };
    Editor->resize(1652, 300); // W = 1600: list 352, halves 624 each
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        Editor->AddAction(c.Kind);
        EXPECT_EQ(Find<QWidget>("dbtnLeftType")->isVisibleTo(Editor.get()), c.Choice);
        EXPECT_EQ(Editor->HalfPanel(H::hRight)->isVisibleTo(Editor.get()), c.Right);
        // Multi-replace and move-data give their left half a fixed width of 550 instead of the
        // normal half width.
        const bool fixed = c.Kind == OT::otMultiReplace || c.Kind == OT::otMoveData;
        EXPECT_EQ(Editor->HalfPanel(H::hLeft)->width(), fixed ? 550 : 624);
        // The widths add up: four 13-pixel gaps plus the 352-wide list and two 624-wide halves
        // make 1652.
        EXPECT_EQ(Editor->HalfPanel(H::hLeft)->x(), 13 + 352 + 13);
    }
}

TEST_F(EditorTest, TheLanguageSwitchRetranslatesTheHalvesWithLowerCaseCaptions) {
    TLanguageManager& lm = LanguageManager();
    // The texts come from the languages.xml in the program folder.
    ASSERT_TRUE(lm.Load(GetProgramFolder() + QStringLiteral("languages.xml")));
    RegisterOperationTypeTexts();
    Editor->AddAction(OT::otReplace);
    Editor->show();
    ApplyLanguage(TLanguageType::lngEn);
    EXPECT_EQ(Find<QLabel>("lblLeftDescr")->text(), QStringLiteral("What should be replaced?"));
    const QString caption = Find<QLabel>("lblLeftType")->text();
    EXPECT_FALSE(caption.isEmpty());
    // Part-type captions are shown in lower case in either language.
    EXPECT_EQ(caption, caption.toLower());
    EXPECT_NE(caption, QStringLiteral("einen Text"));
    for (const TDropDownEntry& e : Editor->PartTypeEntries(H::hLeft))
        EXPECT_EQ(e.Caption, e.Caption.toLower());
    // Compared through the manager, since the English caption comes from the loaded file.
    EXPECT_EQ(Find<QLabel>("lblAclDescr")->text(),
              lm.Translate(QStringLiteral("Neue Aktionsliste")));
    ApplyLanguage(TLanguageType::lngDe);
    EXPECT_EQ(Find<QLabel>("lblLeftType")->text(), QStringLiteral("einen Text"));
    EXPECT_EQ(Find<QLabel>("lblAclDescr")->text(), QStringLiteral("Neue Aktionsliste"));
}

TEST(FramesManager, NamesFramesByPartTypeAndCachesThem) {
    EXPECT_EQ(TFrames::FrameName(PT::optReplaceOcs), QStringLiteral("FrameReplaceOcs"));
    EXPECT_EQ(TFrames::FrameName(PT::optInsertOnPos), QStringLiteral("FrameInsertOnPos"));
    int made = 0;
    TFrames frames([&](PT type, QWidget* parent) -> TOpFrame* {
        ++made;
        return CreateTestFrame(type, parent);
    });
    QWidget host;
    TOpFrame* f = frames.GetFrame(PT::optReplaceOcs, &host);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->parentWidget(), &host);
    EXPECT_EQ(frames.GetFrame(PT::optReplaceOcs, &host), f);
    EXPECT_EQ(frames.GetFrame(PT::optReplaceName, &host), nullptr);
    // The factory ran twice: once for optReplaceOcs, whose frame is then cached, and once for
    // optReplaceName, which gave null.
    EXPECT_EQ(made, 2);

    // The engine's handle forwards and reports changes until it is detached.
    TOpFrameRef* ref = frames.FrameRef(f);
    ASSERT_NE(ref, nullptr);
    int changes = 0;
    ref->SetOnChange([&](IAmOpFrame&) { ++changes; });
    static_cast<TTextTestFrame*>(f)->Edit->setText(QStringLiteral("x"));
    TTextOcsData data;
    ref->Save(data);
    EXPECT_EQ(data.FText, QStringLiteral("x"));
    EXPECT_EQ(data.FOpPartType, PT::optReplaceOcs);
    // An empty handler detaches the handle, so the second edit is not counted.
    ref->SetOnChange({});
    static_cast<TTextTestFrame*>(f)->Edit->setText(QStringLiteral("y"));
    EXPECT_EQ(changes, 1);
}

} // namespace quillon::test
