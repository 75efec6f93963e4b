/*
 * Drives a status label and a dot animation from two 50 ms timers. SetNewHint and
 * SetNewProgressEvent only store text and start the text timer. Each text tick writes CurrentText
 * into the label: a fresh hint first, else the translated progress text, with folder and file
 * counts for adding items. The fade timer darkens the label colour while the text timer runs, and
 * lightens it once that timer stops; at the end it hides the label and clears the hint state. Hint
 * age is measured through FClock, so whatever clock is set decides when a hint stops winning.
 */
#include "ui/main/hint_display.h"

#include "core/items/action_state.h"
#include "translation/language_manager.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace quillon {

namespace {

// Both texts are registered in the constructor; %s1 and %s2 are filled by GetWithParam with the
// folder and file counts.
const char16_t* const ReadingText = u"Daten werden eingelesen";
const char16_t* const CountText = u"Inhalt: %s1 Ordner und %s2 Dateien";

// The static timer starts on the first call, so values count from then; only differences between
// two readings are used.
qint64 SteadyMs() {
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

const QColor THintDisplay::NormalColor(26, 26, 26);

TProgressImage::TProgressImage(QWidget* parent) : QWidget(parent), FTimer(new QTimer(this)) {
    setFixedWidth(56);
    FTimer->setInterval(120);
    QObject::connect(FTimer, &QTimer::timeout, this, [this] {
        // Cycles 0 to 4, one step per dot; after frame 4 the first dot lights again.
        FFrame = (FFrame + 1) % 5;
        update();
    });
}

QSize TProgressImage::sizeHint() const {
    return {56, 16};
}

void TProgressImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int dots = 5;
    // At 56 by 16 pixels: step is 11.2, r is min(11.2, 16) * 0.28 = 3.136, and dot i is centred at
    // 11.2 * (i + 0.5).
    const qreal step = width() / qreal(dots);
    const qreal r = std::min(step, qreal(height())) * 0.28;
    for (int i = 0; i < dots; ++i) {
        p.setBrush(i == FFrame ? QColor(65, 135, 170) : QColor(190, 205, 215));
        p.drawEllipse(QPointF(step * (i + 0.5), height() / 2.0), r, r);
    }
}

// The animation timer runs only between show and hide, so a hidden image costs no repaints.
void TProgressImage::showEvent(QShowEvent*) {
    FTimer->start();
}

void TProgressImage::hideEvent(QHideEvent*) {
    FTimer->stop();
}

THintDisplay::THintDisplay(QLabel* label, TProgressImage* image, QObject* parent)
    : QObject(parent), FLabel(label), FImage(image), FTimerText(new QTimer(this)),
      FTimerFade(new QTimer(this)), FColor(NormalColor), FClock(SteadyMs) {
    LanguageManager().Add(QString::fromUtf16(ReadingText));
    LanguageManager().Add(QString::fromUtf16(CountText));
    FTimerText->setInterval(TimerInterval);
    FTimerFade->setInterval(TimerInterval);
    QObject::connect(FTimerText, &QTimer::timeout, this, [this] { OnTextTimer(); });
    QObject::connect(FTimerFade, &QTimer::timeout, this, [this] { OnFadeTimer(); });
    // Both stay hidden until the first text tick has something to show.
    FLabel->hide();
    FImage->hide();
}

// Only AddItems gets counts appended. An empty progress text starts nothing; a text timer that is
// already running stops on its next tick unless a fresh hint remains.
void THintDisplay::SetNewProgressEvent(const QString& AActivityName) {
    const std::optional<TActivity> activity = ActivityFromName(AActivityName);
    FProgressText = ActivityProgressText(activity);
    FProgressType =
        activity == TActivity::AddItems ? TProgressType::pgtWithCount : TProgressType::pgtStatic;
    if (!FProgressText.isEmpty())
        StartTextTimer();
}

void THintDisplay::SetNewHint(const QString& AText) {
    // FLastHint is cleared so that the same text, sent again later, counts as new and restarts its
    // age. FHintText is kept, but FHintEmpty makes it stale at once.
    if (AText.isEmpty()) {
        FHintEmpty = true;
        FLastHint.clear();
        return;
    }
    // Repeating the current hint, for example while the pointer stays on one control, does not
    // restart its 5000 ms.
    if (AText == FLastHint)
        return;
    FLastHint = AText;
    FHintText = AText;
    FHintEmpty = false;
    FHintStart = FClock();
    StartTextTimer();
}

bool THintDisplay::HasFreshHint() const {
    // With FHintStart 1000, the hint is fresh at clock 5999 and stale at 6000.
    return !FHintEmpty && !FHintText.isEmpty() && FClock() - FHintStart < HintDuration;
}

QString THintDisplay::CurrentText() const {
    if (HasFreshHint())
        return FHintText;
    if (FProgressText.isEmpty())
        return {};
    QString text = LanguageManager().Translate(FProgressText);
    if (FProgressType == TProgressType::pgtWithCount) {
        // Without a count source both counts read 0.
        const auto [folders, files] = FCountSource ? FCountSource() : std::pair<int, int>{0, 0};
        text += QStringLiteral(" - ") +
                LanguageManager().GetWithParam(QString::fromUtf16(CountText),
                                               QString::number(folders), QString::number(files));
    }
    return text;
}

bool THintDisplay::TextTimerActive() const {
    return FTimerText->isActive();
}

bool THintDisplay::FadeTimerActive() const {
    return FTimerFade->isActive();
}

void THintDisplay::StartTextTimer() {
    if (!FTimerText->isActive())
        FTimerText->start();
}

void THintDisplay::OnTextTimer() {
    const bool progress = !FProgressText.isEmpty();
    // The label is left as it is here; the running fade timer lightens it and then hides it.
    if (!progress && !HasFreshHint()) {
        FTimerText->stop();
        FImage->hide();
        return;
    }
    FImage->setVisible(progress);
    FLabel->setText(CurrentText());
    FLabel->show();
    if (!FTimerFade->isActive())
        FTimerFade->start();
}

// While text shows, each tick subtracts 8/9/10 from red, green and blue, but only while blue is at
// least 40, so NormalColor (blue 26) stays unchanged. Once the text timer stops, each tick adds
// 8/9/10. From blue 26 that takes 17 ticks (blue reaches 196, about 850 ms) before the reset
// below.
void THintDisplay::OnFadeTimer() {
    QColor c = FColor;
    if (FTimerText->isActive()) {
        if (c.blue() >= 40)
            SetLabelColor(
                QColor(std::max(0, c.red() - 8), std::max(0, c.green() - 9), c.blue() - 10));
        return;
    }
    if (c.blue() < 192) {
        SetLabelColor(
            QColor(std::min(255, c.red() + 8), std::min(255, c.green() + 9), c.blue() + 10));
        if (FColor.blue() < 192)
            return;
    }
    FTimerFade->stop();
    SetLabelColor(NormalColor);
    FLabel->hide();
    FLabel->clear();
    FHintText.clear();
    FLastHint.clear();
    FHintEmpty = true;
}

// The colour is applied through the palette's WindowText, and FColor mirrors it for the next fade
// step and for LabelColor.
void THintDisplay::SetLabelColor(const QColor& color) {
    FColor = color;
    QPalette pal = FLabel->palette();
    pal.setColor(QPalette::WindowText, color);
    FLabel->setPalette(pal);
}

} // namespace quillon
