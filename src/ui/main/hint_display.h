#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace quillon {

enum class TProgressType { pgtStatic, pgtWithCount };

// The animated picture beside the status text: a row of dots that light up in turn. Painted,
// 56 pixels wide; it animates only while it is visible.
class TProgressImage : public QWidget {
public:
    explicit TProgressImage(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    int Frame() const { return FFrame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* FTimer;
    int FFrame = 0;
};

// The status line of the action area: the progress text of the running activity and short
// hints share one label. A hint wins while it is younger than 5000 ms; the label fades in while
// there is something to show and fades out (then hides) when there is nothing.
//
// Time comes from a clock seam and both timers' ticks are public, so tests step it exactly.
class THintDisplay : public QObject {
public:
    static constexpr int HintDuration = 5000;
    static constexpr int TimerInterval = 50;
    // The colour the label has when it is shown fresh and returns to after fading out.
    static const QColor NormalColor;

    THintDisplay(QLabel* label, TProgressImage* image, QObject* parent = nullptr);

    // Milliseconds, monotonic; the default is a steady clock.
    void SetClock(std::function<qint64()> clock) { FClock = std::move(clock); }
    // The counts appended to a pgtWithCount text: (folders, files) read so far.
    void SetCountSource(std::function<std::pair<int, int>()> source) {
        FCountSource = std::move(source);
    }

    // The published activity's name (empty for none).
    void SetNewProgressEvent(const QString& AActivityName);
    // A non-empty text that differs from the last one becomes the hint; empty marks it empty.
    void SetNewHint(const QString& AText);

    // What the label shows now: a fresh hint, else the progress text (with counts).
    QString CurrentText() const;
    bool HasFreshHint() const;
    const QString& ProgressText() const { return FProgressText; }
    TProgressType ProgressType() const { return FProgressType; }

    void OnTextTimer();
    void OnFadeTimer();
    bool TextTimerActive() const;
    bool FadeTimerActive() const;
    QColor LabelColor() const { return FColor; }

private:
    void StartTextTimer();
    void SetLabelColor(const QColor& color);

    QLabel* FLabel;
    TProgressImage* FImage;
    QTimer* FTimerText;
    QTimer* FTimerFade;
    QColor FColor;
    QString FProgressText;
    TProgressType FProgressType = TProgressType::pgtStatic;
    QString FLastHint;
    QString FHintText;
    bool FHintEmpty = true;
    qint64 FHintStart = 0;
    std::function<qint64()> FClock;
    std::function<std::pair<int, int>()> FCountSource;
};

} // namespace quillon
