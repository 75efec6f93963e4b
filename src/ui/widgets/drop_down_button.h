#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QToolButton>

#include <functional>

class QMenu;

namespace quillon {

// One entry of a drop-down button's menu. The caption "-" with the identifier -1 is a separator.
struct TDropDownEntry {
    TDropDownEntry() = default;
    TDropDownEntry(QString caption, int id, QIcon picture = {})
        : Caption(std::move(caption)), Id(id), Picture(std::move(picture)) {}

    QString Caption;
    int Id = -1;
    QIcon Picture;
    bool Checkable = false;
    bool Checked = false;
    bool Enabled = true;
    QList<TDropDownEntry> SubEntries;

    static TDropDownEntry Separator() { return {QStringLiteral("-"), -1}; }
    bool IsSeparator() const { return Id == -1 && Caption == u"-"; }
};

// A button with a caption and a picture whose menu is built afresh by a handler each time it
// opens, so the entries always show the current state (check marks, enabling, profile names).
// Choosing an entry calls the click handler with the entry's identifier. Opens on a click, on
// Space, Enter and Alt+Down. Its accessible name is its caption (Qt's default for buttons).
class TDropDownButton : public QToolButton {
    Q_OBJECT
public:
    using TMenuBuilder = std::function<QList<TDropDownEntry>()>;
    using TClickHandler = std::function<void(int id)>;

    explicit TDropDownButton(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    void SetPicture(const QIcon& picture) { setIcon(picture); }

    void SetMenuBuilder(TMenuBuilder builder) { FBuilder = std::move(builder); }
    void SetClickHandler(TClickHandler handler) { FOnClick = std::move(handler); }

    // The menu as built at its last opening (tests and the translation walk read it).
    QMenu* DropDownMenu() const { return FMenu; }
    // Builds the menu from the handler's entries (done by every opening).
    void RebuildMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddEntries(QMenu* menu, const QList<TDropDownEntry>& entries);

    QMenu* FMenu;
    TMenuBuilder FBuilder;
    TClickHandler FOnClick;
};

} // namespace quillon
