/*
 * Tests how THintDisplay chooses between a timed hint and the text for the current progress
 * activity, and how its text and fade timers drive the label and the progress picture. The fixture
 * replaces the display's clock with a counter that the tests advance by hand. It also fixes the
 * folder/file count source at 3 and 12, so both the hint window and the AddItems text are
 * deterministic. The timer slots are called directly, so each test steps the display one tick at a
 * time. German is selected first because every expected string is German.
 */
#include "core/items/action_state.h"
#include "translation/language_manager.h"
#include "ui/main/hint_display.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// The display with a clock the test moves by hand; timers are stepped by calling their ticks.
struct HintDisplayTest : ::testing::Test {
    QLabel label;
    TProgressImage image;
    // The tests only ever add to this value, so only differences from it matter.
    qint64 now = 100000;
    THintDisplay display{&label, &image};

    void SetUp() override {
        LanguageManager().SetLanguage(TLanguageType::lngDe);
        display.SetClock([this] { return now; });
        // These are the folder and file counts that appear in the AddItems progress text below.
        display.SetCountSource([] { return std::pair<int, int>{3, 12}; });
    }
};

TEST_F(HintDisplayTest, ProgressTextByActivity) {
    const struct {
        const char* Activity;
        const char* Text;
    } cases[] = {
        {"AddItems", "Daten werden eingelesen - Inhalt: 3 Ordner und 12 Dateien"},
        {"CancelAddItems", "Vorgang wird abgebrochen"},
        {"DelItems", "Einträge werden entfernt"},
        {"ClearList", "Vorschauliste wird geleert"},
        {"UpdateList", "Vorschauliste wird aktualisiert"},
        {"CalculatePreview", "Vorschau wird berechnet"},
        {"CheckForConflicts", "Konfliktprüfung wird durchgeführt"},
        {"Rename", "Dateien/Ordner werden umbenannt"},
        {"FillFileLv", ""},
        {"", ""},
    };
    // All cases run on the same display, so each case also checks that the previous activity's
    // text is replaced. Unknown names such as FillFileLv, and the empty name, give an empty text
    // rather than any fallback.
    for (const auto& c : cases) {
        display.SetNewProgressEvent(QString::fromUtf8(c.Activity));
        EXPECT_EQ(display.CurrentText(), QString::fromUtf8(c.Text)) << c.Activity;
    }
}

TEST_F(HintDisplayTest, HintWinsForFiveSecondsThenProgressReturns) {
    display.SetNewProgressEvent(QStringLiteral("UpdateList"));
    display.SetNewHint(QStringLiteral("Ein Hinweis"));
    EXPECT_EQ(display.CurrentText(), QStringLiteral("Ein Hinweis"));
    // One millisecond short of HintDuration the hint still shows. At exactly HintDuration after it
    // was set, the progress text takes over.
    now += THintDisplay::HintDuration - 1;
    EXPECT_EQ(display.CurrentText(), QStringLiteral("Ein Hinweis"));
    now += 1;
    EXPECT_EQ(display.CurrentText(), QStringLiteral("Vorschauliste wird aktualisiert"));
}

TEST_F(HintDisplayTest, RepeatedHintIsNotRestartedButANewOneIs) {
    display.SetNewHint(QStringLiteral("A"));
    now += 3000;
    display.SetNewHint(QStringLiteral("A"));
    now += 2000;
    // Worked example: the first A is set at t, the repeat at t+3000, and the check runs at t+5000.
    // If the repeat had restarted the window, the hint would stay fresh until t+8000.
    EXPECT_FALSE(display.HasFreshHint()) << "the repeat must not restart the 5000 ms";
    display.SetNewHint(QStringLiteral("B"));
    EXPECT_EQ(display.CurrentText(), QStringLiteral("B"));
}

TEST_F(HintDisplayTest, EmptyHintBringsProgressBackAtOnce) {
    display.SetNewProgressEvent(QStringLiteral("CalculatePreview"));
    display.SetNewHint(QStringLiteral("A"));
    // A null QString clears the hint at once instead of waiting for its window to run out.
    display.SetNewHint(QString());
    EXPECT_EQ(display.CurrentText(), QStringLiteral("Vorschau wird berechnet"));
    // After the empty hint the same text is a new hint again.
    display.SetNewHint(QStringLiteral("A"));
    EXPECT_EQ(display.CurrentText(), QStringLiteral("A"));
}

TEST_F(HintDisplayTest, TextTimerShowsPictureOnlyWithProgressAndStopsWithNothingLeft) {
    display.SetNewHint(QStringLiteral("A"));
    ASSERT_TRUE(display.TextTimerActive());
    // The first tick puts the hint on the label and starts the fade timer. The progress picture
    // stays hidden because no activity has been set.
    display.OnTextTimer();
    EXPECT_FALSE(label.isHidden());
    EXPECT_EQ(label.text(), QStringLiteral("A"));
    EXPECT_TRUE(image.isHidden());
    EXPECT_TRUE(display.FadeTimerActive());

    display.SetNewProgressEvent(QStringLiteral("UpdateList"));
    // Advancing by exactly HintDuration expires hint A, so this tick shows the progress text
    // together with the picture.
    now += THintDisplay::HintDuration;
    display.OnTextTimer();
    EXPECT_EQ(label.text(), QStringLiteral("Vorschauliste wird aktualisiert"));
    EXPECT_FALSE(image.isHidden());

    // With neither a hint nor an activity left, the next tick stops the text timer and hides the
    // picture.
    display.SetNewProgressEvent(QString());
    display.OnTextTimer();
    EXPECT_FALSE(display.TextTimerActive());
    EXPECT_TRUE(image.isHidden());
}

TEST_F(HintDisplayTest, FadeStepsInWhileTextRunsAndOutUntilHidden) {
    display.SetNewHint(QStringLiteral("A"));
    display.OnTextTimer();
    // Fading out from the normal colour: +8/+9/+10 per tick until blue reaches 192.
    display.SetNewHint(QString());
    // The tick finds nothing to show, stops the text timer, and so turns the fade outwards.
    display.OnTextTimer();
    ASSERT_FALSE(display.TextTimerActive());
    const QColor start = display.LabelColor();
    display.OnFadeTimer();
    EXPECT_EQ(display.LabelColor(), QColor(start.red() + 8, start.green() + 9, start.blue() + 10));
    int ticks = 1;
    // The cap of 100 ticks makes a fade that never ends fail the check below instead of hanging
    // the test.
    while (display.FadeTimerActive() && ticks < 100) {
        display.OnFadeTimer();
        ++ticks;
    }
    // This is a rounded-up division. Worked example: if the normal blue were 50, then
    // (192-50+9)/10 = 15 ticks, because 14 ticks only reach 190. The final tick also puts the
    // colour back to NormalColor.
    EXPECT_EQ(ticks, (192 - start.blue() + 9) / 10); // the tick that reaches 192 hides
    EXPECT_TRUE(label.isHidden());
    EXPECT_EQ(display.LabelColor(), THintDisplay::NormalColor);

    // A new text while the label is still pale fades it in: -8/-9/-10 while blue >= 40.
    display.SetNewHint(QStringLiteral("B"));
    // B is shown and then cleared, and five fade-out ticks leave the label pale by 5 × (8, 9, 10)
    // = (40, 45, 50).
    display.OnTextTimer();
    display.SetNewHint(QString());
    display.OnTextTimer();
    for (int i = 0; i < 5; ++i)
        display.OnFadeTimer();
    const QColor pale = display.LabelColor();
    ASSERT_EQ(pale, QColor(start.red() + 40, start.green() + 45, start.blue() + 50));
    // Setting C restarts the text timer, which turns the fade inwards, so the next tick subtracts
    // the same steps.
    display.SetNewHint(QStringLiteral("C"));
    ASSERT_TRUE(display.TextTimerActive());
    display.OnFadeTimer();
    EXPECT_EQ(display.LabelColor(), QColor(pale.red() - 8, pale.green() - 9, pale.blue() - 10));
    for (int i = 0; i < 10; ++i)
        display.OnFadeTimer();
    // Ten more ticks could lower blue by up to 100. Each step is 10, so the first value below 40
    // is at least 30.
    EXPECT_LT(display.LabelColor().blue(), 40);
    EXPECT_GE(display.LabelColor().blue(), 30) << "fading in stops once blue is below 40";
}

} // namespace
} // namespace quillon
