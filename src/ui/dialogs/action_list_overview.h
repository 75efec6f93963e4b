#pragma once

#include "persistence/action_list_library.h"

#include <QListWidget>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QToolButton;

namespace quillon {

enum class TRenameMode;

// The list overview of the load and the save dialog: the categories and, beside them, the lists
// of the selected category, with the commands on categories and lists (add, rename and delete a
// category; rename, delete, copy and move lists). "Beispiele" is only read. Selecting a category
// sets the result's category (and the sample type) and clears its name; selecting a list sets
// the name.
class TFrameActionListOverview : public QWidget {
    Q_OBJECT
public:
    explicit TFrameActionListOverview(QWidget* parent = nullptr);

    // Fills the categories and selects ACategory (the first when it is not there), then the
    // list AName in it when it is there.
    void Fill(const QString& ACategory = {}, const QString& AName = {});
    // Texts after a language switch; the categories are filled again (the fixed ones change
    // their captions), keeping the selection.
    void Retranslate();

    const TActionListLoadInfo& Result() const { return FResult; }
    QString SelectedCategory() const;
    bool IsSamplesSelected() const;
    QStringList SelectedLists() const;
    bool SelectCategory(const QString& ACategory);
    bool SelectList(const QString& AName);

    QListWidget* CategoryView() const { return FCategories; }
    QListWidget* ListView() const { return FLists; }

    // The commands (buttons, keys, double clicks and menus call these).
    void AddCategory();
    void RenameCategory();
    void DeleteCategory();
    void RenameList();
    void DeleteLists();
    // Copies or moves the selected lists into a user category; then the lists are filled again.
    void TransferSelected(const QString& ATargetCategory, bool AMove);
    // The enabled state of the commands.
    bool CanChangeCategory() const;
    bool CanRenameList() const;
    bool CanDeleteLists() const;
    void UpdateCommands();
    // The context menus as they open (rebuilt each time).
    QMenu* CategoryMenu();
    QMenu* ListMenu();

    // Seams (the program's dialogs and message boxes unless replaced): a new name from the
    // rename dialog (empty: cancelled), a new category name, a yes/no question, a message.
    std::function<QString(TRenameMode, const QString& AOldName, const QString& ACategory)>
        OnAskRename;
    std::function<QString()> OnAskNewCategory;
    std::function<bool(const QString&)> OnAsk;
    std::function<void(const QString&)> OnMessage;

protected:
    // Keys of the two lists: Insert adds a category, F2 renames, Delete deletes.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

Q_SIGNALS:
    // The result's category or name changed.
    void ResultChanged();
    // The user chose a list (click or keys), not the pre-selection of Fill.
    void ListChosen(const QString& AName);

private:
    void CategoryChanged();
    void ListSelectionChanged();
    void FillLists(const QString& ASelect = {});
    void ShowMenu(QMenu* AMenu, QListWidget* AView, const QPoint& APos);
    QString AskRename(TRenameMode AMode, const QString& AOldName, const QString& ACategory);
    QString AskNewCategory();
    bool Ask(const QString& AText);
    void Message(const QString& AText);
    QToolButton* MakeButton(const char* AName, const char* ATheme, const char* AFile);

    TActionListLoadInfo FResult;
    bool FFilling = false;
    QLabel* FLblCategories;
    QLabel* FLblLists;
    QListWidget* FCategories;
    QListWidget* FLists;
    QToolButton* FBtnAddCategory;
    QToolButton* FBtnRenameCategory;
    QToolButton* FBtnDeleteCategory;
    QToolButton* FBtnRenameList;
    QToolButton* FBtnDeleteList;
    QMenu* FCategoryMenu = nullptr;
    QMenu* FListMenu = nullptr;
};

} // namespace quillon
