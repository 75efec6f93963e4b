/*
 * The task dialog. It builds a TTask from a context source, shows the rename and move operations
 * as tabs, and starts the task on a short single-shot timer after Start. Task callbacks then drive
 * progress, errors and the end display. FWorkStatus moves from waiting to running, between running
 * and error, and finally to finished. That state decides what the command button does and whether
 * done lets the dialog close. An error pauses the task with a decision panel whose answer goes to
 * TTask::Decide. Before the task is released, both pages are cleared so their models stop pointing
 * into it.
 */
#include "ui/task/form_operations.h"

#include "core/engine/task_context.h"
#include "ui/main/window_access.h"
#include "ui/main/window_geometry.h"
#include "ui/task/form_op_pages.h"
#include "ui/task/task_common.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using task_ui::ThemeIcon;
using task_ui::ToQColor;
using task_ui::Tr;

namespace {

// These indices match the order of the addTab calls in CreateControls.
constexpr int kRenameTab = 0;
constexpr int kMoveTab = 1;
constexpr int kIconSize = 32;

// For example, "Bearbeitet" becomes its translation followed by a colon.
QString Colon(const QString& german) {
    return Tr(german) + u':';
}

} // namespace

TFormOperations::TFormOperations(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormOperations"));
    task_ui::RegisterTexts();
    setModal(true);
    CreateControls();
    Retranslate();
    setMinimumSize(800, 400);
    resize(1024, 560);
    // The hook is cleared again in the destructor.
    WindowHooks().ShowTaskDialog = [this](TDisplayMode mode) {
        return ShowModal(mode);
    };
}

TFormOperations::~TFormOperations() {
    WindowHooks().ShowTaskDialog = nullptr;
    if (FTask) {
        // The pages are cleared before the task goes, so their models never point into freed
        // operations.
        FRenamePage->Clear();
        FMovePage->Clear();
        FTask.reset();
    }
}

void TFormOperations::SetTaskSource(std::function<TTaskContext()> context, THistoryStore* store) {
    // With a source set, the store is used exactly as given; without one, BuildTask takes the
    // program defaults.
    FContextSource = std::move(context);
    FStore = store;
}

void TFormOperations::CreateControls() {
    imgHeading = new QLabel(this);
    imgHeading->setObjectName(QStringLiteral("imgHeading"));
    lblDialogStatus = new QLabel(this);
    lblDialogStatus->setObjectName(QStringLiteral("lblDialogStatus"));
    QFont headFont = lblDialogStatus->font();
    headFont.setBold(true);
    headFont.setPointSizeF(headFont.pointSizeF() + 2);
    lblDialogStatus->setFont(headFont);
    auto* heading = new QHBoxLayout;
    heading->addWidget(imgHeading);
    heading->addWidget(lblDialogStatus, 1);

    pcLists = new QTabWidget(this);
    pcLists->setObjectName(QStringLiteral("pcLists"));
    tbsOpRename = new QWidget;
    tbsOpRename->setObjectName(QStringLiteral("tbsOpRename"));
    tbsOpMove = new QWidget;
    tbsOpMove->setObjectName(QStringLiteral("tbsOpMove"));
    FRenamePage = new TFormOpRename(tbsOpRename);
    FMovePage = new TFormOpMove(tbsOpMove);
    // Each page sits in a zero-margin layout inside its tab's host widget.
    for (auto [host, page] : {std::pair<QWidget*, QWidget*>{tbsOpRename, FRenamePage},
                              std::pair<QWidget*, QWidget*>{tbsOpMove, FMovePage}}) {
        auto* l = new QVBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(page);
    }
    // Tab texts start empty; Retranslate fills them.
    pcLists->addTab(tbsOpRename, QString());
    pcLists->addTab(tbsOpMove, QString());

    pnlHandling = new QFrame(this);
    pnlHandling->setObjectName(QStringLiteral("pnlHandling"));
    pnlHandling->setFrameShape(QFrame::StyledPanel);
    lblHandling = new QLabel(pnlHandling);
    lblHandling->setObjectName(QStringLiteral("lblHandling"));
    lblHandling->setWordWrap(true);
    btnRetry = new QPushButton(pnlHandling);
    btnRetry->setObjectName(QStringLiteral("btnRetry"));
    btnSkip = new QPushButton(pnlHandling);
    btnSkip->setObjectName(QStringLiteral("btnSkip"));
    cbSkipAll = new QCheckBox(pnlHandling);
    cbSkipAll->setObjectName(QStringLiteral("cbSkipAll"));
    auto* handling = new QHBoxLayout(pnlHandling);
    handling->addWidget(lblHandling, 1);
    handling->addWidget(btnRetry);
    handling->addWidget(btnSkip);
    handling->addWidget(cbSkipAll);
    // Hidden until OnError shows it.
    pnlHandling->hide();

    imgErrorStatus = new QLabel(this);
    imgErrorStatus->setObjectName(QStringLiteral("imgErrorStatus"));
    lblStepCaption = new QLabel(this);
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblErrorCaption = new QLabel(this);
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblOpType = new QLabel(this);
    lblOpType->setObjectName(QStringLiteral("lblOpType"));
    lblObjects = new QLabel(this);
    lblObjects->setObjectName(QStringLiteral("lblObjects"));
    lblDelayed = new QLabel(this);
    lblDelayed->setObjectName(QStringLiteral("lblDelayed"));
    lblDelayed->hide();
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    btnStart = new QPushButton(this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setMinimumWidth(120);

    auto* labels = new QHBoxLayout;
    labels->addWidget(imgErrorStatus);
    labels->addWidget(lblStepCaption);
    labels->addWidget(lblStep);
    labels->addSpacing(16);
    labels->addWidget(lblErrorCaption);
    labels->addWidget(lblError);
    labels->addSpacing(16);
    labels->addWidget(lblOpType);
    labels->addWidget(lblObjects);
    labels->addSpacing(16);
    labels->addWidget(lblDelayed);
    labels->addStretch(1);
    auto* status = new QVBoxLayout;
    status->addLayout(labels);
    status->addWidget(pbProgress);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(status, 1);
    bottom->addWidget(btnStart, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(pcLists, 1);
    layout->addWidget(pnlHandling);
    layout->addLayout(bottom);

    timStart = new QTimer(this);
    timStart->setObjectName(QStringLiteral("timStart"));
    // The task's Start runs about 50 ms after the click, from the event loop instead of inside the
    // click handler.
    timStart->setInterval(50);
    timStart->setSingleShot(true);

    connect(timStart, &QTimer::timeout, this, &TFormOperations::StartTick);
    // The single command button means Start while waiting, Abort while running or stopped on an
    // error, and Close when finished.
    connect(btnStart, &QPushButton::clicked, this, [this] {
        switch (FWorkStatus) {
        case TWorkStatus::wstWaiting:
            StartClicked();
            break;
        case TWorkStatus::wstRunning:
        case TWorkStatus::wstError:
            Abort();
            break;
        case TWorkStatus::wstFinished:
            FWorkStatus = TWorkStatus::wstFinished;
            close();
            break;
        }
    });
    connect(btnRetry, &QPushButton::clicked, this, [this] { Decide(true); });
    connect(btnSkip, &QPushButton::clicked, this, [this] { Decide(false); });

    // The tab order is the order of creation: pages, decision, command button. (Explicit
    // setTabOrder calls tie the item views' viewports into a loop.)
}

// Texts that do not depend on the task's progress.
void TFormOperations::Retranslate() {
    const auto label = [](QLabel* l, const QString& german) {
        l->setText(Tr(german));
        l->setAccessibleName(l->text());
    };
    const auto button = [](QAbstractButton* b, const QString& german) {
        b->setText(Tr(german));
        b->setAccessibleName(b->text());
    };
    setWindowTitle(Tr(QStringLiteral("Aufgaben")));
    label(lblHandling,
          QStringLiteral(
              "Es ist ein Fehler beim Umbenennen aufgetreten! Wie möchten Sie fortfahren?"));
    button(btnRetry, QStringLiteral("Nochmals versuchen"));
    button(btnSkip, QStringLiteral("Überspringen"));
    button(cbSkipAll, QStringLiteral("Weitere überspringen"));
    label(lblStepCaption, QStringLiteral("Schritt:"));
    label(lblErrorCaption, QStringLiteral("Fehler:"));
    label(lblDelayed, QStringLiteral("Warte auf Rückmeldung..."));
    pbProgress->setAccessibleName(Tr(QStringLiteral("Fortschritt")));
    imgErrorStatus->setAccessibleName(Tr(QStringLiteral("Status")));
    pnlHandling->setAccessibleName(lblHandling->text());
    // Only empty tab texts are filled here, so the " (done/total)" suffix set by InitialDisplay or
    // OnProgress survives. AfterLanguageChanged renames those tabs itself.
    for (int tab : {kRenameTab, kMoveTab})
        if (pcLists->tabText(tab).isEmpty())
            pcLists->setTabText(tab, PageName(tab));
    FRenamePage->Retranslate();
    FMovePage->Retranslate();
    UpdateCommandButton();
}

void TFormOperations::AfterLanguageChanged() {
    Retranslate();
    if (!FTask)
        return;
    SetHeading();
    SetOpTypeLabel(FOpTypeKey);
    for (int tab : {kRenameTab, kMoveTab}) {
        const QString text = pcLists->tabText(tab);
        // Keeps the count suffix. For example, a tab reading "Umbenennen (3/10)" keeps " (3/10)"
        // after the new page name; a tab without " (" gets just the name.
        const qsizetype count = text.lastIndexOf(u" ("_s);
        pcLists->setTabText(tab, PageName(tab) + (count >= 0 ? text.mid(count) : QString()));
    }
}

void TFormOperations::SetOpTypeLabel(const QString& german) {
    // The untranslated key is stored so a language change can translate it again.
    FOpTypeKey = german;
    lblOpType->setText(Colon(german));
}

void TFormOperations::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FWorkStatus == TWorkStatus::wstWaiting)
        btnStart->setFocus();
}

QString TFormOperations::PageName(int tab) const {
    return tab == kRenameTab ? Tr(QStringLiteral("Umbenennen")) : Tr(QStringLiteral("Verschieben"));
}

int TFormOperations::TabOf(const IAmFileOperation& op) const {
    // Every type other than rename maps to the move tab.
    return op.GetOpType() == TFileOperationType::fotRename ? kRenameTab : kMoveTab;
}

TFormOpPage* TFormOperations::PageOf(const IAmFileOperation& op) const {
    if (op.GetOpType() == TFileOperationType::fotRename)
        return FRenamePage;
    return FMovePage;
}

bool TFormOperations::ShowModal(TDisplayMode mode) {
    QString error;
    // The size is restored before building. On failure the warning shows Prepare's error, the
    // dialog never opens, and false is returned.
    RestoreDialogSize(this, Settings().RenameWindow);
    if (!BuildTask(mode, &error)) {
        QMessageBox::warning(parentWidget(), Tr(QStringLiteral("Aufgaben")),
                             Tr(QStringLiteral("Die Aufgabe konnte nicht vorbereitet werden.")) +
                                 u'\n' + error);
        return false;
    }
    exec();
    return HasRenamed();
}

bool TFormOperations::BuildTask(TDisplayMode mode, QString* error) {
    if (FTask) {
        // A task left over from a window that was never closed properly is tidied first.
        FRenamePage->Clear();
        FMovePage->Clear();
        FTask.reset();
    }
    FDisplayMode = mode;
    Retranslate();
    // The context and the store are taken from the same branch: either both come from
    // SetTaskSource or both are the defaults.
    TTaskContext context = FContextSource ? FContextSource() : DefaultTaskContext();
    THistoryStore* store = FContextSource ? FStore : &HistoryStore();
    auto task = std::make_unique<TTask>(mode, std::move(context), store);
    // The callbacks capture this. The task is owned by FTask and is released in done or the
    // destructor.
    task->OnProgress = [this](IAmFileOperation& op, int p) {
        OnProgress(op, p);
    };
    task->OnError = [this](IAmFileOperation& op, int i) {
        OnError(op, i);
    };
    task->OnChanged = [this](IAmFileOperation& op, int i) {
        OnChanged(op, i);
    };
    task->OnOperationFinished = [this](IAmFileOperation& op) {
        OnOperationFinished(op);
    };
    task->OnFinished = [this] {
        OnTaskFinished();
    };
    // On failure the local task is destroyed and FTask stays empty, since it was reset above.
    if (!task->Prepare(error))
        return false;
    FTask = std::move(task);

    SetHeading();

    // Both pages get the same list, and each takes the operation of its own type.
    FRenamePage->UpdateLvCount(FTask->Operations());
    FMovePage->UpdateLvCount(FTask->Operations());

    FWorkStatus = TWorkStatus::wstWaiting;
    FCurrOpIndex = 1;
    pnlHandling->hide();
    InitialDisplay();
    UpdateCommandButton();
    btnStart->setFocus();
    FStarted = false;
    // FAborted starts true, so StartTick starts nothing until StartClicked clears it.
    FAborted = true;
    return true;
}

void TFormOperations::SetHeading() {
    QIcon icon;
    QString title = Tr(QStringLiteral("Übersicht der durchzuführenden Aufgaben"));
    // Rename keeps the plain title; undo and redo put their action in front of it.
    switch (FDisplayMode) {
    case TDisplayMode::dpmRename:
        icon = ThemeIcon(QStringLiteral("edit-rename"), style(), QStyle::SP_FileDialogDetailedView);
        break;
    case TDisplayMode::dpmUndo:
        icon = ThemeIcon(QStringLiteral("edit-undo"), style(), QStyle::SP_ArrowBack);
        title = Tr(QStringLiteral("Änderungen rückgängig machen")) + u" - "_s + title;
        break;
    case TDisplayMode::dpmRedo:
        icon = ThemeIcon(QStringLiteral("edit-redo"), style(), QStyle::SP_ArrowForward);
        title = Tr(QStringLiteral("Änderungen wiederherstellen")) + u" - "_s + title;
        break;
    }
    imgHeading->setPixmap(icon.pixmap(kIconSize, kIconSize));
    imgHeading->setAccessibleName(title);
    lblDialogStatus->setText(title);
    lblDialogStatus->setAccessibleName(title);
}

void TFormOperations::InitialDisplay() {
    lblDelayed->hide();
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    lblError->setText(QStringLiteral("0"));
    lblError->setStyleSheet(QString());
    imgErrorStatus->hide();
    SetOpTypeLabel(QStringLiteral("Bearbeitet"));
    lblObjects->setText(QStringLiteral("0"));
    TOperationList& ops = FTask->Operations();
    // Walks backwards, so the first operation with items is handled last. It sets lblObjects and
    // the current tab. For example, with rename holding 5 items and move holding 3, move sets
    // "0/3" and then rename sets "0/5" and becomes current.
    for (int i = ops.Count() - 1; i >= 0; --i) {
        IAmFileOperation& op = *ops.At(i);
        const int n = op.GetCountOf().Overall;
        const int tab = TabOf(op);
        const QString count = u"0/"_s + QString::number(n);
        if (n > 0)
            lblObjects->setText(count);
        pcLists->setTabText(tab, PageName(tab) + u" ("_s + count + u')');
        pcLists->setTabIcon(tab, QIcon());
        // An operation with no items has its tab hidden, and UpdateStepLabel counts only visible
        // tabs.
        pcLists->setTabVisible(tab, n > 0);
        if (n > 0)
            pcLists->setCurrentIndex(tab);
    }
    UpdateStepLabel();
}

void TFormOperations::UpdateStepLabel() {
    int visible = 0;
    for (int tab = 0; tab < pcLists->count(); ++tab)
        visible += pcLists->isTabVisible(tab) ? 1 : 0;
    // For example, at step 1 with two visible tabs this shows "1/2".
    lblStep->setText(QString::number(FCurrOpIndex) + u'/' + QString::number(visible));
}

void TFormOperations::CountsDisplay(const TCount& counts) {
    lblError->setText(QString::number(counts.Errors));
    // The error count turns the conflict colour once it is above zero.
    lblError->setStyleSheet(counts.Errors > 0
                                ? QStringLiteral("color: %1;").arg(ToQColor(clConflict).name())
                                : QString());
    ShowErrorStatus(counts.Errors > 0);
    lblObjects->setText(QString::number(counts.Processed) + u'/' + QString::number(counts.Overall));
    // In the finished state the status icon stays visible and the label returns to the neutral
    // key.
    if (FWorkStatus == TWorkStatus::wstFinished) {
        imgErrorStatus->show();
        SetOpTypeLabel(QStringLiteral("Bearbeitet"));
    }
}

void TFormOperations::ShowErrorStatus(bool error) {
    const QIcon icon =
        error ? ThemeIcon(QStringLiteral("dialog-error"), style(), QStyle::SP_MessageBoxCritical)
              : ThemeIcon(QStringLiteral("dialog-information"), style(),
                          QStyle::SP_MessageBoxInformation);
    imgErrorStatus->setPixmap(icon.pixmap(16, 16));
    // Exposes the error state as a dynamic property of the label.
    imgErrorStatus->setProperty("isError", error);
}

void TFormOperations::UpdateCommandButton() {
    QString text;
    QIcon icon;
    switch (FWorkStatus) {
    case TWorkStatus::wstWaiting:
        text = Tr(QStringLiteral("Start"));
        icon = ThemeIcon(QStringLiteral("media-playback-start"), style(), QStyle::SP_MediaPlay);
        break;
    case TWorkStatus::wstRunning:
    case TWorkStatus::wstError:
        text = Tr(QStringLiteral("Abbrechen"));
        icon = ThemeIcon(QStringLiteral("process-stop"), style(), QStyle::SP_BrowserStop);
        break;
    case TWorkStatus::wstFinished:
        text = Tr(QStringLiteral("Schließen"));
        break;
    }
    btnStart->setText(text);
    btnStart->setAccessibleName(text);
    btnStart->setIcon(icon);
    // After an abort the running operation may still have to wind down (a move waits for its
    // copy to stop); the window can close only once it has.
    btnStart->setEnabled(!(FWorkStatus == TWorkStatus::wstFinished && FTask && FTask->IsStarted() &&
                           !FTask->IsFinished()));
    // While the task runs, Enter must not abort it by accident: the dialog's default command
    // is then "try again", which only answers while the decision panel is shown.
    const bool running =
        FWorkStatus == TWorkStatus::wstRunning || FWorkStatus == TWorkStatus::wstError;
    // Auto-default is off while running, so Enter cannot reach the Abort button.
    btnStart->setAutoDefault(!running);
    if (running)
        btnRetry->setDefault(true);
    else
        btnStart->setDefault(true);
}

void TFormOperations::StartClicked() {
    // FAborted is cleared before the timer runs. An Abort within the delay stops the timer and
    // sets FAborted again, so the task never starts.
    FAborted = false;
    FStarted = true;
    FWorkStatus = TWorkStatus::wstRunning;
    UpdateCommandButton();
    timStart->start();
}

void TFormOperations::StartTick() {
    timStart->stop();
    if (FTask && !FAborted)
        FTask->Start();
}

void TFormOperations::Abort() {
    // The state becomes finished at once. If the task has started but not ended,
    // UpdateCommandButton keeps the button disabled until OnTaskFinished.
    timStart->stop();
    if (FTask)
        FTask->Abort();
    FAborted = true;
    pnlHandling->hide();
    FWorkStatus = TWorkStatus::wstFinished;
    UpdateCommandButton();
    btnStart->setFocus();
}

void TFormOperations::Decide(bool retry) {
    TFailureHandlingType handling = TFailureHandlingType::fhtRetry;
    // Skip becomes skip-all when the check box is ticked; retry ignores the check box.
    if (!retry)
        handling = cbSkipAll->isChecked() ? TFailureHandlingType::fhtIgnoreAll
                                          : TFailureHandlingType::fhtIgnore;
    pnlHandling->hide();
    // The panel is hidden and events are processed before anything is forwarded. The state is
    // checked afterwards, since the events handled here may have aborted the task.
    QCoreApplication::processEvents();
    if (!FTask || !FTask->Current() || FWorkStatus != TWorkStatus::wstError)
        return;
    FWorkStatus = TWorkStatus::wstRunning;
    UpdateCommandButton();
    FTask->Decide(handling);
}

void TFormOperations::OnProgress(IAmFileOperation& op, int percent) {
    // The busy display appears only after an abort while the operation still waits for its thread;
    // the range 0..0 makes the bar indeterminate.
    const bool delayed = op.GetWaitingForThread() && FAborted;
    lblDelayed->setVisible(delayed);
    if (delayed)
        pbProgress->setRange(0, 0);
    else
        pbProgress->setRange(0, 100);
    pbProgress->setValue(percent);
    CountsDisplay(op.GetCountOf());
    const int tab = TabOf(op);
    // Uses the count CountsDisplay just wrote, for example "Verschieben (4/10)".
    pcLists->setTabText(tab, PageName(tab) + u" ("_s + lblObjects->text() + u')');
    pcLists->setCurrentIndex(tab);
    SetOpTypeLabel(op.GetOpType() == TFileOperationType::fotRename ? QStringLiteral("Umbenannt")
                                                                   : QStringLiteral("Verschoben"));
    // Keeps the abort button and the painting alive while the operation runs.
    QCoreApplication::processEvents();
}

void TFormOperations::OnError(IAmFileOperation& op, int index) {
    Q_UNUSED(index);
    FWorkStatus = TWorkStatus::wstError;
    // Skip-all is unticked at each error, so it must be chosen again every time.
    cbSkipAll->setChecked(false);
    pnlHandling->show();
    ShowErrorStatus(true);
    imgErrorStatus->show();
    SetTabState(TabOf(op),
                ThemeIcon(QStringLiteral("dialog-error"), style(), QStyle::SP_MessageBoxCritical));
    UpdateCommandButton();
    btnRetry->setFocus();
}

void TFormOperations::OnChanged(IAmFileOperation& op, int index) {
    PageOf(op)->RowChanged(index);
}

void TFormOperations::SetTabState(int tab, const QIcon& icon) {
    pcLists->setTabIcon(tab, icon);
}

void TFormOperations::OnOperationFinished(IAmFileOperation& op) {
    const int errors = op.GetCountOf().Errors;
    // Warning icon if the operation had errors, a done icon otherwise. This applies to aborted
    // operations too.
    SetTabState(TabOf(op), errors > 0 ? ThemeIcon(QStringLiteral("dialog-warning"), style(),
                                                  QStyle::SP_MessageBoxWarning)
                                      : ThemeIcon(QStringLiteral("emblem-default"), style(),
                                                  QStyle::SP_DialogApplyButton));
    if (FAborted || !FTask)
        return;
    TOperationList& ops = FTask->Operations();
    // The step advances only if a later operation has items. For example, with rename holding 5
    // items and move holding none, the label stays "1/1".
    for (int i = ops.IndexOf(&op) + 1; i < ops.Count(); ++i) {
        if (ops.At(i)->GetCountOf().Overall > 0) {
            ++FCurrOpIndex;
            UpdateStepLabel();
            return;
        }
    }
}

void TFormOperations::OnTaskFinished() {
    pnlHandling->hide();
    FWorkStatus = TWorkStatus::wstFinished;
    lblDelayed->hide();
    pbProgress->setRange(0, 100);
    pbProgress->setValue(100);
    // The end display uses the task's totals, not the last operation's counts.
    CountsDisplay(FTask->Counts());
    UpdateCommandButton();
    btnStart->setFocus();
}

void TFormOperations::done(int result) {
    // Closing, including Escape and the title-bar button, is refused while the task runs, waits on
    // an error, or is still winding down.
    if (FWorkStatus == TWorkStatus::wstRunning || FWorkStatus == TWorkStatus::wstError)
        return;
    if (FTask && FTask->IsStarted() && !FTask->IsFinished())
        return;
    FWorkStatus = TWorkStatus::wstFinished;
    StoreDialogSize(this, Settings().RenameWindow);
    if (FTask) {
        // The task is closed before the pages drop their operations and the task is released.
        FTask->Close();
        FRenamePage->Clear();
        FMovePage->Clear();
        FTask.reset();
    }
    QDialog::done(result);
}

} // namespace quillon
