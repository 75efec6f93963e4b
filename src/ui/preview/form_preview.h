#pragma once

#include "core/engine/task_types.h"
#include "core/items/action_handler.h"
#include "core/items/item_list_file.h"
#include "core/items/source_info.h"
#include "persistence/column_info.h"
#include "ui/main/window_access.h"
#include "ui/preview/preview_engine_refs.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTableView;
class QTimer;
class QSplitter;

namespace quillon {

class TPreviewListModel;

// The preview list: every item with its current and new name (rows from the display list),
// check marks, the selection commands, the changes counters, the conflicts link and the three
// task buttons. Owns the coordinator's activities ClearFileLv, FillFileLv, ReposFileLv and
// UpdateDescrControls.
class TFormPreview : public QWidget, public IReadStateInfo {
    Q_OBJECT
public:
    explicit TFormPreview(TPreviewEngineRefs engine = ProgramPreviewEngine(),
                          QWidget* parent = nullptr);
    ~TFormPreview() override;

    void OnStateChanged(TActionHandler& handler) override;

    void SelectionChanged();
    void ExecuteListOp(TPreviewListOp op);
    void SwitchCheckState(int row, TNewCheckState state);
    void SwitchSelectedCheckStates();
    // "Aktivierte auswählen" (true) and "Deaktivierte auswählen" (false).
    void SelectByCheckState(bool checked);
    void ExportItems(TSelKind kind);
    void RenameSingleFile();
    void ResetLastLoadedIndex() { FLastLoadedIdx = -1; }
    void UpdateDescriptionControls();
    void UpdateColors(const QColor& borderColor);
    void UpdateColumnImages();
    // Captions and enabling of the task buttons and the conflicts link.
    void UpdateActions();
    void AfterLanguageChanged();

    // Column sets: applying a set (without the fixed column) keeps the columns it shares with
    // the list; rebuilding takes a set as read from a file (the fixed column first).
    void ApplyColumnSet(const TColumnInfoList& set);
    void RebuildColumns(const TColumnInfoList& setWithFixed);
    // The columns in display order with their widths, without the fixed one (saved at exit).
    TColumnInfoList CurrentColumns() const;

    QTableView* ListView() const { return FView; }
    TPreviewListModel* Model() const { return FModel; }
    // Host of the side pager.
    QWidget* SidePanel() const { return FSidePanel; }
    QList<int> SelectedRows() const;
    int SelCount() const;
    int FirstSelectedRow() const;
    // The context menu with its enabling for the current selection.
    QMenu* ContextMenu();

    // Seams: the details follow-up interval, the information box, the export file dialog.
    void SetLoadImageInterval(int ms);
    void SetMessageBox(std::function<void(const QString& text)> fn) { FMessage = std::move(fn); }
    using TAskFile = std::function<bool(QString& fileName, TListEncoding& encoding)>;
    void SetAskExportFile(TAskFile fn) { FAskExportFile = std::move(fn); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildContextMenu();
    void FillHooks();
    void RetranslateUi();
    void RunTask(TDisplayMode mode);
    void OnHeaderClicked(int section);
    void OnConflictsClicked();
    void StartLoadImage();
    void OnLoadImageTimer();
    void RepositionAfterRemove();
    void SetViewColumns(std::vector<TColumnInfo> columns);
    void SetMark(TSourceInfo& item, TNewCheckState state) const;
    void RefreshActions();
    void Repaint();
    void ShowMessage(const QString& text);
    bool AskExportFile(QString& fileName, TListEncoding& encoding);

    TPreviewEngineRefs FEngine;
    TPreviewListModel* FModel = nullptr;
    QTableView* FView = nullptr;
    QSplitter* FSplitter = nullptr;
    QWidget* FSidePanel = nullptr;
    QTimer* FTimLoadImage = nullptr;

    QLabel* FLblChanges = nullptr;
    QLabel* FLblFolderCount = nullptr;
    QLabel* FLblFolders = nullptr;
    QLabel* FLblJoin = nullptr;
    QLabel* FLblFileCount = nullptr;
    QLabel* FLblFiles = nullptr;
    QPushButton* FLblConflicts = nullptr;
    QPushButton* FBtnUndo = nullptr;
    QPushButton* FBtnRedo = nullptr;
    QPushButton* FBtnRename = nullptr;

    QMenu* FMenu = nullptr;
    QMenu* FMenuSelected = nullptr;
    QMenu* FMenuMove = nullptr;
    QMenu* FMenuUnite = nullptr;
    QMenu* FMenuByState = nullptr;
    QAction* FActShow = nullptr;
    QAction* FActOpen = nullptr;
    QAction* FActSelectAll = nullptr;
    QAction* FActInvertSel = nullptr;
    QAction* FActActivateExcl = nullptr;
    QAction* FActActivate = nullptr;
    QAction* FActDeactivate = nullptr;
    QAction* FActRemove = nullptr;
    QAction* FActToTop = nullptr;
    QAction* FActUp = nullptr;
    QAction* FActDown = nullptr;
    QAction* FActToBottom = nullptr;
    QAction* FActUniteTop = nullptr;
    QAction* FActUniteBottom = nullptr;
    QAction* FActSelChecked = nullptr;
    QAction* FActSelUnchecked = nullptr;
    QAction* FActRename = nullptr;
    QAction* FActClear = nullptr;

    int FLastRemIdx = -1;
    bool FLoadImage = true;
    int FLastLoadedIdx = -1;
    int FLastLoadedCount = 0;
    QColor FBorderColor;
    std::function<void(const QString&)> FMessage;
    TAskFile FAskExportFile;
};

} // namespace quillon
