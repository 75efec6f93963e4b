/*
 * Builds the preview list window: a table over TPreviewListModel beside a side panel in a
 * splitter, plus a bar with change counts, a conflicts link and undo, redo and rename buttons.
 * Action-handler state changes drive it: OnStateChanged runs at most one pending list activity per
 * call, marking it started and then executed, and then repaints and updates the buttons. Selection
 * changes reach the details panel through a timer, which starts only when the first selected row
 * or the selection count has changed. Other windows reach this one through hooks set in FillHooks
 * and cleared in the destructor.
 */
#include "ui/preview/form_preview.h"

#include "core/engine/conflicts.h"
#include "core/engine/history.h"
#include "core/engine/preview.h"
#include "core/items/planner.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "translation/language_manager.h"
#include "ui/preview/preview_list_model.h"
#include "ui/preview/preview_texts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace quillon {

using namespace preview_texts;

namespace {

// Milliseconds between a selection change and the details update; SetLoadImageInterval can change
// it.
constexpr int LoadImageInterval = 100;
const QColor DescrDark(26, 26, 26);
const QColor DescrGrey(148, 148, 148);
const QColor ConflictLink(214, 112, 103);
const QColor NeutralLink(80, 80, 80);

// Sets all three text roles, so labels, buttons and edits take the colour alike.
void SetTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void SetBold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// "Rückgängig..." with an empty history, "Rückgängig(3)..." otherwise.
QString TaskCaption(const char* german, int count) {
    // Only a positive count adds the number in brackets.
    if (count > 0)
        return Tr(german) + u'(' + QString::number(count) + QStringLiteral(")...");
    return Tr(german) + QStringLiteral("...");
}

void SetCaption(QPushButton* b, const QString& text) {
    b->setText(text);
    b->setAccessibleName(text);
}

} // namespace

// The controls and the context menu must exist before RetranslateUi sets their texts; the
// description and buttons get their first values before the window is docked and shown.
TFormPreview::TFormPreview(TPreviewEngineRefs engine, QWidget* parent)
    : QWidget(parent), FEngine(engine) {
    setObjectName(QStringLiteral("FormPreview"));
    preview_texts::Register();
    BuildControls();
    BuildContextMenu();
    RetranslateUi();
    SetViewColumns(DefaultColumnSet().Items());
    FillHooks();
    FEngine.Handler->AddReceiver(this);
    UpdateDescriptionControls();
    UpdateActions();

    // When a dock host is registered under this window's object name, the window moves into it; a
    // host without a layout first gets a margin-free one.
    if (QWidget* host = GetDockParent(objectName())) {
        setParent(host);
        if (!host->layout()) {
            auto* l = new QVBoxLayout(host);
            l->setContentsMargins(0, 0, 0, 0);
        }
        host->layout()->addWidget(this);
        show();
    }
}

// Every hook set in FillHooks captures this, so each one is cleared here.
TFormPreview::~TFormPreview() {
    FEngine.Handler->RemoveReceiver(this);
    TWindowHooks& h = WindowHooks();
    h.ExecutePreviewListOp = nullptr;
    h.GetPreviewSelCount = nullptr;
    h.ExportPreviewItems = nullptr;
    h.NotifySelectionChanged = nullptr;
    h.GetPreviewListView = nullptr;
    h.ResetLastLoadedIndex = nullptr;
    h.UpdatePreviewColumnImages = nullptr;
    h.RebuildPreviewColumns = nullptr;
}

void TFormPreview::BuildControls() {
    FModel = new TPreviewListModel(*FEngine.Display, this);
    // A click on a row's check toggle inverts that row's check state and updates the preview.
    FModel->SetOnCheckToggled([this](int row) {
        SwitchCheckState(row, TNewCheckState::chsInvert);
        FEngine.Preview->Update();
    });

    FView = new QTableView(this);
    FView->setObjectName(QStringLiteral("lvFiles"));
    FView->setModel(FModel);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setShowGrid(false);
    // Tab leaves the list for the buttons; the arrow keys move within it.
    FView->setTabKeyNavigation(false);
    FView->setWordWrap(false);
    FView->setTextElideMode(Qt::ElideRight);
    FView->setContextMenuPolicy(Qt::CustomContextMenu);
    FView->verticalHeader()->hide();
    FView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height, six pixels taller than a line of text.
    FView->verticalHeader()->setDefaultSectionSize(FView->fontMetrics().height() + 6);
    FView->horizontalHeader()->setSectionsMovable(true);
    // Columns cannot be narrowed below FixedColumnWidth.
    FView->horizontalHeader()->setMinimumSectionSize(FixedColumnWidth);
    FView->horizontalHeader()->setSectionsClickable(true);
    FView->horizontalHeader()->setSortIndicatorShown(true);
    FView->horizontalHeader()->setHighlightSections(false);
    FView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Both the view and its viewport pass their events through eventFilter; the key handling there
    // acts only on the view itself.
    FView->installEventFilter(this);
    FView->viewport()->installEventFilter(this);
    FModel->SetBaseFont(FView->font());

    connect(FView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormPreview::OnHeaderClicked);
    connect(FView->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this] { FView->viewport()->update(); });
    connect(FView, &QAbstractItemView::doubleClicked, this, [this] { RenameSingleFile(); });
    // A plain click goes through StartLoadImage, which starts the timer only when the first row or
    // the count has changed.
    connect(FView, &QAbstractItemView::clicked, this, [this] { StartLoadImage(); });
    connect(FView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        ContextMenu()->popup(FView->viewport()->mapToGlobal(pos));
    });
    connect(FView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RefreshActions(); });
    // A reset replaces the selection model's contents but not the model itself.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] { RefreshActions(); });

    FTimLoadImage = new QTimer(this);
    FTimLoadImage->setObjectName(QStringLiteral("timLoadImage"));
    FTimLoadImage->setInterval(LoadImageInterval);
    connect(FTimLoadImage, &QTimer::timeout, this, &TFormPreview::OnLoadImageTimer);

    FSidePanel = new QWidget(this);
    FSidePanel->setObjectName(QStringLiteral("pnlSide"));
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("splSide"));
    FSplitter->addWidget(FView);
    FSplitter->addWidget(FSidePanel);
    // Only the list stretches when the window resizes; the side panel keeps its width, and neither
    // can be collapsed.
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);
    FSplitter->setChildrenCollapsible(false);

    auto makeLabel = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    FLblChanges = makeLabel("lblChanges");
    FLblFolderCount = makeLabel("lblFolderChanges");
    FLblFolders = makeLabel("lblFolders");
    FLblJoin = makeLabel("lblChangesJoin");
    FLblFileCount = makeLabel("lblFileChanges");
    FLblFiles = makeLabel("lblFiles");
    // The join label is a fixed dash between the folder and file counts.
    FLblJoin->setText(QStringLiteral("-"));

    auto makeButton = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    FLblConflicts = makeButton("lblConflicts");
    // A flat button with a hand cursor serves as a link that opens the conflicts dialog.
    FLblConflicts->setFlat(true);
    FLblConflicts->setCursor(Qt::PointingHandCursor);
    FBtnUndo = makeButton("btnUndo");
    FBtnRedo = makeButton("btnRedo");
    FBtnRename = makeButton("btnRename");
    connect(FLblConflicts, &QPushButton::clicked, this, &TFormPreview::OnConflictsClicked);
    connect(FBtnUndo, &QPushButton::clicked, this, [this] { RunTask(TDisplayMode::dpmUndo); });
    connect(FBtnRedo, &QPushButton::clicked, this, [this] { RunTask(TDisplayMode::dpmRedo); });
    connect(FBtnRename, &QPushButton::clicked, this, [this] { RunTask(TDisplayMode::dpmRename); });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(4);
    bar->addWidget(FLblChanges);
    bar->addWidget(FLblFolderCount);
    bar->addWidget(FLblFolders);
    bar->addWidget(FLblJoin);
    bar->addWidget(FLblFileCount);
    bar->addWidget(FLblFiles);
    bar->addSpacing(12);
    bar->addWidget(FLblConflicts);
    bar->addStretch(1);
    bar->addWidget(FBtnUndo);
    bar->addWidget(FBtnRedo);
    bar->addWidget(FBtnRename);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(2);
    main->addWidget(FSplitter, 1);
    main->addLayout(bar);

    // Tab moves from the list to the conflicts link, undo, redo, then rename.
    setTabOrder(FView, FLblConflicts);
    setTabOrder(FLblConflicts, FBtnUndo);
    setTabOrder(FBtnUndo, FBtnRedo);
    setTabOrder(FBtnRedo, FBtnRename);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(); });
}

// Each hook forwards to a member of this window, so other windows can call them without knowing
// this class.
void TFormPreview::FillHooks() {
    TWindowHooks& h = WindowHooks();
    h.ExecutePreviewListOp = [this](TPreviewListOp op) {
        ExecuteListOp(op);
    };
    h.GetPreviewSelCount = [this] {
        return SelCount();
    };
    h.ExportPreviewItems = [this](TSelKind kind) {
        ExportItems(kind);
    };
    h.NotifySelectionChanged = [this] {
        StartLoadImage();
    };
    h.GetPreviewListView = [this] {
        return FView;
    };
    h.ResetLastLoadedIndex = [this] {
        ResetLastLoadedIndex();
    };
    h.UpdatePreviewColumnImages = [this] {
        UpdateColumnImages();
    };
    h.RebuildPreviewColumns = [this](const TColumnInfoList& set) {
        RebuildColumns(set);
    };
}

// Sets only fixed texts; the labels and captions that hold numbers come from
// UpdateDescriptionControls and UpdateActions.
void TFormPreview::RetranslateUi() {
    FView->setAccessibleName(Tr(PreviewList));
    FLblChanges->setText(Tr(Changes));
    FLblFolders->setText(Tr(Folders));
    FLblFiles->setText(Tr(Files));
    SetCaption(FBtnRename, Tr(Apply));
    FActShow->setText(Tr(ShowInFileManager));
    FActOpen->setText(Tr(Open));
    FActSelectAll->setText(Tr(SelectAll));
    FActInvertSel->setText(Tr(InvertSel));
    FMenuSelected->setTitle(Tr(SelectedItems));
    FActActivateExcl->setText(Tr(ActivateExcl));
    FActActivate->setText(Tr(Activate));
    FActDeactivate->setText(Tr(Deactivate));
    FActRemove->setText(Tr(Remove));
    FMenuMove->setTitle(Tr(Move));
    FActToTop->setText(Tr(ToTop));
    FActUp->setText(Tr(Up));
    FActDown->setText(Tr(Down));
    FActToBottom->setText(Tr(ToBottom));
    FMenuUnite->setTitle(Tr(Unite));
    FActUniteTop->setText(Tr(UniteTop));
    FActUniteBottom->setText(Tr(UniteBottom));
    FMenuByState->setTitle(Tr(SelectByState));
    FActSelChecked->setText(Tr(SelectChecked));
    FActSelUnchecked->setText(Tr(SelectUnchecked));
    FActRename->setText(Tr(RenameManually));
    FActClear->setText(Tr(ClearList));
}

// After the fixed texts, the model re-reads its header captions, and the controls with counts are
// rebuilt.
void TFormPreview::AfterLanguageChanged() {
    RetranslateUi();
    FModel->RefreshHeaders();
    UpdateDescriptionControls();
    UpdateActions();
}

// Each call runs only the first pending activity, in the order clear, fill, reposition,
// description; the others stay pending for a later call.
void TFormPreview::OnStateChanged(TActionHandler& handler) {
    TActionStates& s = handler.States();
    if (s.IsToExecute(TActivity::ClearFileLv)) {
        s.ClearFileLv().MarkAsStarted();
        // Emptying the rows, then SelectionChanged, refreshes the actions and lets the details
        // follow the now empty selection.
        FModel->SetRowCount(0);
        SelectionChanged();
        s.ClearFileLv().MarkAsExecuted();
    } else if (s.IsToExecute(TActivity::FillFileLv)) {
        s.FillFileLv().MarkAsStarted();
        // The new row count comes from the display list.
        FModel->SetRowCount(FEngine.Display->Count());
        ResetLastLoadedIndex();
        s.FillFileLv().MarkAsExecuted();
    } else if (s.IsToExecute(TActivity::ReposFileLv)) {
        s.ReposFileLv().MarkAsStarted();
        RepositionAfterRemove();
        s.ReposFileLv().MarkAsExecuted();
    } else if (s.IsToExecute(TActivity::UpdateDescrControls)) {
        s.UpdateDescrControls().MarkAsStarted();
        UpdateDescriptionControls();
        s.UpdateDescrControls().MarkAsExecuted();
    }
    // New names, marks and conflicts may have arrived with any hand-over.
    Repaint();
    UpdateActions();
}

// Selects the row at the last removed index, or the new last row when the list got shorter; with
// no rows nothing is selected. Example: with rows 0 to 4 left and FLastRemIdx at 7, row 4 becomes
// selected and current.
void TFormPreview::RepositionAfterRemove() {
    const int rows = FModel->rowCount();
    int row = FLastRemIdx >= rows ? rows - 1 : FLastRemIdx;
    if (row >= 0) {
        const QModelIndex index = FModel->index(row, 0);
        FView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        FView->scrollTo(index);
    }
    SelectionChanged();
    ResetLastLoadedIndex();
}

// Names, marks and conflicts can change without a change in row count, so the model refreshes
// every row before the viewport repaints.
void TFormPreview::Repaint() {
    FModel->RefreshAll();
    FView->viewport()->update();
}

void TFormPreview::SelectionChanged() {
    RefreshActions();
    StartLoadImage();
}

void TFormPreview::RefreshActions() {
    // The program's refresh reaches every window (this one included); alone, refresh ourselves.
    if (WindowHooks().UpdateActions)
        WindowHooks().UpdateActions();
    else
        UpdateActions();
}

// Undo and redo need an idle handler and a non-empty history; rename needs an idle handler, at
// least one change and no conflicts. Example: idle, with 3 changes and 1 conflict, leaves rename
// disabled.
void TFormPreview::UpdateActions() {
    const bool idle = FEngine.Handler->States().IsIdle();
    const int undo = FEngine.History->Undo().GetListsCount();
    const int redo = FEngine.History->Redo().GetListsCount();
    SetCaption(FBtnUndo, TaskCaption(preview_texts::Undo, undo));
    SetCaption(FBtnRedo, TaskCaption(preview_texts::Redo, redo));
    FBtnUndo->setEnabled(idle && undo > 0);
    FBtnRedo->setEnabled(idle && redo > 0);
    FBtnRename->setEnabled(idle && FEngine.Display->ChangesCount() > 0 &&
                           FEngine.Conflicts->GetCount() == 0);
    FLblConflicts->setEnabled(idle);
}

// When the task dialog returns true, the preview is set inactive, the rows are emptied and a list
// update is planned; either way the list repaints and the actions refresh.
void TFormPreview::RunTask(TDisplayMode mode) {
    if (ShowTaskDialog(mode)) {
        FEngine.Preview->SetPreviewState(TPreviewStateType::pstInactive);
        FModel->SetRowCount(0);
        FEngine.Handler->States().UpdateList().MarkAsPlanned();
    }
    Repaint();
    RefreshActions();
}

void TFormPreview::UpdateDescriptionControls() {
    // With an empty view every count is zero, even if the display list holds items. Example: 10
    // rows, 3 folders, 1 folder change and 4 file changes give "1/3 " and "4/7 ", both bold, in
    // the dark colour.
    const int rows = FModel->rowCount() > 0 ? FEngine.Display->Count() : 0;
    const int folderRows = rows > 0 ? FEngine.Display->FolderCount() : 0;
    const int folderChanges = rows > 0 ? FEngine.Display->FolderChangesCount() : 0;
    const int fileChanges = rows > 0 ? FEngine.Display->FileChangesCount() : 0;
    FLblFolderCount->setText(QString::number(folderChanges) + u'/' + QString::number(folderRows) +
                             u' ');
    FLblFileCount->setText(QString::number(fileChanges) + u'/' +
                           QString::number(rows - folderRows) + u' ');
    SetBold(FLblFolderCount, folderChanges > 0);
    SetBold(FLblFileCount, fileChanges > 0);
    const QColor descr = folderChanges + fileChanges > 0 ? DescrDark : DescrGrey;
    for (QLabel* l :
         {FLblChanges, FLblFolderCount, FLblFolders, FLblJoin, FLblFileCount, FLblFiles})
        SetTextColor(l, descr);

    const int conflicts = FEngine.Conflicts->GetCount();
    SetCaption(FLblConflicts, QString::number(conflicts) + u' ' + Tr(preview_texts::Conflicts));
    SetBold(FLblConflicts, conflicts > 0);
    SetTextColor(FLblConflicts, conflicts > 0 ? ConflictLink : NeutralLink);
    // Shows a warning icon while conflicts exist, and an apply icon otherwise.
    FLblConflicts->setIcon(style()->standardIcon(conflicts > 0 ? QStyle::SP_MessageBoxWarning
                                                               : QStyle::SP_DialogApplyButton));
}

// The colour is kept even when invalid; only a valid one is painted on the side panel.
void TFormPreview::UpdateColors(const QColor& borderColor) {
    FBorderColor = borderColor;
    if (borderColor.isValid()) {
        QPalette p = FSidePanel->palette();
        p.setColor(QPalette::Window, borderColor);
        FSidePanel->setPalette(p);
        FSidePanel->setAutoFillBackground(true);
    }
    UpdateDescriptionControls();
    Repaint();
}

void TFormPreview::OnConflictsClicked() {
    // The preview is updated once the dialog returns.
    ShowConflictsDialog();
    FEngine.Preview->Update();
}

// The clicked column's kind goes to the sort settings. A refused kind shows a message; an accepted
// one plans a list update. In both cases the indicator is then set from the stored settings.
void TFormPreview::OnHeaderClicked(int section) {
    const TSortKind kind = FModel->ColumnKind(section);
    if (!ApplyColumnClick(FEngine.Criteria->Sort(), kind)) {
        UpdateColumnImages(); // the header moved its arrow already; put it back
        ShowMessage(UnsortableColumnsText());
        return;
    }
    FEngine.Handler->States().UpdateList().MarkAsPlanned();
    UpdateColumnImages();
}

// Reads kind and direction under the sort lock. It then points the header's indicator at the first
// column, counting from 1, that shows that kind; column 0 is never searched, and -1 clears the
// indicator when no column matches.
void TFormPreview::UpdateColumnImages() {
    TSortKind kind;
    TSortDirection direction;
    {
        TSortSettings& sort = FEngine.Criteria->Sort();
        QMutexLocker lock(&sort.Lock());
        kind = sort.Kind();
        direction = sort.Direction();
    }
    int section = -1;
    for (int c = 1; c < FModel->columnCount(); ++c)
        if (FModel->ColumnKind(c) == kind) {
            section = c;
            break;
        }
    FView->horizontalHeader()->setSortIndicator(
        section, direction == TSortDirection::sodUp ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// A message callback, when set, replaces the message box.
void TFormPreview::ShowMessage(const QString& text) {
    if (FMessage) {
        FMessage(text);
        return;
    }
    QMessageBox::information(this, QApplication::applicationName(), text);
}

void TFormPreview::SetLoadImageInterval(int ms) {
    FTimLoadImage->setInterval(ms);
}

// QTimer::start restarts a running timer, so rapid selection changes end in one load after the
// interval; an unchanged first row and count start nothing.
void TFormPreview::StartLoadImage() {
    if (FirstSelectedRow() != FLastLoadedIdx || SelCount() != FLastLoadedCount)
        FTimLoadImage->start();
}

void TFormPreview::OnLoadImageTimer() {
    // With FLoadImage unset, only the last-loaded index is reset, and nothing is loaded.
    if (!FLoadImage) {
        ResetLastLoadedIndex();
        return;
    }
    FTimLoadImage->stop();
    // While another page is shown, nothing is loaded and the last-loaded values stay as they were.
    // The next StartLoadImage, which the side pager triggers on a tab change, therefore still sees
    // a difference.
    if (!IsDetailsPageActive())
        return;
    const int first = FirstSelectedRow();
    const int count = SelCount();
    // With no selection, null and count 0 are passed; the details panel shows an item only for
    // exactly one selected row.
    UpdateSideDetails(first >= 0 ? FEngine.Display->GetItem(first) : nullptr, count);
    FLastLoadedIdx = first;
    FLastLoadedCount = count;
}

// Keys on the list: Delete removes, Space inverts the check of the current row when that row is
// selected, F2 renames, and Shift+F10 opens the context menu at the current row. The keypad
// modifier is masked off so keypad keys count the same.
bool TFormPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FView && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
            ExecuteListOp(TPreviewListOp::ploRemove);
            return true;
        }
        if (key->key() == Qt::Key_Space && mods == Qt::NoModifier) {
            const QModelIndex current = FView->currentIndex();
            if (current.isValid() && FView->selectionModel()->isRowSelected(current.row())) {
                SwitchCheckState(current.row(), TNewCheckState::chsInvert);
                FEngine.Preview->Update();
            }
            // Space is consumed even when nothing was toggled, so the view's own Space handling
            // never runs.
            return true;
        }
        if (key->key() == Qt::Key_F2 && mods == Qt::NoModifier) {
            RenameSingleFile();
            return true;
        }
        if (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) {
            const QModelIndex current = FView->currentIndex();
            const QRect r = current.isValid() ? FView->visualRect(current) : QRect();
            ContextMenu()->popup(
                FView->viewport()->mapToGlobal(r.isValid() ? r.center() : QPoint(0, 0)));
            return true;
        }
    }
    // After every key release, such as arrow navigation, the details follow the new selection
    // through the timer.
    if (watched == FView && event->type() == QEvent::KeyRelease)
        StartLoadImage();
    return QWidget::eventFilter(watched, event);
}

} // namespace quillon
