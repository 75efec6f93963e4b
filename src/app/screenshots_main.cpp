#include "app/app_main.h"
#include "app/app_windows.h"
#include "app/data_module.h"
#include "core/engine/preview.h"
#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "persistence/column_info.h"
#include "core/settings/options.h"
#include "ui/dialogs/form_column_settings.h"
#include "ui/dialogs/form_options.h"
#include "ui/dialogs/form_sort_settings.h"
#include "ui/dialogs/form_view_profiles_rename.h"
#include "ui/dialogs/form_view_profiles_save.h"
#include "ui/main/form_main.h"
#include "ui/preview/form_quick_rename.h"
#include "ui/task/form_conflicts.h"
#include "ui/task/form_operations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <functional>

// quillon-screenshots DIR: renders the main window with a sample list, the conflict overview,
// the quick rename dialog and the task dialog before and after a task, in German and English,
// as PNG files (offscreen; a temporary data folder, never the user's).
namespace {

using namespace quillon;

const char* const BlanksList =
    "<Items><Info><Version>2</Version></Info>"
    "<Item0><OpType>otReplace</OpType><Caption>Blanks</Caption><Checked>True</Checked>"
    "<FrameL><TTextOcsData><OpPartType>optReplaceOcs</OpPartType><Text> </Text>"
    "<IgnoreCase>True</IgnoreCase><OcrType>octAll</OcrType><OcrIndex>1</OcrIndex>"
    "</TTextOcsData></FrameL>"
    "<FrameR><TTextData><OpPartType>optReplaceWithText</OpPartType><Text>_</Text></TTextData>"
    "</FrameR></Item0></Items>";

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList MakeSampleTree(const QString& root) {
    const QString base = root + QStringLiteral("/Urlaub Sommer");
    QDir().mkpath(base + QStringLiteral("/Fotos Tag 1"));
    QDir().mkpath(base + QStringLiteral("/Fotos Tag 2"));
    for (const char* name : {"IMG 0001.jpg", "IMG 0002.jpg", "Strand am Abend.jpg",
                             "Notizen Reise.txt", "Notizen_Reise.txt", "Reiseplan.pdf"})
        WriteFile(base + QLatin1Char('/') + QLatin1String(name), QByteArray("sample\n"));
    QStringList paths;
    for (const QString& e :
         QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
        paths.append(base + QLatin1Char('/') + e);
    return paths;
}

class TShooter {
public:
    TShooter(const QString& dir, TdmData& data) : FDir(dir), FData(data) {}

    // APrepare runs after each switch of the language (texts a window took when it was filled
    // stay in the language of that moment).
    void Shoot(QWidget* w, const QString& name, const std::function<void()>& APrepare = {}) {
        for (TLanguageType lang : {TLanguageType::lngDe, TLanguageType::lngEn}) {
            Options().LanguageType = lang;
            FData.ApplyLanguage();
            if (APrepare)
                APrepare();
            WaitUntilSettled(200);
            const QString file =
                FDir + QLatin1Char('/') + name + QLatin1Char('-') +
                (lang == TLanguageType::lngDe ? QStringLiteral("de") : QStringLiteral("en")) +
                QStringLiteral(".png");
            if (w->grab().save(file))
                std::printf("%s\n", qPrintable(file));
            else
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        }
        Options().LanguageType = TLanguageType::lngDe;
        FData.ApplyLanguage();
    }

private:
    QString FDir;
    TdmData& FData;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillon-screenshots DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temp;
    if (!temp.isValid())
        return 1;
    qputenv("QUILLON_DATA_DIR", (temp.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    InitApplication();
    const QString outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(outDir);

    PrepareProgramData();
    TAppWindows windows;
    windows.Create({});
    TdmData data(windows);
    data.OnReport = [](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    };
    data.DataModuleCreate();
    const QString listFile = temp.path() + QStringLiteral("/blanks.arl");
    WriteFile(listFile, BlanksList);
    QString error;
    if (!data.LoadActionList(listFile, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TFormMain* main = windows.Main.get();
    main->resize(1180, 720);
    main->show();
    Planner().BookAddItems(MakeSampleTree(temp.path() + QStringLiteral("/tree")), true);
    if (!WaitUntilSettled(30000)) {
        std::fprintf(stderr, "the list did not settle\n");
        return 1;
    }

    // The status line fades out once the work is done.
    if (auto* hint = main->findChild<QWidget*>(QStringLiteral("lblHint")))
        for (int i = 0; i < 100 && hint->isVisible(); ++i)
            WaitUntilSettled(50);
    TShooter shoot(outDir, data);
    shoot.Shoot(main, QStringLiteral("main-window"));

    if (windows.Conflicts) {
        windows.Conflicts->Refresh();
        windows.Conflicts->show();
        shoot.Shoot(windows.Conflicts, QStringLiteral("conflicts"));
        windows.Conflicts->hide();
    }
    if (windows.QuickRename) {
        windows.QuickRename->FItemIndex = 2;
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
        for (int i = 1; pages && i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            shoot.Shoot(options, options->objectName() + QString::number(i));
        }
        options->hide();
    }
    if (auto* save = TFormViewProfilesSave::Instance()) {
        const auto prepare = [save] {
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
    QFile::remove(blocker);
    Planner().BookRemoveItems({blocker});
    Preview().Update();
    WaitUntilSettled(30000);
    if (windows.Operations && windows.Operations->BuildTask(TDisplayMode::dpmRename, &error)) {
        TFormOperations* dlg = windows.Operations;
        dlg->show();
        shoot.Shoot(dlg, QStringLiteral("task-before"),
                    [dlg] { dlg->BuildTask(TDisplayMode::dpmRename); });
        dlg->BuildTask(TDisplayMode::dpmRename);
        if (auto* start = dlg->findChild<QAbstractButton*>(QStringLiteral("btnStart"))) {
            start->click();
            for (int i = 0; i < 200 && dlg->WorkStatus() != TWorkStatus::wstFinished; ++i)
                WaitUntilSettled(50);
            shoot.Shoot(dlg, QStringLiteral("task-after"));
        }
        dlg->hide();
    }
    main->close();
    return 0;
}
