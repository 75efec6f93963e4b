/*
 * Checks the value frames that CreateValueFrame builds for each value part type. The tests cover
 * which frame class each part type gets, a lossless load and save of a filled record, the defaults
 * that Reset shows, and keyboard reachability and accessible names. They also test the parsing
 * quirks of single frames, the English captions, and whether saved data renders through the
 * engine's formatting functions. The ValueFramesTest fixture parents every frame to one Host
 * widget. Its TearDown resets value_frames::Services, so a test that replaces the file dialog hook
 * does not leak it into the next test. The global LanguageManager is shared, and tests that switch
 * it set German again before they end.
 */
#include "core/operations/ser_data.h"
#include "core/operations/special_values.h"
#include "core/text/random_chars.h"
#include "metadata/date_parts.h"
#include "metadata/file_size.h"
#include "support/test_support.h"
#include "translation/language_manager.h"
#include "ui/actions/frames/frame_groups.h"
#include "ui/actions/frames/part_rows_frames.h"
#include "ui/actions/frames/value_frame_common.h"
#include "ui/actions/op_frame.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/file_name_edit.h"
#include "ui/widgets/part_rows.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;
using PT = TOperationPartType;

namespace {

// Every property of a record as stored text: two records are equal when these are.
QStringList RecordTexts(const TSerData& ARecord) {
    QStringList texts;
    // The list keeps the order of Properties(), so a failed comparison names the first property
    // that differs.
    for (const TSerProperty* p : ARecord.Properties())
        texts << QString(p->Name()) + u'=' + p->GetText(ARecord);
    return texts;
}

// FOpPartType is set by hand because a frame's Save stamps its part type into the record, as the
// creation date test checks, and the expected record must carry it too.
std::unique_ptr<TSerData> NewRecord(PT APartType) {
    auto r = CreateSerData(APartType);
    r->FOpPartType = APartType;
    return r;
}

// One catalogue row per frame under test. ClassName is the namespace-qualified name that moc
// stores, as metaObject()->className() returns it.
struct TFrameCase {
    PT PartType;
    const char* ClassName;
    // Puts values other than the defaults into a record of the part type's class.
    std::function<void(TSerData&)> Fill;
};

// Lets each case be written against its concrete record class; the returned function casts the
// generic record with SerDataAs<C> before filling it.
template <class C> std::function<void(TSerData&)> FillAs(std::function<void(C&)> AFill) {
    return [AFill](TSerData& r) {
        AFill(*SerDataAs<C>(&r));
    };
}

// Built once, on the first call, and shared by several tests. Several part types map to the same
// frame class: two to TFrameSequence, four to TFrameDate and two to TFrameChkNameExtension.
const std::vector<TFrameCase>& FrameCases() {
    static const std::vector<TFrameCase> cases = {
        {PT::optReplaceWithSequenceOrdered, "quillon::TFrameSequence",
         FillAs<TSequenceData>([](TSequenceData& r) {
             // The values differ from the class defaults, so a frame that drops a field fails the
             // round trip.
             r.FIncrement = 3;
             r.FRestartFlags.Include(TSequenceRestartFlag::srFolder);
             r.FStartValue = u"a07"_s;
             r.FPrefix = u"("_s;
             r.FSuffix = u")"_s;
         })},
        {PT::optInsertSequenceRandom, "quillon::TFrameSequence",
         FillAs<TSequenceData>([](TSequenceData& r) {
             r.FRestartFlags.Include(TSequenceRestartFlag::srFileType);
             r.FSequenceType = TSequenceType::sqtRandom;
         })},
        {PT::optReplaceWithMetaDataExifDate, "quillon::TFrameDate",
         FillAs<TMetaData>([](TMetaData& r) { r.FData = u"dplYear:-:dpsMonth:dplsUnknown:_:"_s; })},
        {PT::optInsertPropertyCreationDate, "quillon::TFrameDate",
         FillAs<TPropertyData>([](TPropertyData& r) { r.FData = u"dplDay:.:dplNameOfMonth:"_s; })},
        {PT::optReplaceWithPropertyLastChangeDate, "quillon::TFrameDate",
         FillAs<TPropertyData>([](TPropertyData& r) {
             r.FDataType = TPropertyType::prtLastChangeDate;
             // A single date part with no suffix after it; each part in a tag string is ended by a
             // colon.
             r.FData = u"dpsNameOfDay:"_s;
         })},
        {PT::optInsertOtherDataTodaysDate, "quillon::TFrameDate",
         FillAs<TOtherData>([](TOtherData& r) {
             r.FDataType = TOtherDataType::odtTodaysDate;
             // Here the literal "h" is the suffix that follows the hour part.
             r.FData = u"dplHour:h:dplMinute:"_s;
         })},
        {PT::optReplaceWithMetaDataExif, "quillon::TFrameExifExtended",
         FillAs<TMetaData>([](TMetaData& r) {
             r.FDataType = TMetaDataType::mdtExif;
             r.FData = u"epCameraMake: :epCameraModel:epFlashFired:"_s;
         })},
        {PT::optInsertMetaDataImage, "quillon::TFrameImageInfo",
         FillAs<TMetaData>([](TMetaData& r) {
             r.FDataType = TMetaDataType::mdtImage;
             r.FData = u"ipWidth:x:ipHeight:"_s;
         })},
        {PT::optReplaceWithMetaDataAudio, "quillon::TFrameAudioInfo",
         FillAs<TMetaData>([](TMetaData& r) {
             r.FDataType = TMetaDataType::mdtAudio;
             r.FData = u"aipTrack: - :aipArtist:aipNone:!:"_s;
         })},
        {PT::optInsertMetaDataIptc, "quillon::TFrameIptc", FillAs<TMetaData>([](TMetaData& r) {
             r.FDataType = TMetaDataType::mdtIptc;
             // The IPTC date is no menu entry but still a part.
             r.FData = u"iptCity:, :iptCountryName:iptDateCreated:"_s;
         })},
        {PT::optReplaceWithPropertyParentFolder, "quillon::TFrameParentFolder",
         FillAs<TPropertyData>([](TPropertyData& r) {
             r.FDataType = TPropertyType::prtParentFolder;
             r.FPrefix = u"in "_s;
             // Parent folder data is "suffix:level": a "-" after the folder name, three levels up.
             r.FData = u"-:3"_s;
         })},
        {PT::optInsertPropertyFileSize, "quillon::TFrameFileSize",
         FillAs<TPropertyData>([](TPropertyData& r) {
             r.FDataType = TPropertyType::prtFileSize;
             r.FPrefix = u"["_s;
             // File size data has four fields: unit id, suffix text, decimal separator id and
             // number of decimals.
             r.FData = u"suMegaByte: MiB:dstPoint:3"_s;
         })},
        {PT::optReplaceWithOtherDataNameList, "quillon::TFrameNameList",
         FillAs<TOtherData>([](TOtherData& r) {
             r.FPrefix = u"p"_s;
             r.FSuffix = u"s"_s;
             // The empty middle entry has to come back out of the frame unchanged for the round
             // trip to pass.
             r.FData = EncodeNameList({u"Anna"_s, {}, u"Otto"_s});
         })},
        {PT::optInsertOtherDataRandomChars, "quillon::TFrameRandomChars",
         FillAs<TOtherData>([](TOtherData& r) {
             r.FDataType = TOtherDataType::odtRandomChars;
             r.FPrefix = u"-"_s;
             r.FSuffix = u"_"_s;
             // Random chars data is "flags:min:max:": upper case only, with a length of 3 to 240.
             r.FData = u"rctUpper:3:240:"_s;
         })},
        {PT::optRemoveNameExt, "quillon::TFrameChkNameExtension",
         FillAs<TNameExtData>([](TNameExtData& r) {
             r.FNameChecked = false;
             r.FExtChecked = true;
         })},
        {PT::optChangeNotationOfNameExt, "quillon::TFrameChkNameExtension",
         FillAs<TNameExtData>([](TNameExtData& r) { r.FExtChecked = true; })},
    };
    return cases;
}

// The frames are children of Host and die with it at the end of each test. Host itself is shown
// only by tests that need keyboard focus.
class ValueFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host.resize(520, 420);
        new QVBoxLayout(&Host);
    }
    // Restores the default services, such as OpenFileName, that a test may have replaced.
    void TearDown() override { value_frames::ResetServices(); }
    // Returns null for part types outside this group without touching the layout. show() makes the
    // frame visible to isVisibleTo and to focus.
    TOpFrame* Make(PT APartType) {
        TOpFrame* f = CreateValueFrame(APartType, &Host);
        if (f) {
            Host.layout()->addWidget(f);
            f->show();
        }
        return f;
    }
    // Saves into a fresh record of the frame's own part type, so the result can be compared with a
    // record built by NewRecord.
    QStringList SavedTexts(const TOpFrame& AFrame) {
        auto r = CreateSerData(AFrame.GetOpPartType());
        AFrame.Save(*r);
        return RecordTexts(*r);
    }
    QWidget Host;
};

} // namespace

TEST_F(ValueFramesTest, CatalogueGivesTheFrameClassOfEachPartType) {
    for (const TFrameCase& c : FrameCases()) {
        // Labels any failure inside the loop with the part type's name.
        SCOPED_TRACE(EnumToName(c.PartType).toStdString());
        TOpFrame* f = Make(c.PartType);
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(f->metaObject()->className(), c.ClassName);
        EXPECT_EQ(f->GetOpPartType(), c.PartType);
    }
    // Part types of the other groups, and the generic ones read only from old files.
    for (PT other : {PT::optReplaceOcs, PT::optMultiReplace, PT::optReplaceWithSequence,
                     PT::optInsertMetaData, PT::optUnKnown})
        EXPECT_EQ(CreateValueFrame(other, &Host), nullptr) << EnumToName(other).toStdString();
}

TEST_F(ValueFramesTest, EveryFrameSavesTheRecordItLoaded) {
    for (const TFrameCase& c : FrameCases()) {
        SCOPED_TRACE(EnumToName(c.PartType).toStdString());
        TOpFrame* f = Make(c.PartType);
        auto record = NewRecord(c.PartType);
        c.Fill(*record);
        // The spy is created before Load, so any Changed emitted while loading is counted.
        QSignalSpy changed(f, &TOpFrame::Changed);
        f->Load(*record);
        EXPECT_EQ(changed.count(), 0) << "loading is no user change";
        EXPECT_EQ(SavedTexts(*f), RecordTexts(*record));

        // A record of another class is ignored: the frame keeps what it shows.
        TTextData foreign;
        // A non-default text would show if the frame wrote into a record of the wrong class.
        foreign.FText = u"x"_s;
        f->Load(foreign);
        EXPECT_EQ(SavedTexts(*f), RecordTexts(*record));
        f->Save(foreign);
        // A default TTextData carries optUnKnown, so an unchanged value proves that Save did not
        // stamp the frame's part type.
        EXPECT_EQ(foreign.FOpPartType, PT::optUnKnown);
        EXPECT_EQ(foreign.FText, u"x"_s);
    }
}

TEST_F(ValueFramesTest, ResetShowsTheDesignerDefaults) {
    struct TResetCase {
        PT PartType;
        std::function<void(TSerData&)> Expect;
    };
    // An empty Expect means the designer defaults equal the defaults of a fresh record. Otherwise
    // Expect writes the fields where they differ, for example two decimals with a comma for the
    // file size.
    const TResetCase cases[] = {
        {PT::optReplaceWithSequenceOrdered, {}},
        {PT::optInsertSequenceRandom, FillAs<TSequenceData>([](TSequenceData& r) {
             r.FSequenceType = TSequenceType::sqtRandom;
         })},
        {PT::optInsertPropertyCreationDate, {}},
        {PT::optReplaceWithMetaDataIptc,
         FillAs<TMetaData>([](TMetaData& r) { r.FDataType = TMetaDataType::mdtIptc; })},
        {PT::optInsertPropertyParentFolder, FillAs<TPropertyData>([](TPropertyData& r) {
             r.FDataType = TPropertyType::prtParentFolder;
             r.FData = u":1"_s;
         })},
        {PT::optReplaceWithPropertyFileSize, FillAs<TPropertyData>([](TPropertyData& r) {
             r.FDataType = TPropertyType::prtFileSize;
             r.FData = u"suKiloByte: KB:dstComma:2"_s;
         })},
        {PT::optInsertOtherDataNameList, {}},
        {PT::optReplaceWithOtherDataRandomChars, FillAs<TOtherData>([](TOtherData& r) {
             r.FDataType = TOtherDataType::odtRandomChars;
             r.FData = u"rctLowerrctUpperrctNumbers:1:10:"_s;
         })},
        {PT::optRemoveNameExt, {}},
    };
    for (const TResetCase& c : cases) {
        SCOPED_TRACE(EnumToName(c.PartType).toStdString());
        TOpFrame* f = Make(c.PartType);
        auto filled = NewRecord(c.PartType);
        // Applies every catalogue fill whose part type uses the same record class, one after
        // another. This puts non-default values into the record even for part types with no case
        // of their own, such as optReplaceWithMetaDataIptc, which gets the TMetaData fills.
        for (const TFrameCase& fc : FrameCases())
            if (filled->ClassName() == CreateSerData(fc.PartType)->ClassName())
                fc.Fill(*filled);
        f->Load(*filled);
        // The spy starts after Load, so only the signals of Reset are counted, and Reset must emit
        // none.
        QSignalSpy changed(f, &TOpFrame::Changed);
        f->Reset();
        EXPECT_EQ(changed.count(), 0);
        auto expected = NewRecord(c.PartType);
        if (c.Expect)
            c.Expect(*expected);
        EXPECT_EQ(SavedTexts(*f), RecordTexts(*expected));
    }
}

TEST_F(ValueFramesTest, EveryControlIsReachedByTabHasANameAndReportsItsChange) {
    // Qt gives keyboard focus, and QApplication::focusWidget reports it, only in an active window,
    // so Tab and key clicks need these two steps.
    Host.show();
    QApplication::setActiveWindow(&Host);
    for (const TFrameCase& c : FrameCases()) {
        SCOPED_TRACE(EnumToName(c.PartType).toStdString());
        TOpFrame* f = Make(c.PartType);
        auto record = NewRecord(c.PartType);
        c.Fill(*record);
        f->Load(*record);
        QList<QWidget*> focusable;
        for (QWidget* w : f->findChildren<QWidget*>())
            // A spin box's own edit box stands for the spin box.
            if (w->isVisibleTo(f) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                focusable << w;
        ASSERT_FALSE(focusable.isEmpty());

        // Tab from the first control reaches every control of the frame.
        focusable.first()->setFocus();
        QSet<QWidget*> visited;
        // Twice the number of controls lets the Tab cycle come round even if focus passes through
        // extra widgets. The loop stops early if focus is lost.
        for (int i = 0; i < focusable.size() * 2 && QApplication::focusWidget(); ++i) {
            visited.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* w : focusable) {
            // A control that hands its focus to a proxy counts as reached when its proxy was.
            EXPECT_TRUE(visited.contains(w) || visited.contains(w->focusProxy()))
                << w->objectName().toStdString();
            // Each reachable control must expose a non-empty accessible name to screen readers.
            EXPECT_FALSE(
                QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
                << w->objectName().toStdString();
        }

        // Typing into a box, toggling a check box or stepping a spin box is a change.
        QSignalSpy changed(f, &TOpFrame::Changed);
        for (QWidget* w : focusable) {
            // Counting per control shows which control failed to report its change.
            const int before = changed.count();
            if (auto* e = qobject_cast<QLineEdit*>(w))
                QTest::keyClicks(e, u"1"_s);
            else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
                QTest::keyClicks(m, u"1"_s);
            else if (auto* b = qobject_cast<QCheckBox*>(w))
                QTest::keyClick(b, Qt::Key_Space);
            else if (auto* s = qobject_cast<QSpinBox*>(w))
                QTest::keyClick(s, s->value() < s->maximum() ? Qt::Key_Up : Qt::Key_Down);
            else
                continue;
            EXPECT_GT(changed.count(), before) << w->objectName().toStdString();
        }
        // Hiding the finished frame takes it out of the tab chain and out of the visible controls
        // for the next case.
        f->hide();
    }
}

TEST_F(ValueFramesTest, FileSizeUnitChoiceSetsTheSuffixAndEnglishResetUsesAPoint) {
    Host.show();
    QApplication::setActiveWindow(&Host);
    TOpFrame* f = Make(PT::optInsertPropertyFileSize);
    auto* unit = f->findChild<QComboBox*>(u"cbUnit"_s);
    auto* suffix = f->findChild<QLineEdit*>(u"edtSuffix"_s);
    ASSERT_TRUE(unit && suffix);
    EXPECT_EQ(unit->count(), 5); // B to TB

    // Loading a tag string keeps its suffix; any separator but a point is a comma.
    TPropertyData r;
    // A semicolon separator is not among the choices, so the frame saves it as dstComma. The
    // suffix "GiB" is kept exactly as given, without a leading space.
    r.FData = u"suGigaByte:GiB:dstSemicolon:0"_s;
    f->Load(r);
    EXPECT_EQ(suffix->text(), u"GiB"_s);
    EXPECT_EQ(SavedTexts(*f).filter(u"Data="_s).value(0), u"Data=suGigaByte:GiB:dstComma:0"_s);

    // The user's choice of a unit, by keyboard, writes its name into the suffix.
    unit->setFocus();
    // Key_Up moves the unit from GB to MB, and the suffix becomes " MB", with a leading space.
    QTest::keyClick(unit, Qt::Key_Up);
    EXPECT_EQ(unit->currentText(), u"MB"_s);
    EXPECT_EQ(suffix->text(), u" MB"_s);

    TLanguageManager& lm = LanguageManager();
    lm.SetLanguage(TLanguageType::lngEn);
    f->Reset();
    // German is set again before saving, so the point in the result shows that the separator is
    // chosen at Reset time, from the language current then.
    lm.SetLanguage(TLanguageType::lngDe);
    EXPECT_EQ(SavedTexts(*f).filter(u"Data="_s).value(0), u"Data=suKiloByte: KB:dstPoint:2"_s);
}

TEST_F(ValueFramesTest, ParentFolderReadsSuffixAndLevelLeniently) {
    struct TCase {
        QString Data;
        QString Saved;
    };
    // Without a colon the whole text is the suffix. A level outside the spin box range, or not a
    // number, falls back to 1, and an empty text saves as ":1".
    const TCase cases[] = {
        {u"-:2"_s, u"-:2"_s},    {u"Ordner"_s, u"Ordner:1"_s}, // no ":": all suffix, level 1
        {u"_:9"_s, u"_:1"_s},                                  // beyond the levels offered
        {u"_:zwei"_s, u"_:1"_s}, {u""_s, u":1"_s},
    };
    TOpFrame* f = Make(PT::optInsertPropertyParentFolder);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Data.toStdString());
        TPropertyData r;
        r.FData = c.Data;
        // One frame serves all the cases, so each Load must replace everything the previous case
        // loaded.
        f->Load(r);
        TPropertyData saved;
        f->Save(saved);
        EXPECT_EQ(saved.FData, c.Saved);
        // Save writes the data type even though the record started at its default.
        EXPECT_EQ(saved.FDataType, TPropertyType::prtParentFolder);
    }
}

TEST_F(ValueFramesTest, DateFrameWritesRowsClearsThePrefixAndTakesOnlyItsRecordClass) {
    // The cast relies on the date frame deriving from TFramePartRows.
    auto* f = static_cast<TFramePartRows*>(Make(PT::optReplaceWithPropertyCreationDate));
    TPropertyData r;
    r.FData = u"dplYear:"_s;
    f->Load(r);
    // A TMetaData record belongs to the photo date, not to the creation date.
    TMetaData photo;
    photo.FData = u"dplDay:"_s;
    f->Load(photo);
    // The TMetaData record was ignored, so the rows still show the year part loaded before.
    EXPECT_EQ(f->Rows()->TagString(), u"dplYear:"_s);

    QSignalSpy changed(f, &TOpFrame::Changed);
    f->Rows()->AddRow();
    f->Rows()->ChoosePart(1, u"dpsMonth"_s);
    // Adding a row and choosing its part each emit Changed once.
    EXPECT_EQ(changed.count(), 2);
    TPropertyData saved;
    saved.FPrefix = u"old"_s;
    f->Save(saved);
    EXPECT_EQ(saved.FData, u"dplYear:dpsMonth:"_s);
    // Date records keep no prefix, so Save clears the stale "old".
    EXPECT_EQ(saved.FPrefix, QString());
    EXPECT_EQ(saved.FDataType, TPropertyType::prtCreationDate);
    EXPECT_EQ(saved.FOpPartType, PT::optReplaceWithPropertyCreationDate);
}

TEST_F(ValueFramesTest, NameListImportsATextFileAndCtrlASelectsTheMemo) {
    Host.show();
    QApplication::setActiveWindow(&Host);
    test::TempTree tree;
    // Not UTF-8: read as ISO-8859-1; CR LF line ends.
    const QString file = tree.writeFile(u"names.txt"_s, "J\xFCrgen\r\nAnna\r\n");
    QString asked;
    // Replaces the file dialog with a hook that records the filter it was given and returns the
    // temporary file.
    value_frames::Services().OpenFileName = [&](QWidget*, const QString& AFilter) {
        asked = AFilter;
        return file;
    };
    TOpFrame* f = Make(PT::optReplaceWithOtherDataNameList);
    QSignalSpy changed(f, &TOpFrame::Changed);
    auto* import = f->findChild<QPushButton*>(u"btnImport"_s);
    import->setFocus();
    // Space activates the focused button, like a user pressing it from the keyboard.
    QTest::keyClick(import, Qt::Key_Space);
    // The filter passed is the German caption, the language these tests run in.
    EXPECT_EQ(asked, u"Textdateien (*.txt)"_s);
    EXPECT_GE(changed.count(), 1);
    TOtherData saved;
    f->Save(saved);
    // The byte 0xFC is read as ü under ISO-8859-1, and the CR LF line ends leave no trailing CR in
    // the names.
    EXPECT_EQ(DecodeNameList(saved.FData), (QStringList{u"Jürgen"_s, u"Anna"_s}));

    auto* memo = f->findChild<QPlainTextEdit*>(u"memNames"_s);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    // QTextCursor::selectedText returns line breaks as U+2029, so the whole memo was selected.
    EXPECT_EQ(memo->textCursor().selectedText(), u"Jürgen\u2029Anna"_s);

    // A cancelled dialog changes nothing.
    value_frames::Services().OpenFileName = [](QWidget*, const QString&) {
        // An empty file name stands for a cancelled dialog.
        return QString();
    };
    const int before = changed.count();
    QTest::keyClick(import, Qt::Key_Space);
    EXPECT_EQ(changed.count(), before);
}

namespace {

QString LanguageFile() {
    // The resource directory is fixed at build time through the QUILLON_SOURCE_RESOURCE_DIR macro.
    return QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/languages.xml"_s;
}

} // namespace

TEST(ValueFrameTexts, EveryTextHasEnglish) {
    // A local manager checks the file itself and does not depend on the global language state.
    TLanguageManager lm;
    ASSERT_TRUE(lm.Load(LanguageFile()));
    // The German texts are the lookup keys; each must have a non-empty English entry.
    for (const QString& german : value_frames::AllTexts() + TPartRows::AllTexts()) {
        QString english;
        EXPECT_TRUE(lm.TryGetText(TLanguageType::lngEn, german, english) && !english.isEmpty())
            << german.toStdString();
    }
}

// Static captions come from the language walk, the rows' part captions from the rows.
TEST(ValueFrameTexts, LanguageSwitchTranslatesCaptionsItemsAndChosenParts) {
    ASSERT_TRUE(LanguageManager().Load(LanguageFile()));
    // The destructor switches back to German even when an ASSERT leaves the test early.
    struct GermanAgain {
        ~GermanAgain() { ApplyLanguage(TLanguageType::lngDe); }
    } german;
    QWidget window;
    window.setObjectName(u"TestWindow"_s);
    TOpFrame* size = CreateValueFrame(PT::optInsertPropertyFileSize, &window);
    size->setObjectName(u"FrameInsertPropertyFileSize"_s);
    auto* date =
        static_cast<TFramePartRows*>(CreateValueFrame(PT::optInsertPropertyCreationDate, &window));
    date->setObjectName(u"FrameInsertPropertyCreationDate"_s);
    for (QWidget* f : {static_cast<QWidget*>(size), static_cast<QWidget*>(date)}) {
        ReadControlNames(f);
        AddControlProperties(f);
    }
    TPropertyData r;
    // dplsUnknown is no known part, so its row shows the "Choose..." caption.
    r.FData = u"dpsYear:dplsUnknown:"_s;
    date->Load(r);
    ApplyLanguage(TLanguageType::lngEn);
    auto* unit = size->findChild<QComboBox*>(u"cbUnit"_s);
    // The combo box takes its accessible name from its label's caption, colon included.
    EXPECT_EQ(unit->accessibleName(), u"Unit:"_s);
    EXPECT_EQ(size->findChild<QComboBox*>(u"cbDecSep"_s)->itemText(0), u"Comma"_s);
    EXPECT_EQ(date->Rows()->PartButton(0)->text(), u"Year - Short form"_s);
    EXPECT_EQ(date->Rows()->PartButton(1)->text(), u"Choose..."_s);
    EXPECT_EQ(date->Rows()->AddButton()->text(), u"Add row"_s);
    ApplyLanguage(TLanguageType::lngDe);
    // Switching back re-translates the caption of the part that was chosen.
    EXPECT_EQ(date->Rows()->PartButton(0)->text(), u"Jahr - Kurzform"_s);
}

// The frames write the engine's formats: what the user sets up renders as the user expects.
TEST_F(ValueFramesTest, SavedDataRendersThroughTheEngine) {
    // A fresh date frame starts with no rows, so the three parts added below become rows 0 to 2.
    auto* date = static_cast<TFramePartRows*>(Make(PT::optInsertOtherDataTodaysDate));
    TPartRows* rows = date->Rows();
    for (const char16_t* id : {u"dplYear", u"dplMonth", u"dpsDay"}) {
        rows->AddRow();
        rows->ChoosePart(rows->RowCount() - 1, QString::fromUtf16(id));
    }
    QTest::keyClicks(rows->SuffixEdit(0), u"-"_s);
    QTest::keyClicks(rows->SuffixEdit(1), u"-"_s);
    TOtherData today;
    date->Save(today);
    TDateTimeInfo march5;
    march5.FDateTime = EncodeDateTime(2012, 3, 5);
    // Long year 2012, long month 03 and short day 5, each of the first two followed by its "-"
    // suffix, give "2012-03-5".
    EXPECT_EQ(GetTaggedDateStr(march5, today.FData), u"2012-03-5"_s);

    TOpFrame* size = Make(PT::optReplaceWithPropertyFileSize);
    TPropertyData sized;
    size->Save(sized);
    // The default unit is KB with two decimals and a comma: 1536000 bytes divided by 1024 give
    // 1500, shown as "1500,00 KB".
    EXPECT_EQ(FormatFileSizeTagged(1536000, sized.FData), u"1500,00 KB"_s);

    TOpFrame* parent = Make(PT::optInsertPropertyParentFolder);
    QTest::keyClicks(parent->findChild<QLineEdit*>(u"edtSuffix"_s), u"_"_s);
    parent->findChild<QSpinBox*>(u"seLevel"_s)->setValue(2);
    TPropertyData folder;
    parent->Save(folder);
    // Level 2 counts two folders up from the file, which is "Fotos" rather than "2012", and the
    // "_" suffix follows it.
    EXPECT_EQ(GetParentFolderValue(u"/Fotos/2012/"_s, folder.FData), u"Fotos_"_s);

    TOpFrame* random = Make(PT::optInsertOtherDataRandomChars);
    random->findChild<QCheckBox*>(u"chkUpper"_s)->setChecked(false);
    random->findChild<QSpinBox*>(u"seMin"_s)->setValue(4);
    TOtherData chars;
    random->Save(chars);
    const TRandomCharsSpec spec = ParseRandomCharsSpec(chars.FData);
    EXPECT_TRUE(spec.UseLower && spec.UseNumbers && !spec.UseUpper);
    EXPECT_EQ(spec.MinLength, 4);
    // The maximum stays at the frame's default of 10, since only the minimum was changed.
    EXPECT_EQ(spec.MaxLength, 10);
}
