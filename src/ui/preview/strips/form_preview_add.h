#pragma once

#include "core/items/action_handler.h"
#include "core/items/item_list_file.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/drop_down_button.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace quillon {

class TCriteria;

// The list strip on the top bar: add files or folders, choose which item types are edited (the
// display filter), and the list menu (clear, import, export, sort, columns, view profiles).
class TFormPreviewAdd : public QWidget, public IReadStateInfo, public ILanguageAware {
    Q_OBJECT
public:
    enum TAddId { aidFiles = 0, aidFolders = 1 };
    enum TEditId { eidFiles = 0, eidDirs = 1, eidSubDirs = 2 };
    enum TListId {
        lidClear = 0,
        lidImport = 1,
        lidExportAll = 2,
        lidExportSel = 3,
        lidSort = 4,
        lidColumns = 5,
        lidFirstProfile = 1000
    };

    // The program's strip: the program's criteria and coordinator; docks itself.
    explicit TFormPreviewAdd(QWidget* parent = nullptr);
    TFormPreviewAdd(TCriteria& criteria, TActionStates& states, QWidget* parent = nullptr);
    ~TFormPreviewAdd() override;

    // The display filter may change elsewhere (settings at start-up, an action list): the
    // picture follows whenever the list is updated.
    void OnStateChanged(TActionHandler& handler) override;

    void AddMenuClick(int id);
    void EditMenuClick(int id);
    void ListMenuClick(int id);
    QList<TDropDownEntry> BuildAddMenu() const;
    QList<TDropDownEntry> BuildEditMenu();
    QList<TDropDownEntry> BuildListMenu();

    void UpdateEditPicture();
    // The file base of the edit button's picture ("strip-types-110": files, folders, no
    // sub-folders).
    const QString& EditPictureName() const { return FEditPicture; }
    void UpdateColors() {}
    void AfterLanguageChanged() override;

    // Seams for the dialogs and the booking (tests; otherwise file dialogs and the planner).
    struct TDialogs {
        std::function<QStringList(const QString& startFolder)> ChooseFiles;
        std::function<QStringList(const QString& startFolder)> ChooseFolders;
        std::function<bool(const QString& startFolder, QString& fileName, TListEncoding& encoding)>
            ChooseListFile;
        std::function<void(const QString& message)> ShowError;
    };
    void SetDialogs(TDialogs dialogs) { FDialogs = std::move(dialogs); }
    void SetBookAddItems(std::function<void(const QStringList&)> book) {
        FBookAddItems = std::move(book);
    }

    TDropDownButton* dbtnPreviewAdd;
    TDropDownButton* dbtnPreviewEdit;
    TDropDownButton* dbtnPreviewList;
    // The view profile names offered by the list menu, by position (as the menu was built).
    QStringList FProfiles;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ImportList();
    void ApplyProfile(int index);
    TDialogs DefaultDialogs();

    TCriteria& FCriteria;
    TActionStates& FStates;
    TActionHandler* FHandler = nullptr;
    TDialogs FDialogs;
    std::function<void(const QStringList&)> FBookAddItems;
    QString FEditPicture;
};

} // namespace quillon
