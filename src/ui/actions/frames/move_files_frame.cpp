/*
 * Edits where moved files go and which sub-folder levels are built from name parts. A combo
 * chooses between keeping each item's folder and a new absolute path, with a line edit, a browse
 * button and an error label for that path. A tab widget holds one TPartRows editor per sub-folder
 * level. Load turns the record's path and list into the target choice and the tabs through
 * SetListLines; Save writes them back, using ListLines for the tabs. Adding, closing and moving
 * tabs all end in renumbered captions and a rebuilt keyboard tab order, and closing or loading
 * leaves at least one tab.
 */
#include "ui/actions/frames/move_files_frame.h"

#include "core/operations/ser_data.h"
#include "core/text/text_utils.h"
#include "ui/actions/frames/list_frame_common.h"
#include "ui/widgets/file_name_edit.h"
#include "ui/widgets/part_rows.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace quillon {

using list_frames::Tr;

namespace {

// An untranslated caption stem; RenumberTabs passes it through Tr on every call, so the captions
// follow the current language.
const QString kSubFolder = QStringLiteral("Unterordner");

} // namespace

// Builds the name-part menu tree. Every part kind from enum value 1 upward is grouped under the
// kind GetNamePartParent reports for it, and the tree is expanded from the kinds whose parent is
// ptNone. A kind with children becomes a submenu without an Id. A kind without children becomes a
// leaf carrying its enum name as Id.
QList<TPartRowEntry> TFrameMoveFiles::NamePartEntries() {
    std::map<int, QList<TPartKind>> children;
    for (int i = 1; i < EnumCount<TPartKind>(); ++i) {
        const auto kind = static_cast<TPartKind>(i);
        children[static_cast<int>(GetNamePartParent(kind))].append(kind);
    }
    // The lambda is held in a std::function so that it can call itself through the reference it
    // captures.
    std::function<TPartRowEntry(TPartKind, QStringList)> entry = [&](TPartKind kind,
                                                                     QStringList shown) {
        TPartRowEntry e;
        e.Caption = GetNamePartOwnCaption(kind);
        // shown is a per-call copy, so appending here extends only this branch's path; e.g. a leaf
        // two levels below a root gets the captions [root, middle, leaf].
        shown.append(e.Caption);
        auto it = children.find(static_cast<int>(kind));
        if (it == children.end()) {
            // A leaf: it writes its identifier and shows its full caption.
            e.Id = EnumToName(kind);
            e.Shown = shown;
        } else {
            for (TPartKind child : it->second)
                e.SubEntries.append(entry(child, shown));
        }
        return e;
    };
    QList<TPartRowEntry> entries;
    // operator[] creates an empty group when no kind has ptNone as its parent, and then the menu
    // is empty.
    for (TPartKind root : children[static_cast<int>(TPartKind::ptNone)])
        entries.append(entry(root, {}));
    return entries;
}

TFrameMoveFiles::TFrameMoveFiles(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FTarget(new QComboBox(this)), FPath(new QLineEdit(this)),
      FBrowse(new QToolButton(this)), FPathError(new QLabel(this)), FTabs(new QTabWidget(this)),
      FAddTab(new QToolButton(FTabs)), FCloseTab(new QToolButton(FTabs)),
      FTabLeft(new QToolButton(FTabs)), FTabRight(new QToolButton(FTabs)) {
    list_frames::RegisterTexts();
    RegisterNamePartTexts();
    FTarget->setObjectName(QStringLiteral("cbTarget"));
    FTarget->addItems(
        {QStringLiteral("Verzeichnis beibehalten"), QStringLiteral("Neues Zielverzeichnis")});
    FPath->setObjectName(QStringLiteral("edtPath"));
    FPath->setAccessibleName(QStringLiteral("Neues Zielverzeichnis"));
    FBrowse->setObjectName(QStringLiteral("btnBrowse"));
    FBrowse->setText(QStringLiteral("..."));
    FBrowse->setToolTip(QStringLiteral("Zielverzeichnis wählen"));
    FBrowse->setAccessibleName(QStringLiteral("Zielverzeichnis wählen"));
    FBrowse->setFocusPolicy(Qt::StrongFocus);
    FPathError->setObjectName(QStringLiteral("lblPathError"));
    FPathError->setText(QStringLiteral("Der Pfad enthält ungültige Zeichen!"));
    FPathError->setStyleSheet(QStringLiteral("color: rgb(164, 52, 43);"));
    // The label stays hidden until PathChanged finds an unusable path.
    FPathError->hide();
    FTabs->setObjectName(QStringLiteral("pcSubFolders"));
    FTabs->setTabsClosable(true);
    FTabs->setMovable(true);
    FAddTab->setObjectName(QStringLiteral("btnAddSubFolderTab"));
    FAddTab->setText(QStringLiteral("+"));
    FAddTab->setToolTip(QStringLiteral("Neuen Tab hinzufügen, um einen weiteren Unterordner zu "
                                       "erzeugen"));
    FAddTab->setAccessibleName(FAddTab->toolTip());
    FAddTab->setFocusPolicy(Qt::StrongFocus);
    FCloseTab->setObjectName(QStringLiteral("btnCloseSubFolderTab"));
    FCloseTab->setText(QStringLiteral("✕"));
    FCloseTab->setToolTip(QStringLiteral("Unterordner entfernen"));
    FCloseTab->setAccessibleName(QStringLiteral("Unterordner entfernen"));
    FCloseTab->setFocusPolicy(Qt::StrongFocus);
    // Levels are reordered by dragging their tabs, or by these buttons from the keyboard.
    const std::pair<QToolButton*, std::pair<const char*, const char16_t*>> movers[] = {
        {FTabLeft, {"btnSubFolderTabLeft", u"Unterordner nach links verschieben"}},
        {FTabRight, {"btnSubFolderTabRight", u"Unterordner nach rechts verschieben"}}};
    for (const auto& [button, texts] : movers) {
        button->setObjectName(QLatin1String(texts.first));
        button->setToolTip(QString::fromUtf16(texts.second));
        button->setAccessibleName(button->toolTip());
        button->setFocusPolicy(Qt::StrongFocus);
    }
    FTabLeft->setArrowType(Qt::LeftArrow);
    FTabRight->setArrowType(Qt::RightArrow);
    // The four buttons are reparented from the tab widget into one corner widget at the tab bar's
    // top right.
    auto* corner = new QWidget(FTabs);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {FTabLeft, FTabRight, FAddTab, FCloseTab}) {
        b->setParent(corner);
        cornerLayout->addWidget(b);
    }
    FTabs->setCornerWidget(corner, Qt::TopRightCorner);

    auto* label = new QLabel(QStringLiteral("Zielverzeichnis:"), this);
    label->setObjectName(QStringLiteral("lblTarget"));
    label->setBuddy(FTarget);
    FTarget->setAccessibleName(QStringLiteral("Zielverzeichnis:"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 0, 0);
    layout->addWidget(FTarget, 0, 1);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(FPath, 1);
    pathRow->addWidget(FBrowse);
    layout->addLayout(pathRow, 1, 0, 1, 3);
    layout->addWidget(FPathError, 2, 0, 1, 3);
    layout->addWidget(FTabs, 3, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(3, 1);

    // A target change first updates the path widgets' visibility and the error label, then
    // notifies.
    connect(FTarget, &QComboBox::currentIndexChanged, this, [this] {
        TargetChanged();
        NotifyChanged();
    });
    connect(FPath, &QLineEdit::textChanged, this, [this] {
        PathChanged();
        NotifyChanged();
    });
    connect(FBrowse, &QToolButton::clicked, this, &TFrameMoveFiles::ChooseFolder);
    // The new tab becomes current, and its first row's part button takes focus, so keyboard input
    // lands in the new level.
    connect(FAddTab, &QToolButton::clicked, this, [this] {
        TPartRows* rows = AddSubFolderTab();
        FTabs->setCurrentWidget(rows);
        rows->PartButton(0)->setFocus();
        NotifyChanged();
    });
    connect(FCloseTab, &QToolButton::clicked, this, [this] {
        CloseSubFolderTab(FTabs->currentIndex());
        NotifyChanged();
    });
    // The close request comes from the cross on each tab, which setTabsClosable adds.
    connect(FTabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
        CloseSubFolderTab(index);
        NotifyChanged();
    });
    connect(FTabLeft, &QToolButton::clicked, this, [this] { MoveSubFolderTab(-1); });
    connect(FTabRight, &QToolButton::clicked, this, [this] { MoveSubFolderTab(1); });
    // Renumbering on a current-tab change also refreshes which arrow buttons are enabled.
    connect(FTabs, &QTabWidget::currentChanged, this, [this] { RenumberTabs(); });
    // tabMoved fires both for drags and for moveTab in MoveSubFolderTab, so renumbering, tab order
    // and the change notice are handled here for both.
    connect(FTabs->tabBar(), &QTabBar::tabMoved, this, [this] {
        RenumberTabs();
        FixTabOrder();
        NotifyChanged();
    });
    Reset();
}

// The path is trimmed first and must then be absolute per QDir::isAbsolutePath and contain no '*'
// or '?'; e.g. a relative "ordner" fails, as does any absolute path containing '*'.
bool TFrameMoveFiles::IsValidTargetPath(const QString& APath) {
    const QString path = APath.trimmed();
    const bool wildcards = path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?'));
    return QDir::isAbsolutePath(path) && !wildcards;
}

void TFrameMoveFiles::TargetChanged() {
    // Index 1 is "Neues Zielverzeichnis". The path field and browse button are shown only for that
    // choice, and PathChanged then re-evaluates the error label.
    const bool newTarget = FTarget->currentIndex() == 1;
    FPath->setVisible(newTarget);
    FBrowse->setVisible(newTarget);
    PathChanged();
}

void TFrameMoveFiles::PathChanged() {
    const QString path = FPath->text().trimmed();
    // The error shows only for a new target whose trimmed text has at least 3 characters; e.g.
    // "ab" shows nothing, while "abc" shows it because it is relative.
    FPathError->setVisible(FTarget->currentIndex() == 1 && path.size() >= 3 &&
                           !IsValidTargetPath(path));
}

// The dialog starts at the current path, or at the filesystem root when the field is empty. An
// empty result leaves the field unchanged. A chosen folder is written with native separators, and
// that text change runs PathChanged and NotifyChanged.
void TFrameMoveFiles::ChooseFolder() {
    const QString current = FPath->text().trimmed();
    const QString start = current.isEmpty() ? QDir::rootPath() : current;
    const QString folder = list_frames::Services().ChooseFolder(
        this, Tr(QStringLiteral("Zielverzeichnis wählen")) + QLatin1Char(':'), start);
    if (!folder.isEmpty())
        FPath->setText(QDir::toNativeSeparators(folder));
}

TPartRows* TFrameMoveFiles::AddSubFolderTab() {
    // The function-local static builds the entry tree once, on first use, and every tab of every
    // frame shares it.
    static const QList<TPartRowEntry> entries = NamePartEntries();
    auto* rows = new TPartRows(FTabs);
    rows->SetEntries(entries);
    rows->SetNoneId(EnumToName(TPartKind::ptNone));
    // Each new level starts with one empty row.
    rows->SetRows({TPartRow{}});
    // FixTabOrder walks the current rows, so the tab chain is rebuilt each time a tab's rows
    // report a change.
    connect(rows, &TPartRows::Changed, this, [this] {
        FixTabOrder();
        NotifyChanged();
    });
    // The caption is left empty here; RenumberTabs fills it in next.
    FTabs->addTab(rows, QString());
    RenumberTabs();
    FixTabOrder();
    return rows;
}

// Indexes outside 0..count-1, including -1 when no tab is current, do nothing. When the last tab
// is closed, a fresh empty one replaces it, so one level always remains.
void TFrameMoveFiles::CloseSubFolderTab(int AIndex) {
    if (AIndex < 0 || AIndex >= FTabs->count())
        return;
    QWidget* page = FTabs->widget(AIndex);
    FTabs->removeTab(AIndex);
    page->deleteLater();
    if (FTabs->count() == 0)
        AddSubFolderTab();
    RenumberTabs();
    FixTabOrder();
}

// Only offsets that keep the target inside 0..count-1 act; e.g. -1 on the first tab does nothing.
void TFrameMoveFiles::MoveSubFolderTab(int AOffset) {
    const int from = FTabs->currentIndex();
    const int to = from + AOffset;
    if (from < 0 || to < 0 || to >= FTabs->count())
        return;
    // The tab bar reports the move (tabMoved): the tabs are renumbered and the change reported.
    FTabs->tabBar()->moveTab(from, to);
    (to > from ? FTabRight : FTabLeft)->setFocus();
}

int TFrameMoveFiles::SubFolderCount() const {
    return FTabs->count();
}

TPartRows* TFrameMoveFiles::SubFolder(int AIndex) const {
    return qobject_cast<TPartRows*>(FTabs->widget(AIndex));
}

// Captions are numbered from 1 in current tab order; e.g. the third tab reads "Unterordner 3",
// translated. Left is enabled past the first tab, and right before the last tab.
void TFrameMoveFiles::RenumberTabs() {
    for (int i = 0; i < FTabs->count(); ++i)
        FTabs->setTabText(i, Tr(kSubFolder) + QLatin1Char(' ') + QString::number(i + 1));
    FCloseTab->setEnabled(FTabs->count() > 0);
    FTabLeft->setEnabled(FTabs->currentIndex() > 0);
    FTabRight->setEnabled(FTabs->currentIndex() >= 0 && FTabs->currentIndex() < FTabs->count() - 1);
}

// The chain runs: target combo, path, browse button, tab bar, the four corner buttons, then each
// tab's rows (part button, suffix, up, down, remove) followed by that tab's add button. Each
// neighbouring pair is then linked with setTabOrder.
void TFrameMoveFiles::FixTabOrder() {
    QList<QWidget*> chain{FTarget,  FPath,     FBrowse, FTabs->tabBar(),
                          FTabLeft, FTabRight, FAddTab, FCloseTab};
    for (int i = 0; i < FTabs->count(); ++i)
        if (TPartRows* rows = SubFolder(i)) {
            for (int r = 0; r < rows->RowCount(); ++r)
                chain << rows->PartButton(r) << rows->SuffixEdit(r) << rows->UpButton(r)
                      << rows->DownButton(r) << rows->RemoveButton(r);
            chain << rows->AddButton();
        }
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TFrameMoveFiles::AfterLanguageChanged() {
    // The rows refresh themselves; the tab captions carry their number.
    RenumberTabs();
}

// Each row holding an Id or a suffix becomes "Id:Suffix", with the name of ptNone standing in for
// a missing Id, and each level's lines end with "||"; e.g. a level with rows (X, "-") and (no Id,
// "b") gives "X:-", "<ptNone's name>:b", "||".
QStringList TFrameMoveFiles::ListLines() const {
    QStringList lines;
    for (int i = 0; i < FTabs->count(); ++i) {
        QStringList tab;
        if (const TPartRows* rows = SubFolder(i))
            for (const TPartRow& row : rows->Rows())
                if (!row.Id.isEmpty() || !row.Suffix.isEmpty())
                    tab << (row.Id.isEmpty() ? EnumToName(TPartKind::ptNone) : row.Id) +
                               QLatin1Char(':') + row.Suffix;
        // A level without any line would add an empty folder name: it writes nothing.
        if (tab.isEmpty())
            continue;
        lines << tab << QStringLiteral("||");
    }
    return lines;
}

// Reverses ListLines. Lines are collected until each "||", and each collected line becomes a row.
// The kind is the text before the last ':' and the suffix is the text after the first ':'.
void TFrameMoveFiles::SetListLines(const QStringList& ALines) {
    // All existing tabs are removed first, and their pages are deleted later.
    while (FTabs->count() > 0) {
        QWidget* page = FTabs->widget(0);
        FTabs->removeTab(0);
        page->deleteLater();
    }
    QStringList pending;
    for (const QString& line : ALines) {
        if (line == u"||") {
            QList<TPartRow> parts;
            for (const QString& part : pending) {
                const TPartKind kind = GetPartKindByName(CopyBeforeLastDelim(part, u':'));
                // A kind that resolves to ptNone is stored with an empty Id, and a line without
                // ':' gets an empty suffix.
                parts.append({kind == TPartKind::ptNone ? QString() : EnumToName(kind),
                              part.contains(u':') ? CopyAfterFirstDelim(part, u':') : QString()});
            }
            // Two "||" in a row give a level with one empty row.
            if (parts.isEmpty())
                parts.append(TPartRow{});
            AddSubFolderTab()->SetRows(parts);
            pending.clear();
            continue;
        }
        pending << line;
    }
    // Lines after the last "||" belong to no level.
    if (FTabs->count() == 0)
        AddSubFolderTab();
    // The first level becomes current. The tab chain is rebuilt after all SetRows calls, because
    // these replaced each tab's initial row.
    FTabs->setCurrentIndex(0);
    FixTabOrder();
}

// An empty path selects "Verzeichnis beibehalten" and any other path selects the new target.
// TargetChanged is called explicitly because currentIndexChanged isn't emitted when the index
// stays the same.
void TFrameMoveFiles::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TMoveCopyData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FTarget->setCurrentIndex(r->FFileName.isEmpty() ? 0 : 1);
    FPath->setText(r->FFileName);
    TargetChanged();
    SetListLines(r->FList);
}

// The path is written only for the new-target choice, and only if it passes IsValidTargetPath and
// has more than one character. Otherwise it stays empty, which Load reads as keeping the folder;
// e.g. a relative "ordner" is saved as empty.
void TFrameMoveFiles::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TMoveCopyData>(&ARecord);
    if (!r)
        return;
    r->FFileName.clear();
    if (FTarget->currentIndex() == 1) {
        const QString path = FPath->text().trimmed();
        if (IsValidTargetPath(path) && path.size() > 1)
            r->FFileName = path;
    }
    r->FList = ListLines();
    r->FOpPartType = GetOpPartType();
}

void TFrameMoveFiles::Reset() {
    // Goes through Load with a default-constructed record. An empty path in that record selects
    // keep-folder, and an empty list leaves one tab with one empty row.
    Load(TMoveCopyData());
}

} // namespace quillon
