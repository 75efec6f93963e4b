#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace quillon {

// The status hint of a control by its object name, in the current language; empty for
// controls without one.
QString StatusHintText(const QString& AControlName);
void RegisterStatusHintTexts();

// The name of the control under the mouse, reported each time the pointer enters a control
// of the watched window (or of a window docked into it). Controls without a name of their own
// (a list's viewport, a button's inner parts) report their nearest named ancestor.
class THintTracker : public QObject {
public:
    THintTracker(QWidget* window, std::function<void(const QString&)> onControl,
                 QObject* parent = nullptr);
    void Start();
    // The reported name for a widget (tests).
    static QString ControlName(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> FWindow;
    std::function<void(const QString&)> FOnControl;
    bool FStarted = false;
};

} // namespace quillon
