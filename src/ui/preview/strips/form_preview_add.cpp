/*
 * Builds the preview strip of three drop-down buttons: adding files or folders, toggling the
 * display filter, and list commands (clear, import, export, sort, columns, view profiles). Each
 * menu is rebuilt whenever its button opens, from the current filter and profile names. A chosen
 * entry comes back by id to the matching click handler. Dialogs and the booking of new items go
 * through replaceable functions, FDialogs and FBookAddItems. The second constructor therefore
 * takes a test's criteria and states. Only the parameterless constructor registers with the action
 * handler, docks the form and records it as the program instance. Filter changes are written under
 * the criteria's lock and then plan a list update.
 */
#include "ui/preview/strips/form_preview_add.h"

#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "persistence/column_info.h"
#include "persistence/persistence_files.h"
#include "core/settings/settings.h"
#include "ui/main/drop_paths.h"
#include "ui/main/window_access.h"
#include "ui/preview/strips/strip_common.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>

#include <mutex>

namespace quillon {

namespace {

// Qt's own folder dialog lets its views select several folders; the platform's does not.
QStringList ChooseFoldersDialog(QWidget* parent, const QString& startFolder) {
    QFileDialog dialog(parent, StripText("Hinzuzufügende Ordner auswählen:"), startFolder);
    dialog.setObjectName(QStringLiteral("dlgAddFolders"));
    // Only the non-native dialog has child views that can be switched to extended selection below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // The views are picked by the object names Qt's own dialog gives them; other children stay as
    // they are.
    for (auto* view : dialog.findChildren<QAbstractItemView*>())
        if (view->objectName() == u"listView" || view->objectName() == u"treeView")
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A cancelled dialog yields an empty list.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

bool ChooseListFileDialog(QWidget* parent, const QString& startFolder, QString& fileName,
                          TListEncoding& encoding) {
    QFileDialog dialog(parent, StripText("Eintragsliste importieren"), startFolder,
                       ItemListFileFilter());
    dialog.setObjectName(QStringLiteral("dlgImport"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("cbEncoding"));
    // Adds the encodings from 0 up to lenLatin1 in value order, so a combo index converts straight
    // back to the enum in the cast further down.
    for (int e = 0; e <= int(TListEncoding::lenLatin1); ++e)
        combo->addItem(ListEncodingCaption(TListEncoding(e)));
    combo->setCurrentIndex(int(encoding));
    auto* label = new QLabel(StripText("Kodierung:"), &dialog);
    label->setBuddy(combo);
    // The encoding row is added only when the dialog's layout is a grid. Without one, the combo is
    // not shown and the encoding comes back as passed in.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
    }
    // Only the first selected file is used; the ExistingFile mode allows one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    encoding = TListEncoding(combo->currentIndex());
    return true;
}

TFormPreviewAdd* ProgramInstance = nullptr;

} // namespace

TFormPreviewAdd::TFormPreviewAdd(QWidget* parent)
    : TFormPreviewAdd(Criteria(), ActionStates(), parent) {
    // Records the program's own instance; the destructor clears this only when it still points
    // here.
    ProgramInstance = this;
    FHandler = &ActionHandler();
    // Registration lets the handler call OnStateChanged; the destructor removes it again.
    FHandler->AddReceiver(this);
    DockForm(this, QStringLiteral("FormPreviewAdd"));
}

TFormPreviewAdd::TFormPreviewAdd(TCriteria& criteria, TActionStates& states, QWidget* parent)
    : QWidget(parent), dbtnPreviewAdd(new TDropDownButton(this)),
      dbtnPreviewEdit(new TDropDownButton(this)), dbtnPreviewList(new TDropDownButton(this)),
      FCriteria(criteria), FStates(states), FDialogs(DefaultDialogs()),
      FBookAddItems([](const QStringList& paths) { Planner().BookAddItems(paths, true); }) {
    RegisterStripTexts();
    setObjectName(QStringLiteral("FormPreviewAdd"));
    dbtnPreviewAdd->setObjectName(QStringLiteral("dbtnPreviewAdd"));
    dbtnPreviewEdit->setObjectName(QStringLiteral("dbtnPreviewEdit"));
    dbtnPreviewList->setObjectName(QStringLiteral("dbtnPreviewList"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (TDropDownButton* b : {dbtnPreviewAdd, dbtnPreviewEdit, dbtnPreviewList})
        layout->addWidget(b);
    setTabOrder(dbtnPreviewAdd, dbtnPreviewEdit);
    setTabOrder(dbtnPreviewEdit, dbtnPreviewList);

    dbtnPreviewAdd->SetPicture(StripIcon(QStringLiteral("strip-add"), QStringLiteral("list-add")));
    dbtnPreviewList->SetPicture(StripIcon(QStringLiteral("strip-list")));
    dbtnPreviewAdd->SetMenuBuilder([this] { return BuildAddMenu(); });
    dbtnPreviewEdit->SetMenuBuilder([this] { return BuildEditMenu(); });
    dbtnPreviewList->SetMenuBuilder([this] { return BuildListMenu(); });
    dbtnPreviewAdd->SetClickHandler([this](int id) { AddMenuClick(id); });
    dbtnPreviewEdit->SetClickHandler([this](int id) { EditMenuClick(id); });
    dbtnPreviewList->SetClickHandler([this](int id) { ListMenuClick(id); });

    // Sets the captions and the first edit picture once the buttons are wired.
    AfterLanguageChanged();
}

TFormPreviewAdd::~TFormPreviewAdd() {
    // Unregisters so the handler no longer calls into a destroyed form.
    if (FHandler)
        FHandler->RemoveReceiver(this);
    if (ProgramInstance == this)
        ProgramInstance = nullptr;
}

TFormPreviewAdd::TDialogs TFormPreviewAdd::DefaultDialogs() {
    TDialogs d;
    // Every default dialog uses this form as its parent.
    d.ChooseFiles = [this](const QString& start) {
        return QFileDialog::getOpenFileNames(this, StripText("Dateien auswählen"), start);
    };
    d.ChooseFolders = [this](const QString& start) {
        return ChooseFoldersDialog(this, start);
    };
    d.ChooseListFile = [this](const QString& start, QString& file, TListEncoding& encoding) {
        return ChooseListFileDialog(this, start, file, encoding);
    };
    d.ShowError = [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Quillon"), message);
    };
    return d;
}

void TFormPreviewAdd::AfterLanguageChanged() {
    dbtnPreviewAdd->SetCaption(StripText("Hinzufügen"));
    dbtnPreviewEdit->SetCaption(StripText("Bearbeiten"));
    dbtnPreviewList->SetCaption(StripText("Liste"));
    UpdateEditPicture();
}

void TFormPreviewAdd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The filter may have changed while the form was hidden, so the picture is brought up to date
    // on every show.
    UpdateEditPicture();
}

void TFormPreviewAdd::OnStateChanged(TActionHandler& handler) {
    // Only state changes in which a list update is pending refresh the picture.
    if (handler.States().IsToExecute(TActivity::UpdateList))
        UpdateEditPicture();
}

// --- add -------------------------------------------------------------------------------------

QList<TDropDownEntry> TFormPreviewAdd::BuildAddMenu() const {
    // The entry ids are the ones AddMenuClick compares against.
    return {{StripTextUpFirst("Dateien") + u"...", aidFiles},
            {StripTextUpFirst("Ordner") + u"...", aidFolders}};
}

void TFormPreviewAdd::AddMenuClick(int id) {
    TSettings& settings = Settings();
    QStringList taken;
    // Files are kept as chosen. For folders, a returned path that is not a folder is replaced by
    // its parent.
    if (id == aidFiles) {
        if (FDialogs.ChooseFiles)
            taken = FDialogs.ChooseFiles(settings.LastPath);
    } else if (id == aidFolders) {
        const QStringList chosen =
            FDialogs.ChooseFolders ? FDialogs.ChooseFolders(settings.LastPath) : QStringList();
        for (const QString& path : chosen)
            taken << (QFileInfo(path).isDir() ? path : QFileInfo(path).absolutePath());
    } else {
        return;
    }
    // A folder a file dialog can open: never a fragment of a name.
    if (!taken.isEmpty())
        settings.LastPath = CommonFolderOfPaths(taken);
    // A cancelled dialog books an empty list, which adds nothing.
    FBookAddItems(taken);
}

// --- edit ------------------------------------------------------------------------------------

QList<TDropDownEntry> TFormPreviewAdd::BuildEditMenu() {
    // Refreshes the button picture each time the menu opens, so it matches the ticks shown.
    UpdateEditPicture();
    const TDisplayFilter filter = FCriteria.DisplayFilterCopy();
    QList<TDropDownEntry> entries{{StripTextUpFirst("Dateien"), eidFiles},
                                  {StripTextUpFirst("Ordner"), eidDirs},
                                  {StripText("Inkl. Unterordner"), eidSubDirs}};
    const bool checked[] = {filter.IncludeFiles(), filter.IncludeDirs(), filter.IncludeSubDirs()};
    // The three entries and the checked array share one order: files, folders, subfolders.
    for (int i = 0; i < 3; ++i) {
        entries[i].Checkable = true;
        entries[i].Checked = checked[i];
    }
    return entries;
}

void TFormPreviewAdd::EditMenuClick(int id) {
    {
        // The list update reads the flags on its worker thread.
        std::lock_guard lock(FCriteria.Lock());
        TDisplayFilter& filter = FCriteria.DisplayFilter();
        switch (id) {
        case eidFiles:
            filter.SetIncludeFiles(!filter.IncludeFiles());
            break;
        case eidDirs:
            filter.SetIncludeDirs(!filter.IncludeDirs());
            break;
        case eidSubDirs:
            filter.SetIncludeSubDirs(!filter.IncludeSubDirs());
            break;
        default:
            // An unknown id returns before any picture update or planned list update.
            return;
        }
    }
    UpdateEditPicture();
    FStates.UpdateList().MarkAsPlanned();
}

void TFormPreviewAdd::UpdateEditPicture() {
    const TDisplayFilter filter = FCriteria.DisplayFilterCopy();
    const QString name = DisplayFilterPictureName(filter.IncludeFiles(), filter.IncludeDirs(),
                                                  filter.IncludeSubDirs());
    // The icon is reloaded only when the picture name changes.
    if (name == FEditPicture)
        return;
    FEditPicture = name;
    dbtnPreviewEdit->SetPicture(StripIcon(name));
}

// --- list ------------------------------------------------------------------------------------

QList<TDropDownEntry> TFormPreviewAdd::BuildListMenu() {
    // Stores a snapshot of the names; profile ids index into it, so ApplyProfile reads the same
    // list the menu showed.
    FProfiles = GetProfileNames();

    TDropDownEntry exportSel{StripText("Ausgewählte Einträge..."), lidExportSel};
    exportSel.Enabled = GetPreviewSelCount() > 0;
    // Submenu parents carry id -1 and are never clicked themselves.
    TDropDownEntry exportMenu{StripText("Exportieren"), -1};
    exportMenu.SubEntries = {{StripText("Alle Einträge..."), lidExportAll}, exportSel};

    TDropDownEntry profiles{StripText("Ansichtsprofile"), -1};
    // Each profile's id is lidFirstProfile plus its index; the third profile, for example, gets
    // lidFirstProfile + 2 and leads to ApplyProfile(2).
    for (int i = 0; i < FProfiles.size(); ++i)
        profiles.SubEntries.append({FProfiles[i], lidFirstProfile + i});
    profiles.Enabled = !FProfiles.isEmpty();

    return {{StripText("Leeren"), lidClear},
            TDropDownEntry::Separator(),
            {StripText("Importieren..."), lidImport},
            exportMenu,
            TDropDownEntry::Separator(),
            {StripText("Sortierung..."), lidSort},
            TDropDownEntry::Separator(),
            {StripText("Spalten anpassen..."), lidColumns},
            profiles};
}

void TFormPreviewAdd::ListMenuClick(int id) {
    switch (id) {
    case lidClear:
        FStates.ClearList().MarkAsPlanned();
        return;
    case lidImport:
        ImportList();
        return;
    case lidExportAll:
        ExportPreviewItems(TSelKind::slkAll);
        return;
    case lidExportSel:
        ExportPreviewItems(TSelKind::slkSelOnly);
        return;
    case lidSort:
        ShowSortSettings();
        // After the settings dialog closes, the column images are refreshed.
        UpdatePreviewColumnImages();
        return;
    case lidColumns:
        ShowColumnSettings();
        UpdatePreviewColumnImages();
        return;
    default:
        // Ids at or above lidFirstProfile are profiles; any other unknown id is ignored.
        if (id >= lidFirstProfile)
            ApplyProfile(id - lidFirstProfile);
        return;
    }
}

void TFormPreviewAdd::ApplyProfile(int index) {
    // Guards against an id that does not belong to the current snapshot.
    if (index < 0 || index >= FProfiles.size())
        return;
    const QString fileName = GetProfileFileName(FProfiles[index]);
    // Deleted since the menu was built: a missing file would read as the built-in set.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    const TColumnSetRead read = LoadColumnSet(fileName);
    // On a read error the message is shown and the current columns stay unchanged.
    if (!read.Error.isEmpty()) {
        if (FDialogs.ShowError)
            FDialogs.ShowError(read.Error);
        return;
    }
    // The columns are rebuilt first and their images updated after.
    RebuildPreviewColumns(read.Columns);
    UpdatePreviewColumnImages();
}

void TFormPreviewAdd::ImportList() {
    QString fileName;
    // lenSystem is preselected in the dialog; the user's choice overwrites it.
    TListEncoding encoding = TListEncoding::lenSystem;
    if (!FDialogs.ChooseListFile ||
        !FDialogs.ChooseListFile(Settings().LastFileListPath, fileName, encoding) ||
        fileName.isEmpty())
        return;
    QStringList lines;
    // On failure, the file is opened again only to read the system's error text for the message.
    if (!ReadItemListFile(fileName, encoding, lines)) {
        QFile file(fileName);
        (void)file.open(QIODevice::ReadOnly); // for the system's reason only
        if (FDialogs.ShowError)
            FDialogs.ShowError(ReadErrorMessage(fileName, file.errorString()));
        return;
    }
    // The remembered folder changes only after a successful read, then the lines are booked as new
    // items.
    Settings().LastFileListPath = QFileInfo(fileName).absolutePath();
    FBookAddItems(lines);
}

} // namespace quillon
