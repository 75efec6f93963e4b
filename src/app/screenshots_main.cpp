/*
 * Produces PNG screenshots of the program's windows and dialogs by driving the real GUI with no
 * display, each in German and in English. main first moves the data folder into a temporary
 * directory, builds the windows and the data module, loads a one-action list, adds a sample folder
 * tree to the planner and waits for the preview to settle. Each screen is then prepared, shown and
 * handed to TShooter::Shoot. Shoot switches the language, reruns the screen's prepare callback,
 * waits, grabs the widget and saves it. The order of the shots matters: the conflict and quick
 * rename views are taken while the tree still holds a clashing pair of files, and the task dialog
 * only after the blocking file has been removed.
 */
#include "../../tests/fixtures/media_fixtures.h"
#include "app/app_main.h"
#include "app/app_windows.h"
#include "app/data_module.h"
#include "core/engine/preview.h"
#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "core/items/source_info.h"
#include "core/items/sources.h"
#include "core/operations/name_list_editor.h"
#include "core/settings/options.h"
#include "core/text/enum_names.h"
#include "persistence/action_list_library.h"
#include "persistence/column_info.h"
#include "persistence/op_action_list.h"
#include "translation/language_manager.h"
#include "ui/actions/form_op_action_list.h"
#include "ui/actions/frames_manager.h"
#include "ui/actions/op_frame.h"
#include "ui/dialogs/action_list_load_save.h"
#include "ui/dialogs/action_list_name_dialogs.h"
#include "ui/dialogs/form_column_settings.h"
#include "ui/dialogs/form_list_editor.h"
#include "ui/dialogs/form_options.h"
#include "ui/dialogs/form_sort_settings.h"
#include "ui/dialogs/form_update_info.h"
#include "ui/dialogs/form_view_profiles_rename.h"
#include "ui/dialogs/form_view_profiles_save.h"
#include "ui/main/form_main.h"
#include "ui/main/window_access.h"
#include "ui/panels/form_side_details.h"
#include "ui/panels/side_pager.h"
#include "ui/preview/form_quick_rename.h"
#include "ui/task/form_conflicts.h"
#include "ui/task/form_operations.h"
#include "ui/widgets/drop_down_button.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

// quillon-screenshots DIR: renders the main window with a sample list, the conflict overview,
// the quick rename dialog, the task dialog before and after a task, the settings dialogs, the
// details panel (photo, MP3, plain file), the side and menu pages, the action list dialogs, the
// update window, the name list editor and the action editor with every frame, in German and
// English, as PNG files (offscreen; a temporary data folder, never the user's).
namespace {

using namespace quillon;

// The action list loaded at start has one checked replace action that replaces a blank with an
// underscore. It turns "Notizen Reise.txt" into "Notizen_Reise.txt", which already exists, so the
// list has a conflict to show. The same text is also written as the user's own lists for the load
// and save dialogs.
const char* const BlanksList =
    "<Items><Info><Version>2</Version></Info>"
    "<Item0><OpType>otReplace</OpType><Caption>Blanks</Caption><Checked>True</Checked>"
    "<FrameL><TTextOcsData><OpPartType>optReplaceOcs</OpPartType><Text> </Text>"
    "<IgnoreCase>True</IgnoreCase><OcrType>octAll</OcrType><OcrIndex>1</OcrIndex>"
    "</TTextOcsData></FrameL>"
    "<FrameR><TTextData><OpPartType>optReplaceWithText</OpPartType><Text>_</Text></TTextData>"
    "</FrameR></Item0></Items>";

// True only when the file opened for writing and every byte went out; most callers ignore the
// result.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Returns the full paths of the direct entries of "Urlaub Sommer", sorted by name: two subfolders
// and six files, eight paths in all. The subfolders are therefore added as items alongside the
// files.
QStringList MakeSampleTree(const QString& root) {
    const QString base = root + QStringLiteral("/Urlaub Sommer");
    QDir().mkpath(base + QStringLiteral("/Fotos Tag 1"));
    QDir().mkpath(base + QStringLiteral("/Fotos Tag 2"));
    // The two notes files differ only by a blank versus an underscore, so the loaded action
    // renames one onto the other.
    for (const char* name : {"IMG 0001.jpg", "IMG 0002.jpg", "Strand am Abend.jpg",
                             "Notizen Reise.txt", "Notizen_Reise.txt", "Reiseplan.pdf"})
        WriteFile(base + QLatin1Char('/') + QLatin1String(name), QByteArray("sample\n"));
    QStringList paths;
    for (const QString& e :
         QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
        paths.append(base + QLatin1Char('/') + e);
    return paths;
}

// The files of the details panel: a photo with Exif, an MP3 with tags and a cover, a plain file.
QStringList MakeMediaFiles(const QString& root) {
    QDir().mkpath(root);
    const QString photo = root + QStringLiteral("/Strand 2012.jpg");
    const QString song = root + QStringLiteral("/Lied am Meer.mp3");
    const QString plain = root + QStringLiteral("/Packliste.txt");
    // A 320x240 picture with one colour ramp for rows 0–149 and another for rows 150–239, so the
    // thumbnail in the details panel shows visible content.
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             y < 150 ? qRgb(90 + y / 2, 140 + y / 3, 220)
                                     : qRgb(230 - (y - 150), 200 - (y - 150), 140));
    // Exif and IPTC data are added only when the JPEG was actually saved.
    if (picture.save(photo, "JPEG"))
        fixtures::AddExifIptc(photo, fixtures::TExifSpec());
    QImage cover(200, 200, QImage::Format_RGB32);
    cover.fill(qRgb(40, 90, 150));
    for (int y = 120; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            cover.setPixel(x, y, qRgb(230, 190 - (y - 120), 120));
    // The cover is encoded to JPEG in memory; the buffer's scope ends before coverJpeg is used, so
    // the device is closed first.
    QByteArray coverJpeg;
    {
        QBuffer buffer(&coverJpeg);
        buffer.open(QIODevice::WriteOnly);
        cover.save(&buffer, "JPEG");
    }
    using namespace fixtures;
    // The MP3 is an ID3v2 tag with text frames and the cover picture, followed by MpegFrames(40)
    // as its audio data.
    WriteFile(song, Id3v2Tag({Id3v2Text("TPE1", "Anna Berg"), Id3v2Text("TIT2", "Lied am Meer"),
                              Id3v2Text("TALB", "Sommer"), Id3v2Text("TYER", "2012"),
                              Id3v2Text("TRCK", "3/12"), Id3v2Text("TCON", "(13)"),
                              Id3v2Picture(coverJpeg)}) +
                        MpegFrames(40));
    WriteFile(plain, QByteArray("Handtuch\nSonnencreme\nBuch\n"));
    // The order photo, MP3, plain matches the names array in main that labels the details shots.
    return {photo, song, plain};
}

// Selects the item's row in the preview list, as a click would.
void SelectRow(const QString& fileName) {
    // The hook may be unset or the view may have no model; then nothing is selected. Otherwise
    // every cell is scanned, row by row, and the row of the first cell whose display text equals
    // fileName is made current and selected.
    QTableView* view =
        WindowHooks().GetPreviewListView ? WindowHooks().GetPreviewListView() : nullptr;
    if (!view || !view->model())
        return;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toString() == fileName) {
                view->setCurrentIndex(model->index(row, column));
                view->selectRow(row);
                return;
            }
}

// Linear search of the flattened source list that compares cleaned paths, so "a//b/" matches
// "a/b". Null entries are skipped, and the result is nullptr when no item has that path.
TSourceInfo* FindItem(const QString& path) {
    for (TSourceInfo* item : FlatListOf(Sources()))
        if (item && QDir::cleanPath(item->FullName()) == QDir::cleanPath(path))
            return item;
    return nullptr;
}

// Depth-first: an entry with sub-entries adds only its own leaves. A leaf is added only when it is
// enabled and has a non-negative Id, and ids come out in menu order.
void CollectLeaves(const QList<TDropDownEntry>& entries, QList<int>& ids) {
    for (const TDropDownEntry& e : entries) {
        if (!e.SubEntries.isEmpty())
            CollectLeaves(e.SubEntries, ids);
        else if (e.Enabled && e.Id >= 0)
            ids << e.Id;
    }
}

// TShooter keeps the output folder and the data module whose ApplyLanguage retranslates the
// windows at each switch.
class TShooter {
public:
    TShooter(const QString& dir, TdmData& data) : FDir(dir), FData(data) {}

    // APrepare runs after each switch of the language (texts a window took when it was filled
    // stay in the language of that moment).
    void Shoot(QWidget* w, const QString& name, const std::function<void()>& APrepare = {}) {
        // German is shot first, then English.
        for (TLanguageType lang : {TLanguageType::lngDe, TLanguageType::lngEn}) {
            Options().LanguageType = lang;
            FData.ApplyLanguage();
            if (APrepare)
                APrepare();
            // Pending events are processed for up to 200 ms so the retranslated texts are laid out
            // and painted before the grab.
            WaitUntilSettled(200);
            // For example, name "conflicts" gives DIR/conflicts-de.png and DIR/conflicts-en.png.
            const QString file =
                FDir + QLatin1Char('/') + name + QLatin1Char('-') +
                (lang == TLanguageType::lngDe ? QStringLiteral("de") : QStringLiteral("en")) +
                QStringLiteral(".png");
            // The saved path is printed on stdout. A failed save only prints a note on stderr and
            // does not stop the run.
            if (w->grab().save(file))
                std::printf("%s\n", qPrintable(file));
            else
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        }
        // The program is left in German, so the next screen's first preparation runs in the
        // language of its first shot.
        Options().LanguageType = TLanguageType::lngDe;
        FData.ApplyLanguage();
    }

private:
    QString FDir;
    // The data module is held by reference and must outlive the shooter.
    TdmData& FData;
};

} // namespace

int main(int argc, char* argv[]) {
    // Without an output folder the program prints its usage and exits with 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillon-screenshots DIR\n");
        return 2;
    }
    // Must be set before QApplication is constructed, because the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The temporary directory and everything in it are removed when main returns.
    QTemporaryDir temp;
    if (!temp.isValid())
        return 1;
    // Set before the application and PrepareProgramData start, so settings and lists written below
    // land in the temporary folder.
    qputenv("QUILLON_DATA_DIR", (temp.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    InitApplication();
    // A relative DIR is resolved against the current directory and created if needed.
    const QString outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(outDir);

    PrepareProgramData();
    TAppWindows windows;
    // The windows exist before the data module, which takes them by reference.
    windows.Create({});
    TdmData data(windows);
    // The data module's reports go to stderr.
    data.OnReport = [](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    };
    data.DataModuleCreate();
    // The list is written to a file and loaded the way a user's list is. A load failure ends the
    // run with exit code 1 and the error text.
    const QString listFile = temp.path() + QStringLiteral("/blanks.arl");
    WriteFile(listFile, BlanksList);
    QString error;
    if (!data.LoadActionList(listFile, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TFormMain* main = windows.Main.get();
    // A fixed size keeps every shot of the main window the same size.
    main->resize(1180, 720);
    main->show();
    Planner().BookAddItems(MakeSampleTree(temp.path() + QStringLiteral("/tree")), true);
    // Waits up to 30 s; a preview that has not settled ends the run with 1 rather than shooting a
    // half-filled list.
    if (!WaitUntilSettled(30000)) {
        std::fprintf(stderr, "the list did not settle\n");
        return 1;
    }

    // The status line fades out once the work is done.
    const auto waitForHint = [main] {
        // Polls up to 100 times with 50 ms each, about 5 s, while the hint label is visible.
        // Without such a label there is no wait.
        if (auto* hint = main->findChild<QWidget*>(QStringLiteral("lblHint")))
            for (int i = 0; i < 100 && hint->isVisible(); ++i)
                WaitUntilSettled(50);
    };
    waitForHint();
    TShooter shoot(outDir, data);
    shoot.Shoot(main, QStringLiteral("main-window"));

    // Shot while the sample tree still holds the two clashing notes files.
    if (windows.Conflicts) {
        windows.Conflicts->Refresh();
        windows.Conflicts->show();
        shoot.Shoot(windows.Conflicts, QStringLiteral("conflicts"));
        windows.Conflicts->hide();
    }
    if (windows.QuickRename) {
        windows.QuickRename->FItemIndex = 2;
        // The dialog is shown and shot only when Prepare succeeds.
        if (windows.QuickRename->Prepare()) {
            windows.QuickRename->show();
            shoot.Shoot(windows.QuickRename, QStringLiteral("quick-rename"));
            windows.QuickRename->hide();
        }
    }

    // The settings dialogs, each as it shows when opened.
    const std::pair<QDialog*, std::function<void()>> dialogs[] = {
        {TFormSortSettings::Instance(),
         [] {
             TFormSortSettings::Instance()->Prepare();
         }},
        {TFormColumnSettings::Instance(),
         [] {
             TFormColumnSettings::Instance()->Prepare();
         }},
        {TFormOptions::Instance(), [] {
             TFormOptions::Instance()->Prepare();
         }}};
    for (const auto& [dialog, prepare] : dialogs) {
        if (!dialog)
            continue;
        prepare();
        dialog->show();
        shoot.Shoot(dialog, dialog->objectName(), prepare);
        dialog->hide();
    }
    if (auto* options = TFormOptions::Instance()) {
        auto* pages = options->findChild<QTabWidget*>(QStringLiteral("pcOptions"));
        options->show();
        // Page 0 was shot by the loop above, so the pages start at 1, each named after the
        // objectName plus its index, for example objectName + "1".
        for (int i = 1; pages && i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            shoot.Shoot(options, options->objectName() + QString::number(i));
        }
        options->hide();
    }
    if (auto* save = TFormViewProfilesSave::Instance()) {
        const auto prepare = [save] {
            // The save dialog is offered the current profile names and an empty name.
            save->Prepare(GetProfileNames(), QString());
        };
        save->show();
        shoot.Shoot(save, save->objectName(), prepare);
        save->hide();
    }
    if (auto* rename = TFormViewProfilesRename::Instance()) {
        const auto prepare = [rename] {
            rename->Prepare(QStringLiteral("Fotos"));
        };
        rename->show();
        shoot.Shoot(rename, rename->objectName(), prepare);
        rename->hide();
    }

    // The task needs a list without conflicts: the blocking file goes.
    const QString blocker = temp.path() + QStringLiteral("/tree/Urlaub Sommer/Notizen_Reise.txt");
    // The file goes from disk and from the planner, then the preview is recomputed and given up to
    // 30 s, so the task is built from a list without conflicts.
    QFile::remove(blocker);
    Planner().BookRemoveItems({blocker});
    Preview().Update();
    WaitUntilSettled(30000);
    // When BuildTask fails, error receives the reason and no task shots are taken.
    if (windows.Operations && windows.Operations->BuildTask(TDisplayMode::dpmRename, &error)) {
        TFormOperations* dlg = windows.Operations;
        dlg->show();
        // Rebuilding inside prepare refills the task texts in each language.
        shoot.Shoot(dlg, QStringLiteral("task-before"),
                    [dlg] { dlg->BuildTask(TDisplayMode::dpmRename); });
        // Shoot ends back in German, so the task is rebuilt once more before it starts.
        dlg->BuildTask(TDisplayMode::dpmRename);
        if (auto* start = dlg->findChild<QAbstractButton*>(QStringLiteral("btnStart"))) {
            start->click();
            // Polls up to 200 times with 50 ms each, about 10 s, for wstFinished; the after shot
            // is taken even if the task has not finished by then.
            for (int i = 0; i < 200 && dlg->WorkStatus() != TWorkStatus::wstFinished; ++i)
                WaitUntilSettled(50);
            shoot.Shoot(dlg, QStringLiteral("task-after"));
        }
        dlg->hide();
    }

    // The details panel with a photo, an MP3 and a plain file; then the filter and menu pages.
    const QStringList media = MakeMediaFiles(temp.path() + QStringLiteral("/media"));
    // The media files join the list, and the status hint is again allowed to fade before the
    // details shots.
    Planner().BookAddItems(media, true);
    WaitUntilSettled(30000);
    waitForHint();
    if (windows.SideDetails && windows.SidePager) {
        // Page 0 of the side pager holds the details panel.
        windows.SidePager->PageControl()->setCurrentIndex(0);
        const char* const names[] = {"details-photo", "details-mp3", "details-plain"};
        for (int i = 0; i < media.size(); ++i) {
            // A file that did not become an item is skipped with a note on stderr, and its name in
            // names is left unused.
            TSourceInfo* item = FindItem(media[i]);
            if (!item) {
                std::fprintf(stderr, "not in the list: %s\n", qPrintable(media[i]));
                continue;
            }
            SelectRow(QFileInfo(media[i]).fileName());
            TFormSideDetails* details = windows.SideDetails;
            // UpdateCurrentSrcInfo is called with 1 and the details are reloaded each time, then
            // waited for up to 200 times 25 ms while loading. The main window is shot, not the
            // panel alone.
            const auto prepare = [details, item] {
                details->UpdateCurrentSrcInfo(item, 1);
                details->LoadDetails();
                for (int n = 0; n < 200 && details->IsLoading(); ++n)
                    WaitUntilSettled(25);
            };
            prepare();
            shoot.Shoot(main, QLatin1String(names[i]), prepare);
        }
        QTabWidget* pages = windows.SidePager->PageControl();
        // The filter and selection pages are shot only when the pager has that many pages; page 0
        // is restored afterwards.
        if (pages->count() > 1) {
            pages->setCurrentIndex(1);
            shoot.Shoot(main, QStringLiteral("filter-page"));
        }
        if (pages->count() > 2) {
            pages->setCurrentIndex(2);
            shoot.Shoot(main, QStringLiteral("selection-page"));
        }
        pages->setCurrentIndex(0);
    }
    if (QTabWidget* top = main->PageControl()) {
        // The current top page is remembered and restored after page 0, the menu page, is shot.
        const int actionsPage = top->currentIndex();
        top->setCurrentIndex(0);
        shoot.Shoot(main, QStringLiteral("menu-page"));
        top->setCurrentIndex(actionsPage);
    }

    // A few lists of the user's own for the load and save dialogs.
    for (const char* name : {"Leerzeichen ersetzen", "Fotos nach Datum", "Musik nach Titel"}) {
        // Three files with the content of BlanksList go into the general category. A name with no
        // file path, or a folder that cannot be created, is skipped.
        const QString file = GetListFileName(GeneralCategoryCaption(), QLatin1String(name));
        if (!file.isEmpty() && QDir().mkpath(QFileInfo(file).absolutePath()))
            WriteFile(file, BlanksList);
    }

    // The action list dialogs, each as it shows when opened.
    {
        // The load and save dialogs are stack objects with main as parent and are destroyed at the
        // end of their blocks.
        TFormOpActionListLoad load(main);
        const auto prepare = [&load] {
            load.Prepare();
            load.SettingsPanel()->SetExpanded(true);
        };
        prepare();
        load.resize(720, 520);
        load.show();
        shoot.Shoot(&load, QStringLiteral("action-list-load"), prepare);
        load.hide();
    }
    {
        TFormOpActionListSave save(main);
        const auto prepare = [&save] {
            save.Prepare(QString(), QString());
        };
        prepare();
        save.resize(720, 520);
        save.show();
        shoot.Shoot(&save, QStringLiteral("action-list-save"), prepare);
        save.hide();
    }
    {
        std::unique_ptr<TFormOpActionListRename> own;
        // When there is no shared instance, a dialog owned by this block is made and deleted at
        // its end.
        TFormOpActionListRename* rename = TFormOpActionListRename::Instance();
        if (!rename) {
            own = std::make_unique<TFormOpActionListRename>(main);
            rename = own.get();
        }
        const auto prepare = [rename] {
            rename->Prepare(TRenameMode::rnmAction, QStringLiteral("Leerzeichen"));
        };
        prepare();
        rename->show();
        shoot.Shoot(rename, QStringLiteral("action-list-rename"), prepare);
        rename->hide();
    }
    {
        std::unique_ptr<TFormOpActionListNew> own;
        TFormOpActionListNew* created = TFormOpActionListNew::Instance();
        if (!created) {
            own = std::make_unique<TFormOpActionListNew>(main);
            created = own.get();
        }
        const auto prepare = [created] {
            created->Prepare();
        };
        prepare();
        created->show();
        shoot.Shoot(created, QStringLiteral("action-list-new"), prepare);
        created->hide();
    }

    // The update window, filled directly (no network).
    if (TFormUpdateInfo* update = TFormUpdateInfo::Instance()) {
        const auto prepare = [update] {
            // The update content is filled in again after each language switch.
            update->UpdateContent(QStringLiteral("2.4"),
                                  {QStringLiteral("Neue Aktion: Zeichen umwandeln"),
                                   QStringLiteral("Schnellere Vorschau bei großen Ordnern"),
                                   QStringLiteral("Fehler beim Laden von Listen behoben")});
        };
        prepare();
        update->show();
        shoot.Shoot(update, QStringLiteral("update"), prepare);
        update->hide();
    }

    // The name list editor with a few lines and one action.
    if (TFormListEditor* editor = TFormListEditor::Instance()) {
        // Showing starts the editor empty: lines and action come afterwards.
        const auto prepare = [editor] {
            // An action is added only while none is selected, so the second run of prepare for
            // English does not add a second one. The first offered action is added, selected, and
            // the first line edit of its frame gets "00".
            if (editor->SelectedIndex() < 0) {
                const auto& offered = TLEOpActionList::OfferedActions();
                if (!offered.empty())
                    editor->AddAction(offered.front().second);
                editor->SelectAction(0);
                if (TOpFrame* frame = editor->ShownFrame())
                    if (auto* text = frame->findChild<QLineEdit*>())
                        text->setText(QStringLiteral("00"));
            }
            // The source lines are set again on every run of prepare.
            editor->SetSourceLines({QStringLiteral("001 Anna Berg"), QStringLiteral("002 Ben Hof"),
                                    QStringLiteral("003 Clara Lind"),
                                    QStringLiteral("004 Dora Maas"),
                                    QStringLiteral("005 Emil Nolte")});
        };
        // The editor is shown before prepare, because showing it empties it.
        editor->resize(900, 560);
        editor->show();
        prepare();
        shoot.Shoot(editor, QStringLiteral("list-editor"), prepare);
        editor->hide();
    }

    // The action editor: an action of every kind, and in each half every frame not yet shown.
    if (TFormOpActionList* actions = windows.OpActionList) {
        // Names of the frames already shot, so each frame appears in only one shot across all
        // kinds.
        std::set<QString> framesShown;
        // True when a visible half shows a frame whose name was not seen before; that name is
        // recorded.
        const auto noteFrames = [&]() {
            bool fresh = false;
            for (auto half : {TFormOpActionList::hLeft, TFormOpActionList::hRight})
                if (TOpFrame* f = actions->ShownFrame(half); f && f->isVisible())
                    fresh |= framesShown.insert(TFrames::FrameName(f->GetOpPartType())).second;
            return fresh;
        };
        // New actions take their caption in the language of the moment; each shot shows them
        // in its own.
        TOpActionList& list = data.ActionList();
        std::vector<std::pair<int, QString>> germanCaptions;
        // Each added action is renamed from its recorded German caption to the translation in the
        // current language, and the item views are repainted so the new captions show in the grab.
        const auto captions = [&list, &germanCaptions, actions] {
            for (const auto& [index, german] : germanCaptions)
                list.RenameAction(LanguageManager().Translate(german), index);
            for (QAbstractItemView* view : actions->findChildren<QAbstractItemView*>())
                view->viewport()->update();
        };
        for (QAction* kindAction : actions->KindMenu()->actions()) {
            // Separators, submenus and entries without data are skipped.
            if (kindAction->isSeparator() || kindAction->menu() || !kindAction->data().isValid())
                continue;
            // The enum's value name with its first two characters dropped, in lower case:
            // otReplace gives "replace" and the base "editor-replace".
            const QString kind = EnumToName(static_cast<TOperationType>(kindAction->data().toInt()))
                                     .mid(2)
                                     .toLower();
            const auto kindType = static_cast<TOperationType>(kindAction->data().toInt());
            // Triggering the menu entry adds an action of that kind. It is then taken to be the
            // last entry of SerList, and its index is recorded with its German caption.
            kindAction->trigger();
            WaitUntilSettled(200);
            germanCaptions.emplace_back(int(list.SerList().size()) - 1,
                                        TOpActionList::ActionCaptionText(kindType));
            noteFrames();
            const QString base = QStringLiteral("editor-") + kind;
            shoot.Shoot(actions, base, captions);
            // In each visible half, every leaf part type whose frame was not yet shot is chosen in
            // turn. When no new frame appears, a note goes to stderr; otherwise the shot is named
            // after the base plus the frame name without its first five characters, in lower case.
            for (auto half : {TFormOpActionList::hLeft, TFormOpActionList::hRight}) {
                if (!actions->HalfPanel(half) || !actions->HalfPanel(half)->isVisible())
                    continue;
                QList<int> ids;
                CollectLeaves(actions->PartTypeEntries(half), ids);
                for (int id : ids) {
                    const auto type = static_cast<TOperationPartType>(id);
                    if (framesShown.count(TFrames::FrameName(type)))
                        continue;
                    actions->ChoosePartType(half, type);
                    WaitUntilSettled(100);
                    if (!noteFrames())
                        std::fprintf(stderr, "no frame shown for %s\n",
                                     qPrintable(TFrames::FrameName(type)));
                    else
                        shoot.Shoot(actions,
                                    base + QLatin1Char('-') +
                                        TFrames::FrameName(type).mid(5).toLower(),
                                    captions);
                }
            }
        }
    }
    // The main window is closed and the program ends with 0, whether or not some shots could not
    // be saved.
    main->close();
    return 0;
}
