/*
 * Holds the one set of window hooks in a function-local static. It wraps each hook in a caller
 * that falls back to a default value when the hook is empty. It also keeps the docking table:
 * RegisterDockHost stores guarded host pointers by form name and installs a table lookup as
 * GetDockParent when none is set. DockForm then asks GetDockParent for the host, lays the form
 * into it and shows it.
 */
#include "ui/main/window_access.h"

#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace quillon {

// Created on first use and shared by every caller for the rest of the program.
TWindowHooks& WindowHooks() {
    static TWindowHooks hooks;
    return hooks;
}

namespace {

// R is the fallback's type. Callers pass it explicitly when the fallback is nullptr, which would
// otherwise deduce std::nullptr_t.
template <typename R, typename F, typename... A> R Call(const F& f, R fallback, A&&... args) {
    return f ? f(std::forward<A>(args)...) : fallback;
}

template <typename F, typename... A> void Run(const F& f, A&&... args) {
    if (f)
        f(std::forward<A>(args)...);
}

} // namespace

QWidget* GetDockParent(const QString& formName) {
    return Call<QWidget*>(WindowHooks().GetDockParent, nullptr, formName);
}
bool ShowTaskDialog(TDisplayMode mode) {
    return Call(WindowHooks().ShowTaskDialog, false, mode);
}
void ShowConflictsDialog() {
    Run(WindowHooks().ShowConflictsDialog);
}
void ShowQuickRename(int itemIndex) {
    Run(WindowHooks().ShowQuickRename, itemIndex);
}
void ShowSortSettings() {
    Run(WindowHooks().ShowSortSettings);
}
void ShowColumnSettings() {
    Run(WindowHooks().ShowColumnSettings);
}
void ShowListEditor() {
    Run(WindowHooks().ShowListEditor);
}
void SetStatusHint(const QString& text) {
    Run(WindowHooks().SetStatusHint, text);
}
void UpdateSideDetails(TSourceInfo* item, int selCount) {
    Run(WindowHooks().UpdateSideDetails, item, selCount);
}
void ExecutePreviewListOp(TPreviewListOp op) {
    Run(WindowHooks().ExecutePreviewListOp, op);
}
void MovePreviewSelection(TMoveSelStep step) {
    Run(WindowHooks().MovePreviewSelection, step);
}
int GetPreviewSelCount() {
    return Call(WindowHooks().GetPreviewSelCount, 0);
}
void ExportPreviewItems(TSelKind kind) {
    Run(WindowHooks().ExportPreviewItems, kind);
}
void NotifySelectionChanged() {
    Run(WindowHooks().NotifySelectionChanged);
}
bool IsDetailsPageActive() {
    return Call(WindowHooks().IsDetailsPageActive, false);
}
void ShowHelp() {
    Run(WindowHooks().ShowHelp);
}

QTableView* GetPreviewListView() {
    return Call<QTableView*>(WindowHooks().GetPreviewListView, nullptr);
}
void SaveSettingsAndColumns() {
    Run(WindowHooks().SaveSettingsAndColumns);
}
void ResetLastLoadedIndex() {
    Run(WindowHooks().ResetLastLoadedIndex);
}
void UpdatePreviewColumnImages() {
    Run(WindowHooks().UpdatePreviewColumnImages);
}
void RebuildPreviewColumns(const TColumnInfoList& setWithFixed) {
    Run(WindowHooks().RebuildPreviewColumns, setWithFixed);
}

// An empty hook answers a default-constructed TActionListLoadInfo.
TActionListLoadInfo ShowActionListLoad() {
    const auto& hook = WindowHooks().ShowActionListLoad;
    return hook ? hook() : TActionListLoadInfo();
}

TActionListLoadInfo ShowActionListSave(const QString& category, const QString& name) {
    const auto& hook = WindowHooks().ShowActionListSave;
    return hook ? hook(category, name) : TActionListLoadInfo();
}

// An empty hook gives an empty caption, the same answer as a cancelled rename.
QString ShowActionRename(const QString& caption) {
    const auto& hook = WindowHooks().ShowActionRename;
    return hook ? hook(caption) : QString();
}

namespace {

// QPointer entries turn null when their host is destroyed; value() also gives a null pointer for
// an unknown name.
QHash<QString, QPointer<QWidget>>& DockHosts() {
    static QHash<QString, QPointer<QWidget>> hosts;
    return hosts;
}

} // namespace

// insert replaces an earlier host under the same name. The table lookup is installed only if
// GetDockParent is empty, so a hook set earlier stays in place, and one set later replaces the
// lookup.
void RegisterDockHost(const QString& formName, QWidget* host) {
    DockHosts().insert(formName, host);
    if (!WindowHooks().GetDockParent)
        WindowHooks().GetDockParent = [](const QString& name) -> QWidget* {
            return DockHosts().value(name).data();
        };
}

bool DockForm(QWidget* form, const QString& formName) {
    QWidget* host = GetDockParent(formName);
    if (!host)
        return false;
    // A host without a layout gets a zero-margin vertical one so the form fills it; an existing
    // layout is reused and the form is appended to it.
    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    form->setParent(host);
    // Makes the form a child widget rather than a top-level window. Reparenting and changing flags
    // hide a widget, hence the explicit show.
    form->setWindowFlags(Qt::Widget);
    host->layout()->addWidget(form);
    form->show();
    return true;
}

} // namespace quillon
