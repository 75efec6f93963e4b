/*
 * Dialog that edits a working column set, FWorking, for the preview list. Choosing a combo entry
 * loads FWorking either from the preview list through a window hook or from a named set. Show,
 * hide and move change FWorking and then rebuild both lists from it, so the lists act as views of
 * it. Bearbeiten saves, renames and deletes named sets and refills the combo, which reloads
 * FWorking. OK hands FWorking to the preview list through another hook. The constructor publishes
 * the dialog through hooks and a static pointer, and the destructor withdraws them.
 */
#include "ui/dialogs/form_column_settings.h"

#include "translation/language_manager.h"
#include "ui/dialogs/form_view_profiles_rename.h"
#include "ui/dialogs/form_view_profiles_save.h"
#include "ui/main/window_access.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

// These German texts double as translation keys: Tr and AllTexts both read these same pointers.
const char16_t* const Title = u"Ansichtsprofile/Spalten";
const char16_t* const Heading = u"Ansichtsprofile bzw. Spalten anpassen";
const char16_t* const Profiles = u"Ansichtsprofile:";
const char16_t* const CurrentProfile = u"Aktuelles Profil";
const char16_t* const Edit = u"Bearbeiten";
const char16_t* const Shown = u"Angezeigt:";
const char16_t* const Available = u"Verfügbar:";
const char16_t* const Save = u"Speichern";
const char16_t* const SaveAs = u"Speichern als";
const char16_t* const Rename = u"Umbenennen...";
const char16_t* const Delete = u"Löschen";
const char16_t* const ShowColumn = u"Spalte anzeigen";
const char16_t* const HideColumn = u"Spalte ausblenden";
const char16_t* const MoveUp = u"Spalte nach vorne verschieben";
const char16_t* const MoveDown = u"Spalte nach hinten verschieben";
const char16_t* const Ok = u"OK";
const char16_t* const Cancel = u"Abbrechen";

// Item data role that holds a TSortKind as int on each list item, group heading and tree child.
// Texts can then be rebuilt on a language change, and the kind can be read back on show, hide and
// move.
constexpr int KindRole = Qt::UserRole;

// Looks up the current translation of one of the German constants above.
QString Tr(const char16_t* german) {
    return LanguageManager().Translate(QString::fromUtf16(german));
}

// The live dialog, if any; QPointer drops to null once the dialog object is destroyed, so Instance
// cannot hand out a dangling pointer.
QPointer<TFormColumnSettings>& TheInstance() {
    static QPointer<TFormColumnSettings> p;
    return p;
}

// The groups of "Verfügbar:" in their order, each with its kinds.
std::vector<std::pair<TSortKind, const std::vector<TSortKind>*>> AvailableGroups() {
    // Each pair is a group kind, shown as a bold heading, and the list of kinds under it; the
    // order here is the order of the groups in Verfügbar:.
    const TSortGroups& g = SortGroups();
    return {{TSortKind::sokGeneralData, &g.ColLvGeneralList()},
            {TSortKind::sokExifData, &g.ExifList()},
            {TSortKind::sokIptcData, &g.IptcList()},
            {TSortKind::sokImageData, &g.ImageList()},
            {TSortKind::sokAudioData, &g.AudioList()}};
}

// Arrow button that takes focus by Tab and by click and keeps its frame, at least 28 by 28 pixels.
QToolButton* MakeArrow(QWidget* AParent, const char* AName, Qt::ArrowType AArrow) {
    auto* b = new QToolButton(AParent);
    b->setObjectName(QLatin1String(AName));
    b->setArrowType(AArrow);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(false);
    b->setMinimumSize(28, 28);
    return b;
}

} // namespace

// Collects every German text of the dialog in one list so the constructor can register them all.
QStringList TFormColumnSettings::AllTexts() {
    QStringList texts;
    for (const char16_t* t :
         {Title, Heading, Profiles, CurrentProfile, Edit, Shown, Available, Save, SaveAs, Rename,
          Delete, ShowColumn, HideColumn, MoveUp, MoveDown, Ok, Cancel})
        texts << QString::fromUtf16(t);
    return texts;
}

TFormColumnSettings::TFormColumnSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FormColumnSettings"_s);
    setModal(true);
    // Registration comes before Build and Retranslate, so the first Retranslate already finds
    // every key.
    for (const QString& t : AllTexts())
        LanguageManager().Add(t);
    Build();
    Retranslate();
    // Published only once fully built; the three hooks capture this, and the destructor clears
    // them again.
    TheInstance() = this;
    WindowHooks().ShowColumnSettings = [this] {
        Execute();
    };
    // Save-as and rename requests from elsewhere run against this dialog's working set and
    // selected profile.
    WindowHooks().ShowViewProfilesSave = [this] {
        SaveProfileAs();
    };
    WindowHooks().ShowViewProfilesRename = [this] {
        RenameSelectedProfile();
    };
}

TFormColumnSettings::~TFormColumnSettings() {
    // Only the instance that is still published clears the hooks; an older dialog replaced by a
    // newer one leaves the newer one's hooks in place.
    if (TheInstance() == this) {
        WindowHooks().ShowColumnSettings = nullptr;
        WindowHooks().ShowViewProfilesSave = nullptr;
        WindowHooks().ShowViewProfilesRename = nullptr;
    }
}

TFormColumnSettings* TFormColumnSettings::Instance() {
    return TheInstance();
}

void TFormColumnSettings::Build() {
    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(u"lblHeading"_s);
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);

    FCbProfiles = new QComboBox(this);
    FCbProfiles->setObjectName(u"cbProfiles"_s);
    FLblProfiles = new QLabel(this);
    FLblProfiles->setObjectName(u"lblProfiles"_s);
    // The buddy passes the label's mnemonic focus to the combo.
    FLblProfiles->setBuddy(FCbProfiles);
    FDbtnEdit = new TDropDownButton(this);
    FDbtnEdit->setObjectName(u"dbtnEdit"_s);
    // The Bearbeiten menu comes from EditEntries, whose enabled states depend on the current
    // profile; the chosen entry's id goes to RunEditCommand.
    FDbtnEdit->SetMenuBuilder([this] { return EditEntries(); });
    FDbtnEdit->SetClickHandler([this](int id) { RunEditCommand(id); });

    FLvShown = new QListWidget(this);
    FLvShown->setObjectName(u"lvShown"_s);
    // The filter on both lists gives Enter and Ctrl+Up/Down their meanings in eventFilter.
    FLvShown->installEventFilter(this);
    FLblShown = new QLabel(this);
    FLblShown->setObjectName(u"lblShown"_s);
    FLblShown->setBuddy(FLvShown);
    FTvAvailable = new QTreeWidget(this);
    FTvAvailable->setObjectName(u"tvAvailable"_s);
    FTvAvailable->setHeaderHidden(true);
    FTvAvailable->setColumnCount(1);
    FTvAvailable->setRootIsDecorated(true);
    FTvAvailable->installEventFilter(this);
    FLblAvailable = new QLabel(this);
    FLblAvailable->setObjectName(u"lblAvailable"_s);
    FLblAvailable->setBuddy(FTvAvailable);

    FBtnUp = MakeArrow(this, "btnUp", Qt::UpArrow);
    FBtnDown = MakeArrow(this, "btnDown", Qt::DownArrow);
    FBtnShow = MakeArrow(this, "btnShow", Qt::LeftArrow);
    FBtnHide = MakeArrow(this, "btnHide", Qt::RightArrow);

    FBtnOk = new QPushButton(this);
    FBtnOk->setObjectName(u"btnOk"_s);
    // OK is the default button, but Enter inside either list is caught by eventFilter first.
    FBtnOk->setDefault(true);
    FBtnCancel = new QPushButton(this);
    FBtnCancel->setObjectName(u"btnCancel"_s);
    FBtnCancel->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(FLblProfiles);
    top->addWidget(FCbProfiles, 1);
    top->addWidget(FDbtnEdit);

    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(FBtnUp);
    arrows->addWidget(FBtnDown);
    arrows->addSpacing(16);
    arrows->addWidget(FBtnShow);
    arrows->addWidget(FBtnHide);
    arrows->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(FLblShown, 0, 0);
    lists->addWidget(FLvShown, 1, 0);
    // The arrow column sits between the two lists; columns 0 and 2 stretch equally, and column 1
    // keeps the buttons' width.
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(FLblAvailable, 0, 2);
    lists->addWidget(FTvAvailable, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FBtnOk);
    buttons->addWidget(FBtnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addLayout(top);
    main->addLayout(lists, 1);
    main->addLayout(buttons);
    resize(560, 460);

    // Tab runs across the dialog: profiles, menu, shown list, the four arrows, the available tree,
    // then OK and Cancel.
    setTabOrder(FCbProfiles, FDbtnEdit);
    setTabOrder(FDbtnEdit, FLvShown);
    setTabOrder(FLvShown, FBtnUp);
    setTabOrder(FBtnUp, FBtnDown);
    setTabOrder(FBtnDown, FBtnShow);
    setTabOrder(FBtnShow, FBtnHide);
    setTabOrder(FBtnHide, FTvAvailable);
    setTabOrder(FTvAvailable, FBtnOk);
    setTabOrder(FBtnOk, FBtnCancel);

    // activated fires only on a user choice, so the setCurrentIndex calls in FillProfiles and
    // SelectProfile do not loop back here.
    connect(FCbProfiles, &QComboBox::activated, this, &TFormColumnSettings::SelectProfile);
    // Only one of the two lists holds a selection at a time, and that selection decides which
    // arrow buttons are enabled.
    connect(FLvShown, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FLvShown->selectedItems().isEmpty())
            FTvAvailable->clearSelection();
        UpdateButtons();
    });
    connect(FTvAvailable, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!FTvAvailable->selectedItems().isEmpty())
            FLvShown->clearSelection();
        UpdateButtons();
    });
    // A double-click moves the entry across: in Angezeigt: it hides the column, in Verfügbar: it
    // shows it.
    connect(FLvShown, &QListWidget::itemDoubleClicked, this, &TFormColumnSettings::HideSelected);
    connect(FTvAvailable, &QTreeWidget::itemDoubleClicked, this,
            &TFormColumnSettings::ShowSelected);
    connect(FBtnShow, &QToolButton::clicked, this, &TFormColumnSettings::ShowSelected);
    connect(FBtnHide, &QToolButton::clicked, this, &TFormColumnSettings::HideSelected);
    connect(FBtnUp, &QToolButton::clicked, this,
            [this] { MoveSelected(TListMoveDirection::lmdUp); });
    connect(FBtnDown, &QToolButton::clicked, this,
            [this] { MoveSelected(TListMoveDirection::lmdDown); });
    connect(FBtnOk, &QPushButton::clicked, this, &TFormColumnSettings::ApplyAndClose);
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormColumnSettings::Retranslate() {
    setWindowTitle(Tr(Title));
    FLblHeading->setText(Tr(Heading));
    FLblProfiles->setText(Tr(Profiles));
    // Accessible names drop the label's colon.
    FCbProfiles->setAccessibleName(Tr(Profiles).remove(u':'));
    // Entry 0 is Aktuelles Profil; the named sets after it are shown as stored and are not
    // translated.
    if (FCbProfiles->count() > 0)
        FCbProfiles->setItemText(0, Tr(CurrentProfile));
    FDbtnEdit->SetCaption(Tr(Edit));
    FDbtnEdit->setAccessibleName(Tr(Edit));
    FLblShown->setText(Tr(Shown));
    FLvShown->setAccessibleName(Tr(Shown).remove(u':'));
    FLblAvailable->setText(Tr(Available));
    FTvAvailable->setAccessibleName(Tr(Available).remove(u':'));
    const std::pair<QToolButton*, const char16_t*> arrows[] = {
        {FBtnShow, ShowColumn}, {FBtnHide, HideColumn}, {FBtnUp, MoveUp}, {FBtnDown, MoveDown}};
    for (const auto& [button, text] : arrows) {
        button->setToolTip(Tr(text));
        button->setAccessibleName(Tr(text));
    }
    FBtnOk->setText(Tr(Ok));
    FBtnOk->setAccessibleName(FBtnOk->text());
    FBtnCancel->setText(Tr(Cancel));
    FBtnCancel->setAccessibleName(FBtnCancel->text());
    // List items are re-captioned from the kind stored under KindRole, not from their old text.
    for (int i = 0; i < FLvShown->count(); ++i) {
        QListWidgetItem* item = FLvShown->item(i);
        item->setText(GetSortKindCaption(TSortKind(item->data(KindRole).toInt())));
    }
    for (int g = 0; g < FTvAvailable->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = FTvAvailable->topLevelItem(g);
        group->setText(0, GetSortKindCaption(TSortKind(group->data(0, KindRole).toInt())));
        for (int i = 0; i < group->childCount(); ++i)
            group->child(i)->setText(
                0, GetSortKindCaption(TSortKind(group->child(i)->data(0, KindRole).toInt())));
    }
}

void TFormColumnSettings::AfterLanguageChanged() {
    Retranslate();
}

// Listing the profiles also reloads FWorking from the preview list, so each opening starts from
// the columns now shown and drops unsaved edits from an earlier opening.
void TFormColumnSettings::Prepare() {
    FillProfiles(QString());
    FLvShown->setFocus();
}

bool TFormColumnSettings::Execute() {
    Prepare();
    return exec() == QDialog::Accepted;
}

// Rebuilds the combo, Aktuelles Profil first, then the named sets, and loads the chosen entry.
void TFormColumnSettings::FillProfiles(const QString& ASelect) {
    FCbProfiles->clear();
    FCbProfiles->addItem(Tr(CurrentProfile));
    FCbProfiles->addItems(GetProfileNames());
    // An empty ASelect gives 0, and so does a name not in the combo, because std::max raises
    // findText's -1 to 0. Example: "Kurz" at position 3 gives index 3.
    const int index = ASelect.isEmpty() ? 0 : std::max(0, FCbProfiles->findText(ASelect));
    FCbProfiles->setCurrentIndex(index);
    // Called directly because setCurrentIndex emits no activated signal.
    SelectProfile(index);
}

void TFormColumnSettings::SelectProfile(int AIndex) {
    // Keeps the combo in step when this is called from code rather than from the combo itself.
    if (AIndex != FCbProfiles->currentIndex())
        FCbProfiles->setCurrentIndex(AIndex);
    // Index 0 and -1 (an empty combo) both take the preview list's columns.
    if (AIndex <= 0) {
        // Without the hook, the working set becomes empty.
        FWorking =
            WindowHooks().GetPreviewColumns ? WindowHooks().GetPreviewColumns() : TColumnInfoList();
    } else {
        QString error;
        // A failed read with no error text stays silent; any error text goes to OnMessage if it is
        // set, else to a warning box.
        if (!FWorking.AssignProfile(FCbProfiles->itemText(AIndex), &error) && !error.isEmpty()) {
            if (OnMessage)
                OnMessage(error);
            else
                QMessageBox::warning(this, windowTitle(), error);
        }
    }
    // Selects the first column when there is one; -1 leaves no row selected.
    FillShown(FWorking.Count() > 0 ? 0 : -1);
    FillAvailable();
    UpdateButtons();
}

QString TFormColumnSettings::SelectedProfile() const {
    return FCbProfiles->currentIndex() > 0 ? FCbProfiles->currentText() : QString();
}

// Rebuilds Angezeigt: from FWorking. Signals are blocked so the clear and refill do not run the
// selection handler midway; callers run UpdateButtons afterwards.
void TFormColumnSettings::FillShown(int ASelectRow) {
    const QSignalBlocker block(FLvShown);
    FLvShown->clear();
    for (const TColumnInfo& c : FWorking.Items()) {
        auto* item = new QListWidgetItem(GetSortKindCaption(c.Kind()), FLvShown);
        item->setData(KindRole, int(c.Kind()));
    }
    if (ASelectRow >= 0 && ASelectRow < FLvShown->count()) {
        FLvShown->setCurrentRow(ASelectRow);
        // Done by hand, since the blocked signal would otherwise have cleared the other list.
        FTvAvailable->clearSelection();
    }
}

void TFormColumnSettings::FillAvailable() {
    const QSignalBlocker block(FTvAvailable);
    // Keep which groups the user folded.
    QList<int> collapsed;
    // The collapsed state is remembered by group kind, which survives the clear below; the items
    // themselves do not.
    for (int g = 0; g < FTvAvailable->topLevelItemCount(); ++g)
        if (!FTvAvailable->topLevelItem(g)->isExpanded())
            collapsed << FTvAvailable->topLevelItem(g)->data(0, KindRole).toInt();
    FTvAvailable->clear();
    for (const auto& [groupKind, kinds] : AvailableGroups()) {
        auto* group = new QTreeWidgetItem(FTvAvailable, {GetSortKindCaption(groupKind)});
        group->setData(0, KindRole, int(groupKind));
        // Group headings are enabled but not selectable, so a selection in the tree is always a
        // column kind.
        group->setFlags(Qt::ItemIsEnabled);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        for (const TSortKind kind : *kinds) {
            // Kinds already in the working set are left out, so each kind appears in only one of
            // the two lists.
            if (FWorking.ContainsKind(kind))
                continue;
            auto* item = new QTreeWidgetItem(group, {GetSortKindCaption(kind)});
            item->setData(0, KindRole, int(kind));
        }
        // New groups, and groups that were open before, are expanded.
        group->setExpanded(!collapsed.contains(int(groupKind)));
    }
}

void TFormColumnSettings::UpdateButtons() {
    // currentRow can be set with nothing selected; only a selected row counts, otherwise -1.
    const int row = FLvShown->selectedItems().isEmpty() ? -1 : FLvShown->currentRow();
    const QList<QTreeWidgetItem*> avail = FTvAvailable->selectedItems();
    // Show needs a child item; a top-level item is a group heading.
    FBtnShow->setEnabled(!avail.isEmpty() && avail.first()->parent() != nullptr);
    FBtnHide->setEnabled(row >= 0);
    FBtnUp->setEnabled(row > 0);
    // Example: with 4 shown columns, row 3 enables Up but not Down, and row 0 enables Down only.
    FBtnDown->setEnabled(row >= 0 && row < FLvShown->count() - 1);
}

void TFormColumnSettings::ShowSelected() {
    const QList<QTreeWidgetItem*> avail = FTvAvailable->selectedItems();
    if (avail.isEmpty() || !avail.first()->parent())
        return;
    QTreeWidgetItem* item = avail.first();
    // The position is taken before the refill, which deletes every tree item, this one included.
    const int group = FTvAvailable->indexOfTopLevelItem(item->parent());
    const int index = item->parent()->indexOfChild(item);
    // FWorking changes first, and both views are then rebuilt from it.
    FWorking.Add(TSortKind(item->data(0, KindRole).toInt()));
    FillShown(-1);
    FillAvailable();
    // The keyboard stays in "Verfügbar:", on the entry that took the moved one's place.
    QTreeWidgetItem* top = FTvAvailable->topLevelItem(group);
    if (top && top->childCount() > 0)
        FTvAvailable->setCurrentItem(top->child(std::min(index, top->childCount() - 1)));
    else if (top)
        FTvAvailable->setCurrentItem(top);
    UpdateButtons();
}

void TFormColumnSettings::HideSelected() {
    const int row = FLvShown->selectedItems().isEmpty() ? -1 : FLvShown->currentRow();
    if (row < 0)
        return;
    FWorking.Remove(TSortKind(FLvShown->item(row)->data(KindRole).toInt()));
    // Selects the row that took the removed one's place, or the new last row. Example: hiding row
    // 2 of 3 leaves 2 columns and selects row 1; hiding the only column gives -1 and no selection.
    FillShown(std::min(row, FWorking.Count() - 1));
    FillAvailable();
    UpdateButtons();
}

void TFormColumnSettings::MoveSelected(TListMoveDirection ADirection) {
    const int row = FLvShown->selectedItems().isEmpty() ? -1 : FLvShown->currentRow();
    const int target = ADirection == TListMoveDirection::lmdUp ? row - 1 : row + 1;
    // Row -1 (no selection) and moves past either end are ignored.
    if (row < 0 || target < 0 || target >= FWorking.Count())
        return;
    FWorking.MoveItem(row, ADirection);
    // Only the order changed, so Verfügbar: needs no rebuild; the moved column stays selected at
    // its new row.
    FillShown(target);
    UpdateButtons();
}

QList<TDropDownEntry> TFormColumnSettings::EditEntries() const {
    const bool named = FCbProfiles->currentIndex() > 0;
    // The ellipsis is appended outside the translation, so the same key serves with and without
    // it.
    QList<TDropDownEntry> entries{{Tr(Save), ecSave},
                                  {Tr(SaveAs) + u"..."_s, ecSaveAs},
                                  {Tr(Rename), ecRename},
                                  {Tr(Delete), ecDelete}};
    for (TDropDownEntry& e : entries)
        e.Enabled = named || e.Id == ecSaveAs;
    return entries;
}

void TFormColumnSettings::RunEditCommand(int AId) {
    switch (AId) {
    case ecSave:
        SaveProfile();
        break;
    case ecSaveAs:
        SaveProfileAs();
        break;
    case ecRename:
        RenameSelectedProfile();
        break;
    case ecDelete:
        DeleteSelectedProfile();
        break;
    default:
        break;
    }
}

// Writes FWorking over the selected named set; nothing happens for Aktuelles Profil, and a failed
// write is not reported here.
void TFormColumnSettings::SaveProfile() {
    const QString name = SelectedProfile();
    if (!name.isEmpty())
        SaveColumnSet(FWorking, GetProfileFileName(name));
}

void TFormColumnSettings::SaveProfileAs() {
    const QStringList names = GetProfileNames();
    QString name;
    // The shared save dialog is used when one exists; otherwise a temporary one is made on the
    // stack and is destroyed on return.
    if (TFormViewProfilesSave* dialog = TFormViewProfilesSave::Instance()) {
        name = dialog->Execute(names, SelectedProfile());
    } else {
        TFormViewProfilesSave own(this);
        name = own.Execute(names, SelectedProfile());
    }
    // A cancel (empty name) or a failed save leaves the combo as it was.
    if (name.isEmpty() || !SaveColumnSet(FWorking, GetProfileFileName(name)))
        return;
    // Refilling selects the new name, and SelectProfile then reloads FWorking from the set just
    // written.
    FillProfiles(name);
}

void TFormColumnSettings::RenameSelectedProfile() {
    const QString oldName = SelectedProfile();
    if (oldName.isEmpty())
        return;
    QString newName;
    // The shared rename dialog is used if there is one, otherwise a temporary one.
    if (TFormViewProfilesRename* dialog = TFormViewProfilesRename::Instance()) {
        newName = dialog->Execute(oldName);
    } else {
        TFormViewProfilesRename own(this);
        newName = own.Execute(oldName);
    }
    if (newName.isEmpty())
        return;
    // A rename onto a taken name changes nothing; the old name stays selected.
    FillProfiles(RenameProfile(oldName, newName) ? newName : oldName);
}

// Deleting returns to Aktuelles Profil, which reloads the preview list's columns; DeleteProfile's
// result is not checked.
void TFormColumnSettings::DeleteSelectedProfile() {
    const QString name = SelectedProfile();
    if (name.isEmpty())
        return;
    DeleteProfile(name);
    FillProfiles(QString());
}

// Without the hook the dialog still closes as accepted, but nothing is applied.
void TFormColumnSettings::ApplyAndClose() {
    if (WindowHooks().ApplyPreviewColumnSet)
        WindowHooks().ApplyPreviewColumnSet(FWorking);
    accept();
}

bool TFormColumnSettings::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AEvent->type() != QEvent::KeyPress)
        return QDialog::eventFilter(AWatched, AEvent);
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    // Return and the keypad's Enter count alike.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter moves the entry to the other list (not "OK"); Ctrl+Up/Down reorder the columns.
    if (AWatched == FLvShown) {
        if (enter) {
            HideSelected();
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                MoveSelected(key->key() == Qt::Key_Up ? TListMoveDirection::lmdUp
                                                      : TListMoveDirection::lmdDown);
                return true;
            }
        }
    } else if (AWatched == FTvAvailable && enter) {
        QTreeWidgetItem* current = FTvAvailable->currentItem();
        // Enter on a group heading folds or unfolds it; on a column kind it shows that kind.
        if (current && !current->parent())
            current->setExpanded(!current->isExpanded());
        else
            ShowSelected();
        // Enter is consumed in the tree in every case, so it never reaches the default OK button.
        return true;
    }
    // Other keys, and Ctrl with any key other than Up or Down, pass on unchanged.
    return QDialog::eventFilter(AWatched, AEvent);
}

} // namespace quillon
