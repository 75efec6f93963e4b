#pragma once

#include "core/engine/task.h"
#include "core/text/enum_names.h"
#include "ui/translation/widget_translation.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QShowEvent;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace quillon {

class TFormOpPage;
class TFormOpRename;
class TFormOpMove;

enum class TWorkStatus { wstWaiting, wstRunning, wstError, wstFinished };
QUILLON_ENUM_NAMES(TWorkStatus, "wstWaiting", "wstRunning", "wstError", "wstFinished");

// The task dialog: lists the items of a task's rename and move operation on two pages, runs
// them on the UI thread when the user starts, asks how to go on after a failed item, and
// tidies the undo and redo history when it closes. The engine's TTask carries the protocol;
// this window shows its states and turns the user's choices into its calls.
class TFormOperations : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormOperations(QWidget* parent = nullptr);
    ~TFormOperations() override;

    // Shows the dialog modally for `mode`; true when the task was started.
    bool ShowModal(TDisplayMode mode);
    // Builds the task and fills the pages (what ShowModal does before showing); false with a
    // message in `error` when the task cannot be prepared (the history is held elsewhere).
    bool BuildTask(TDisplayMode mode, QString* error = nullptr);
    bool HasRenamed() const { return FStarted; }
    TWorkStatus WorkStatus() const { return FWorkStatus; }
    TDisplayMode DisplayMode() const { return FDisplayMode; }
    bool IsAborted() const { return FAborted; }

    // Where tasks take their items and history: the program's objects unless set (tests).
    void SetTaskSource(std::function<TTaskContext()> context, THistoryStore* store);

    TFormOpRename* RenamePage() const { return FRenamePage; }
    TFormOpMove* MovePage() const { return FMovePage; }

    void done(int result) override;
    void AfterLanguageChanged() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void Retranslate();
    void SetHeading();
    void SetOpTypeLabel(const QString& german);
    void InitialDisplay();
    void CountsDisplay(const TCount& counts);
    void UpdateStepLabel();
    void UpdateCommandButton();
    int TabOf(const IAmFileOperation& op) const;
    TFormOpPage* PageOf(const IAmFileOperation& op) const;
    QString PageName(int tab) const;

    void StartClicked();
    void StartTick();
    void Abort();
    void Decide(bool retry);
    void OnProgress(IAmFileOperation& op, int percent);
    void OnError(IAmFileOperation& op, int index);
    void OnChanged(IAmFileOperation& op, int index);
    void OnOperationFinished(IAmFileOperation& op);
    void OnTaskFinished();
    void SetTabState(int tab, const QIcon& icon);
    void ShowErrorStatus(bool error);

    std::function<TTaskContext()> FContextSource;
    THistoryStore* FStore = nullptr;
    std::unique_ptr<TTask> FTask;
    TDisplayMode FDisplayMode = TDisplayMode::dpmRename;
    TWorkStatus FWorkStatus = TWorkStatus::wstFinished;
    bool FStarted = false;
    bool FAborted = true;
    int FCurrOpIndex = 1;
    QString FOpTypeKey; // the German text of the operation label, without its colon

    QLabel* imgHeading = nullptr;
    QLabel* lblDialogStatus = nullptr;
    QTabWidget* pcLists = nullptr;
    QWidget* tbsOpRename = nullptr;
    QWidget* tbsOpMove = nullptr;
    TFormOpRename* FRenamePage = nullptr;
    TFormOpMove* FMovePage = nullptr;
    QFrame* pnlHandling = nullptr;
    QLabel* lblHandling = nullptr;
    QPushButton* btnRetry = nullptr;
    QPushButton* btnSkip = nullptr;
    QCheckBox* cbSkipAll = nullptr;
    QLabel* imgErrorStatus = nullptr;
    QLabel* lblStepCaption = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblErrorCaption = nullptr;
    QLabel* lblError = nullptr;
    QLabel* lblOpType = nullptr;
    QLabel* lblObjects = nullptr;
    QLabel* lblDelayed = nullptr;
    QProgressBar* pbProgress = nullptr;
    QPushButton* btnStart = nullptr;
    QTimer* timStart = nullptr;
};

} // namespace quillon
