#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

namespace quillon {

// A window whose inside comes later: it holds its place in the start-up order and in its host
// and shows nothing but its title. No controls are faked.
class TPlaceholderForm : public QWidget {
public:
    // AGermanTitle is registered and translated; ADockName is the docking table's name (empty:
    // the window stays undocked).
    TPlaceholderForm(const QString& AObjectName, const QString& AGermanTitle,
                     const QString& ADockName, QWidget* parent = nullptr);
};

class TPlaceholderDialog : public QDialog {
public:
    TPlaceholderDialog(const QString& AObjectName, const QString& AGermanTitle,
                       QWidget* parent = nullptr);
};

} // namespace quillon
