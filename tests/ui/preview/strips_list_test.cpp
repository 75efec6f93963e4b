// The list strip: its three drop-down menus, driven through their menus with the dialogs and
// the booking replaced by the test.
#include "core/items/action_handler.h"
#include "core/items/item_list_file.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "persistence/column_info.h"
#include "persistence/persistence_files.h"
#include "core/settings/settings.h"
#include "support/test_support.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"
#include "ui/preview/strips/form_preview_add.h"
#include "ui/preview/strips/strip_common.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>

using namespace quillon;
using namespace quillon::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Searches depth-first through the menu and its submenus and returns the first entry whose data,
// read as an int, equals `id`, or nullptr if none does. An entry that owns a submenu is only
// descended into and never matched itself. Separators are skipped, so one whose data is unset
// (toInt gives 0) cannot be taken for an entry with id 0.
QAction* FindAction(const QMenu* menu, int id) {
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            if (QAction* sub = FindAction(a->menu(), id))
                return sub;
        } else if (!a->isSeparator() && a->data().toInt() == id) {
            return a;
        }
    }
    return nullptr;
}

// Lists only the top-level entries, with "-" for each separator. A submenu counts as one entry
// under its own caption and is not expanded, so the list menu yields nine captions, the last being
// the profiles submenu.
QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* a : menu->actions())
        captions << (a->isSeparator() ? u"-"_s : a->text());
    return captions;
}

// Criteria(), WindowHooks() and Settings() are process-wide, so the saved* members copy them when
// the fixture is built and TearDown puts them back. Members are built in declaration order, which
// is why `states` comes before `handler` and `strip`, both of which take it by reference.
struct ListStrip : ::testing::Test {
    TActionStates states;
    TActionHandler handler{states}; // never started: the test publishes by hand
    TFormPreviewAdd strip{Criteria(), states};
    TDisplayFilter savedFilter = Criteria().DisplayFilterCopy();
    TWindowHooks savedHooks = WindowHooks();
    QString savedLastPath = Settings().LastPath;
    QString savedListPath = Settings().LastFileListPath;
    TempTree tree;
    // Each call of the booking callback appends one list, so a cancelled choice appears as one
    // empty inner list rather than as no entry.
    QList<QStringList> booked;
    QStringList chosen; // what the next file or folder dialog returns
    QStringList errors;

    // The replaced dialogs keep every test in this fixture free of modal windows; the file chooser
    // and the folder chooser both hand back whatever `chosen` holds at that moment.
    void SetUp() override {
        TFormPreviewAdd::TDialogs dialogs;
        dialogs.ChooseFiles = [this](const QString&) {
            return chosen;
        };
        dialogs.ChooseFolders = [this](const QString&) {
            return chosen;
        };
        dialogs.ShowError = [this](const QString& message) {
            errors << message;
        };
        strip.SetDialogs(dialogs);
        strip.SetBookAddItems([this](const QStringList& paths) { booked << paths; });
    }
    void TearDown() override {
        {
            // The inner block releases the lock as soon as the filter has been restored, before
            // the other global state is reset.
            std::lock_guard lock(Criteria().Lock());
            Criteria().DisplayFilter() = savedFilter;
        }
        WindowHooks() = savedHooks;
        Settings().LastPath = savedLastPath;
        Settings().LastFileListPath = savedListPath;
        // The list-menu test writes a view profile into this folder; removing it stops that
        // profile from showing up in later tests.
        QDir(GetViewProfilesFolder()).removeRecursively();
    }
    // Opens the button's menu as a click would build it and chooses the entry `id`.
    void Choose(TDropDownButton* button, int id) {
        // Entries and their enabled state are worked out when the menu is rebuilt, so a test must
        // set its hooks (such as the selection count) before calling Choose.
        button->RebuildMenu();
        QAction* action = FindAction(button->DropDownMenu(), id);
        // A failed ASSERT inside this void helper leaves only Choose; the calling test keeps
        // running with the failure recorded.
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents(); // the click handler is queued
    }
    // The planned stamp grows whenever the activity is planned again, so tests compare values
    // taken before and after a choice.
    qint64 Planned(TActivity activity) const { return states.State(activity).Stamps().Planned; }
};

} // namespace

// Each choice inverts one flag of the display filter, shows the picture of the new combination
// and plans the list update; the menu's check marks show the flags.
TEST_F(ListStrip, EditMenuInvertsOneFlagAndShowsItsCombination) {
    // The three digits are the flags for files, folders and subfolders, in the order
    // DisplayFilterPictureName takes them and the menu lists them; all three are set at the start.
    EXPECT_EQ(strip.EditPictureName(), u"strip-types-111"_s);
    struct Case {
        int id;
        const char* picture;
    };
    // Trace: 111 → files off → 011 → subfolders off → 010 → folders off → 000 → files on → 100 →
    // subfolders on → 101 → folders on → 111. Each flag is toggled twice, so the filter ends where
    // it began.
    const Case cases[] = {{TFormPreviewAdd::eidFiles, "strip-types-011"},
                          {TFormPreviewAdd::eidSubDirs, "strip-types-010"},
                          {TFormPreviewAdd::eidDirs, "strip-types-000"},
                          {TFormPreviewAdd::eidFiles, "strip-types-100"},
                          {TFormPreviewAdd::eidSubDirs, "strip-types-101"},
                          {TFormPreviewAdd::eidDirs, "strip-types-111"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const qint64 before = Planned(TActivity::UpdateList);
        Choose(strip.dbtnPreviewEdit, c.id);
        EXPECT_EQ(strip.EditPictureName(), QString::fromLatin1(c.picture));
        EXPECT_GT(Planned(TActivity::UpdateList), before);

        const TDisplayFilter f = Criteria().DisplayFilterCopy();
        EXPECT_EQ(DisplayFilterPictureName(f.IncludeFiles(), f.IncludeDirs(), f.IncludeSubDirs()),
                  QString::fromLatin1(c.picture));
        strip.dbtnPreviewEdit->RebuildMenu();
        const QMenu* menu = strip.dbtnPreviewEdit->DropDownMenu();
        EXPECT_EQ(Captions(menu), (QStringList{u"Dateien"_s, u"Ordner"_s, u"Inkl. Unterordner"_s}));
        // Digit i of the picture name must match the check mark of menu entry i.
        const QString bits = QString::fromLatin1(c.picture).right(3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menu->actions()[i]->isChecked(), bits[i] == u'1') << i;
    }
    // A change made elsewhere (the settings at start-up) reaches the picture with the next
    // list update.
    {
        // This changes the filter directly, bypassing the strip, so the picture stays stale until
        // a list update is published.
        std::lock_guard lock(Criteria().Lock());
        Criteria().DisplayFilter().SetIncludeDirs(false);
    }
    // The strip reacts only when it sees UpdateList published and OnStateChanged is called;
    // clearing the state afterwards leaves nothing pending. With folders switched off, 111 becomes
    // 101.
    states.Publish(TActivity::UpdateList);
    strip.OnStateChanged(handler);
    states.Publish(std::nullopt);
    EXPECT_EQ(strip.EditPictureName(), u"strip-types-101"_s);
}

// The last-used path becomes the deepest folder holding all chosen paths, cut at whole names;
// a chosen path that is no folder stands for its folder; every choice is booked, a cancelled
// one as an empty list.
TEST_F(ListStrip, AddingBooksTheChoiceAndRemembersItsCommonFolder) {
    const QString root = tree.root();
    tree.writeFile(u"a/photo1.jpg"_s);
    tree.writeFile(u"a/photo2.jpg"_s);
    tree.writeFile(u"Photos/2019/x.jpg"_s);
    tree.writeFile(u"Photos/2020/y.jpg"_s);
    tree.writeFile(u"Photos/notes.txt"_s);
    struct Case {
        const char* name;
        int id;
        QStringList chosen;
        QStringList booked;
        QString lastPath;
    };
    // `p` is the tree root with a trailing slash, the prefix of every chosen and expected path.
    const QString p = root + u'/';
    // In "a file among folders", notes.txt is replaced by its folder Photos, so the common folder
    // is Photos. A single chosen folder is itself the last path, not its parent. "cancelled" books
    // one empty list and leaves the last path from the case before.
    const Case cases[] = {
        {"one file",
         TFormPreviewAdd::aidFiles,
         {p + u"a/photo1.jpg"},
         {p + u"a/photo1.jpg"},
         p + u"a"},
        {"two files of one folder",
         TFormPreviewAdd::aidFiles,
         {p + u"a/photo1.jpg", p + u"a/photo2.jpg"},
         {p + u"a/photo1.jpg", p + u"a/photo2.jpg"},
         p + u"a"},
        {"files of two folders",
         TFormPreviewAdd::aidFiles,
         {p + u"Photos/2019/x.jpg", p + u"Photos/2020/y.jpg"},
         {p + u"Photos/2019/x.jpg", p + u"Photos/2020/y.jpg"},
         p + u"Photos"},
        {"two folders",
         TFormPreviewAdd::aidFolders,
         {p + u"Photos/2019", p + u"Photos/2020"},
         {p + u"Photos/2019", p + u"Photos/2020"},
         p + u"Photos"},
        {"one folder",
         TFormPreviewAdd::aidFolders,
         {p + u"Photos/2019"},
         {p + u"Photos/2019"},
         p + u"Photos/2019"},
        {"a file among folders",
         TFormPreviewAdd::aidFolders,
         {p + u"Photos/2019", p + u"Photos/notes.txt"},
         {p + u"Photos/2019", p + u"Photos"},
         p + u"Photos"},
        {"cancelled", TFormPreviewAdd::aidFolders, {}, {}, p + u"Photos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosen = c.chosen;
        // Cleared for each case, so every case must produce exactly one booking of its own.
        booked.clear();
        Choose(strip.dbtnPreviewAdd, c.id);
        EXPECT_EQ(booked, QList<QStringList>{c.booked});
        EXPECT_EQ(Settings().LastPath, c.lastPath);
    }
    strip.dbtnPreviewAdd->RebuildMenu();
    EXPECT_EQ(Captions(strip.dbtnPreviewAdd->DropDownMenu()),
              (QStringList{u"Dateien..."_s, u"Ordner..."_s}));
}

TEST_F(ListStrip, ListMenuEntriesReachTheirCommands) {
    // Saves a profile named Fotos with two columns; it becomes the only entry of the profiles
    // submenu.
    TColumnInfoList photos;
    photos.Add(TSortKind::sokCurrentName);
    photos.Add(TSortKind::sokSize);
    ASSERT_TRUE(SaveColumnSet(photos, GetProfileFileName(u"Fotos"_s)));

    int selCount = 0;
    QStringList calls;
    // The hooks are global; the fixture's saved copy is restored in TearDown.
    TWindowHooks& h = WindowHooks();
    h.GetPreviewSelCount = [&] {
        return selCount;
    };
    h.ExportPreviewItems = [&](TSelKind k) {
        calls << (k == TSelKind::slkAll ? u"export all"_s : u"export selected"_s);
    };
    h.ShowSortSettings = [&] {
        calls << u"sort"_s;
    };
    h.ShowColumnSettings = [&] {
        calls << u"columns"_s;
    };
    h.UpdatePreviewColumnImages = [&] {
        calls << u"arrows"_s;
    };
    TColumnInfoList rebuilt;
    h.RebuildPreviewColumns = [&](const TColumnInfoList& set) {
        calls << u"rebuild"_s;
        rebuilt = set;
    };

    // Built while the selection count is still 0, which the check on the export-selection entry
    // relies on.
    strip.dbtnPreviewList->RebuildMenu();
    const QMenu* menu = strip.dbtnPreviewList->DropDownMenu();
    EXPECT_EQ(Captions(menu), (QStringList{u"Leeren"_s, u"-"_s, u"Importieren..."_s,
                                           u"Exportieren"_s, u"-"_s, u"Sortierung..."_s, u"-"_s,
                                           u"Spalten anpassen..."_s, u"Ansichtsprofile"_s}));
    // Index 8 is the profiles submenu, counting separators as entries.
    EXPECT_EQ(Captions(menu->actions()[8]->menu()), QStringList{u"Fotos"_s});
    // Exporting the selection needs a selected row.
    EXPECT_FALSE(FindAction(menu, TFormPreviewAdd::lidExportSel)->isEnabled());
    // Each Choose rebuilds the menu, so from here on the export-selection entry is enabled.
    selCount = 2;

    // Clearing is planned as an activity instead of calling a hook, so it is checked through the
    // stamp.
    const qint64 clearBefore = Planned(TActivity::ClearList);
    Choose(strip.dbtnPreviewList, TFormPreviewAdd::lidClear);
    EXPECT_GT(Planned(TActivity::ClearList), clearBefore);
    // The expected calls show that sorting and columns are each followed by an arrow update, and
    // the profile by a column rebuild and then an arrow update.
    for (int id :
         {TFormPreviewAdd::lidExportAll, TFormPreviewAdd::lidExportSel, TFormPreviewAdd::lidSort,
          TFormPreviewAdd::lidColumns, TFormPreviewAdd::lidFirstProfile})
        Choose(strip.dbtnPreviewList, id);
    // Unknown identifiers and profiles that are not in the list are ignored.
    strip.ListMenuClick(999);
    // With only one profile saved, the next profile id names no profile and must do nothing.
    strip.ListMenuClick(TFormPreviewAdd::lidFirstProfile + 1);
    EXPECT_EQ(calls, (QStringList{u"export all"_s, u"export selected"_s, u"sort"_s, u"arrows"_s,
                                  u"columns"_s, u"arrows"_s, u"rebuild"_s, u"arrows"_s}));
    // The profile's columns with the fixed column in front.
    TColumnInfoList expected;
    // The expected set starts with the fixed-width column and then lists the profile's two
    // columns.
    expected.Append(TColumnInfo(TSortKind::sokNone, FixedColumnWidth));
    expected.Add(TSortKind::sokCurrentName);
    expected.Add(TSortKind::sokSize);
    EXPECT_EQ(rebuilt, expected);

    // A damaged profile is reported and leaves the columns alone.
    QFile damaged(GetProfileFileName(u"Fotos"_s));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An unclosed element, so loading the profile fails while its file is still listed in the
    // submenu.
    damaged.write("<Columns><Item>");
    damaged.close();
    calls.clear();
    Choose(strip.dbtnPreviewList, TFormPreviewAdd::lidFirstProfile);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(ListStrip, ImportBooksTheLinesOfTheChosenFile) {
    // The lines end in CRLF; the expected booking shows both paths without the carriage return, in
    // one list.
    const QString list = tree.writeFile(u"lists/items.txt"_s, "/x/a.txt\r\n/x/b folder\r\n");
    // Starts as Latin-1 so the check below proves the strip offered the system encoding.
    TListEncoding offered = TListEncoding::lenLatin1;
    QString offeredFolder;
    TFormPreviewAdd::TDialogs dialogs;
    // Records what the strip offers, then answers like a user: it picks the list file and switches
    // the encoding to UTF-8.
    dialogs.ChooseListFile = [&](const QString& start, QString& file, TListEncoding& encoding) {
        offeredFolder = start;
        offered = encoding;
        file = list;
        encoding = TListEncoding::lenUtf8;
        return true;
    };
    dialogs.ShowError = [this](const QString& message) {
        errors << message;
    };
    strip.SetDialogs(dialogs);
    // Used as the dialog's start folder; after a successful import it becomes the folder of the
    // chosen file, here "lists".
    Settings().LastFileListPath = tree.root();

    Choose(strip.dbtnPreviewList, TFormPreviewAdd::lidImport);
    EXPECT_EQ(offeredFolder, tree.root());
    EXPECT_EQ(offered, TListEncoding::lenSystem);
    EXPECT_EQ(booked, QList<QStringList>{(QStringList{u"/x/a.txt"_s, u"/x/b folder"_s})});
    EXPECT_EQ(Settings().LastFileListPath, tree.path(u"lists"_s));

    // A file that cannot be read is reported; nothing is booked.
    booked.clear();
    // The dialog still returns the same path, so the second import fails on reading the file.
    QFile::remove(list);
    Choose(strip.dbtnPreviewList, TFormPreviewAdd::lidImport);
    EXPECT_TRUE(booked.isEmpty());
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(ListStrip, ButtonsAreReachableAndNamedByTheirCaptions) {
    // Shown so the buttons take part in the focus chain and have accessibility interfaces.
    strip.show();
    const QStringList names{u"Hinzufügen"_s, u"Bearbeiten"_s, u"Liste"_s};
    // Starting from the add button, the focus chain must reach edit and then list, each named by
    // its caption.
    QWidget* w = strip.dbtnPreviewAdd;
    for (const QString& name : names) {
        SCOPED_TRACE(qPrintable(name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), name);
        // Tests the TabFocus bit, which StrongFocus also includes.
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus);
        w = w->nextInFocusChain();
    }
}

TEST_F(ListStrip, CaptionsAndMenusFollowTheLanguage) {
    // Loads the translations from the program folder; without them the English captions cannot
    // appear.
    ASSERT_TRUE(LanguageManager().Load(GetProgramFolder() + u"languages.xml"_s));
    LanguageManager().SetLanguage(TLanguageType::lngEn);
    // Captions change only after this call; the menus are rebuilt afterwards to pick up the new
    // texts.
    strip.AfterLanguageChanged();
    const QStringList english{strip.dbtnPreviewAdd->Caption(), strip.dbtnPreviewEdit->Caption(),
                              strip.dbtnPreviewList->Caption()};
    strip.dbtnPreviewAdd->RebuildMenu();
    strip.dbtnPreviewEdit->RebuildMenu();
    strip.dbtnPreviewList->RebuildMenu();
    const QStringList add = Captions(strip.dbtnPreviewAdd->DropDownMenu());
    const QStringList edit = Captions(strip.dbtnPreviewEdit->DropDownMenu());
    const QStringList list = Captions(strip.dbtnPreviewList->DropDownMenu());
    // Switches back to German before the checks, since the fixture and the other tests expect
    // German captions; the last check confirms the switch.
    LanguageManager().SetLanguage(TLanguageType::lngDe);
    strip.AfterLanguageChanged();

    EXPECT_EQ(english, (QStringList{u"Add"_s, u"Edit"_s, u"List"_s}));
    EXPECT_EQ(add, (QStringList{u"Files..."_s, u"Folders..."_s}));
    EXPECT_EQ(edit, (QStringList{u"Files"_s, u"Folders"_s, u"Incl. subfolders"_s}));
    EXPECT_EQ(list,
              (QStringList{u"Clear"_s, u"-"_s, u"Import..."_s, u"Export"_s, u"-"_s, u"Sorting..."_s,
                           u"-"_s, u"Customize columns..."_s, u"View profiles"_s}));
    EXPECT_EQ(strip.dbtnPreviewAdd->Caption(), u"Hinzufügen"_s);
}

// The folder picker is Qt's own dialog with its views switched to several rows: choosing two
// folders there books both.
TEST_F(ListStrip, FolderPickerTakesSeveralFolders) {
    tree.makeDir(u"one"_s);
    tree.makeDir(u"two"_s);
    Settings().LastPath = tree.root();
    // A separate strip that never gets SetDialogs, so it opens the real folder dialog.
    TFormPreviewAdd picker(Criteria(), states);
    picker.SetBookAddItems([this](const QStringList& paths) { booked << paths; });
    QTimer user; // polls until the dialog has listed the folder, then chooses both
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The dialog shows either its list view or its tree view depending on the view mode; the
        // visible one is used.
        QAbstractItemView* view = dialog->findChild<QAbstractItemView*>(u"listView"_s);
        if (!view->isVisible())
            view = dialog->findChild<QAbstractItemView*>(u"treeView"_s);
        // The folder's rows arrive after the dialog opens, so fewer than two rows means the
        // listing is not ready yet.
        const QModelIndex folder = view->rootIndex();
        if (view->model()->rowCount(folder) < 2)
            return;
        user.stop();
        // Selects the only two rows, "one" and "two", as whole rows; their order is not fixed,
        // hence the sort below.
        for (int r : {0, 1})
            view->selectionModel()->select(view->model()->index(r, 0, folder),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Called by name through the meta-object system, as a user's confirmation would.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    user.start();
    // A dialog that never lists the folders fails the test instead of hanging it.
    QTimer::singleShot(10000, &picker, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    // Runs the modal dialog's own event loop, in which both timers fire; it returns only once the
    // dialog is accepted or closed.
    picker.AddMenuClick(TFormPreviewAdd::aidFolders);
    ASSERT_EQ(booked.size(), 1);
    QStringList got = booked.first();
    got.sort();
    EXPECT_EQ(got, (QStringList{tree.path(u"one"_s), tree.path(u"two"_s)}));
    // The deepest folder holding both "one" and "two" is the tree root.
    EXPECT_EQ(Settings().LastPath, tree.root());
}
