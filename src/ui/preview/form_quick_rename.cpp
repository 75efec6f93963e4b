/*
 * A modal dialog that renames one item of the display list on disk. The constructor installs it in
 * the ShowQuickRename window hook, and the destructor clears that hook, so the preview list
 * reaches Execute with a row index. Execute stores the index and runs the dialog, and showEvent
 * fills the fields. While the user types, each valid candidate is written into the item's new name
 * and the preview list is repainted. DoRename checks the name, records the rename in the undo
 * history around the file system call, and either accepts or shows the failure while the dialog
 * stays open.
 */
#include "ui/preview/form_quick_rename.h"

#include "core/engine/history.h"
#include "core/engine/renamer.h"
#include "core/engine/task_context.h"
#include "core/items/sources.h"
#include "platform/fs_entries.h"
#include "platform/fs_rules.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"
#include "ui/preview/preview_texts.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace quillon {

using namespace preview_texts;

namespace {

// Looks the view up on each call and does nothing if there is none. Only the viewport is
// repainted; no model data is refreshed.
void RepaintPreviewList() {
    if (QTableView* view = GetPreviewListView())
        view->viewport()->update();
}

} // namespace

TFormQuickRename::TFormQuickRename(TPreviewEngineRefs engine, QWidget* parent)
    : QDialog(parent), FEngine(engine) {
    setObjectName(QStringLiteral("FormQuickRename"));
    preview_texts::Register();
    setModal(true);

    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);
    FEdtOldName = new QLineEdit(this);
    FEdtOldName->setObjectName(QStringLiteral("edtOldName"));
    FEdtOldName->setReadOnly(true);
    FEdtNewName = new QLineEdit(this);
    FEdtNewName->setObjectName(QStringLiteral("edtNewName"));
    FLblOldName = new QLabel(this);
    FLblOldName->setBuddy(FEdtOldName);
    FLblNewName = new QLabel(this);
    FLblNewName->setBuddy(FEdtNewName);
    FBtnRename = new QPushButton(this);
    FBtnRename->setObjectName(QStringLiteral("btnRename"));
    FBtnRename->setDefault(true);
    FBtnRename->setAutoDefault(true);

    auto* form = new QFormLayout;
    form->addRow(FLblOldName, FEdtOldName);
    form->addRow(FLblNewName, FEdtNewName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FBtnRename);
    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addLayout(form);
    main->addLayout(buttons);
    setMinimumWidth(420);
    // Tab moves from the new name to the button and then to the read-only current name.
    setTabOrder(FEdtNewName, FBtnRename);
    setTabOrder(FBtnRename, FEdtOldName);

    connect(FEdtNewName, &QLineEdit::textChanged, this, &TFormQuickRename::OnNewNameChanged);
    // Enter in the new name presses the (default) button only while it is enabled.
    connect(FBtnRename, &QPushButton::clicked, this, [this] { DoRename(); });

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(); });

    RetranslateUi();
    // The hook holds a single function, so the dialog constructed last receives the calls.
    WindowHooks().ShowQuickRename = [this](int itemIndex) {
        Execute(itemIndex);
    };
}

TFormQuickRename::~TFormQuickRename() {
    WindowHooks().ShowQuickRename = nullptr;
}

void TFormQuickRename::RetranslateUi() {
    setWindowTitle(Tr(QuickRenameCaption));
    FLblHeading->setText(Tr(QuickRenameHeading));
    FLblOldName->setText(Tr(CurrentName));
    FLblNewName->setText(Tr(NewName));
    FEdtOldName->setAccessibleName(FLblOldName->text());
    FEdtNewName->setAccessibleName(FLblNewName->text());
    FBtnRename->setText(Tr(RenameButton));
    FBtnRename->setAccessibleName(FBtnRename->text());
}

void TFormQuickRename::AfterLanguageChanged() {
    RetranslateUi();
}

// The item is looked up again on every call, so a row that no longer exists yields null.
TSourceInfo* TFormQuickRename::Item() const {
    return FEngine.Display->GetItem(FItemIndex);
}

// Returns false without showing the dialog when the row has no item; otherwise it returns true
// only if the dialog was accepted.
bool TFormQuickRename::Execute(int itemIndex) {
    FItemIndex = itemIndex;
    if (!Item())
        return false;
    return exec() == QDialog::Accepted;
}

// Both fields start with the current name, so the button starts disabled. The selected text is
// replaced by the first keystroke.
bool TFormQuickRename::Prepare() {
    const TSourceInfo* item = Item();
    if (!item)
        return false;
    FEdtOldName->setText(item->CurrName());
    FEdtNewName->setText(item->CurrName());
    FEdtNewName->setFocus();
    FEdtNewName->selectAll();
    OnNewNameChanged(FEdtNewName->text());
    return true;
}

void TFormQuickRename::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The rejection is queued so that it runs after the show event has finished.
    if (!Prepare())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TFormQuickRename::OnNewNameChanged(const QString& text) {
    TSourceInfo* item = Item();
    if (!item) {
        if (isVisible())
            reject();
        return;
    }
    // Exact comparison: a change of case alone is a rename.
    const bool enabled = !text.isEmpty() && text != item->CurrName();
    FBtnRename->setEnabled(enabled);
    if (enabled) {
        item->FNewName = text;
        RepaintPreviewList();
    }
}

void TFormQuickRename::ShowFailure(const QString& text) {
    if (FMessage) {
        FMessage(text);
        return;
    }
    QMessageBox::warning(this, windowTitle(), text);
}

// Order of checks: name rules, then the renamer's pre-check, then history bookkeeping around the
// rename. The first non-empty failure stops the later steps.
bool TFormQuickRename::DoRename() {
    TSourceInfo* item = Item();
    const QString newName = FEdtNewName->text();
    if (!item || newName.isEmpty() || newName == item->CurrName())
        return false;
    item->FNewName = newName;
    const QString folder = item->CurrPath();

    // A name must stay a name: on Linux a "/" would move the item into another folder.
    QString failure;
    // "." and ".." are refused alongside the characters the file system rules forbid for the
    // item's folder.
    if (newName == QLatin1String(".") || newName == QLatin1String("..") ||
        HasInvalidNameChars(newName, RulesForPath(folder)))
        failure =
            LanguageManager().Translate(QStringLiteral("Neuer Name enthält ungültige Zeichen"));
    if (failure.isEmpty()) {
        // The renamer is built with a context holding only this item.
        TRenamer check(TDisplayMode::dpmRename, MakeTaskContext(FEngine.Root, {item}));
        failure = check.CheckBeforeRename(*item);
    }
    if (failure.isEmpty()) {
        item->SetUndoPath(item->NewPath());
        item->SetRedoPath(folder);
        const QString from = folder + item->CurrName();
        const QString to = folder + newName;
        THistoryStore& history = *FEngine.History;
        QString error;
        // If the history task cannot start, its error becomes the failure and nothing is renamed.
        if (!history.BeginTask(TDisplayMode::dpmRename, &error)) {
            failure = error;
        } else {
            THistoryCatalog& undo = history.Undo();
            undo.AddList();
            auto copy = THistoryCatalog::MakeHistoryCopy(TFileOperationType::fotRename, *item,
                                                         TDisplayMode::dpmRename, QString());
            // The intent is recorded before the rename and its sequence number is kept. A success
            // commits it; a failure abandons it and removes the list added just above.
            const quint64 seq = undo.Intend(TFileOperationType::fotRename, from, to, *copy);
            const std::error_code ec = RenameNoReplace(from, to);
            if (!ec) {
                undo.Commit(TFileOperationType::fotRename, std::move(copy), seq);
                item->SetCurrName(newName);
            } else {
                undo.Abandon(seq);
                undo.DeleteLastList();
                // Only an existing target gets a translated message; other errors use the system's
                // message text, falling back to the unknown-conflict text if that is empty.
                if (ec == std::errc::file_exists)
                    failure = LanguageManager().Translate(
                        QStringLiteral("Eine Datei dieses Namens existiert bereits"));
                else
                    failure = QString::fromStdString(ec.message());
                if (failure.isEmpty())
                    failure = Tr(UnknownConflict);
            }
            // Reached on both outcomes once BeginTask succeeded, so every started task is ended.
            history.EndTask();
        }
    }
    // Stored even when empty, which clears an earlier failure. After a failure the dialog stays
    // open for another attempt.
    item->SetFailureMsg(failure);
    if (!failure.isEmpty()) {
        ShowFailure(failure);
        return false;
    }
    RepaintPreviewList();
    accept();
    return true;
}

} // namespace quillon
