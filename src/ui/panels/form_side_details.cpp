/*
 * Shows the selected item's picture and detail rows in a side panel. A window hook set in the
 * constructor reports selection changes; a single selection is copied, decoupled from the live
 * tree, and loaded after a 30 ms single-shot timer, so a burst of changes leads to one load.
 * LoadDetails builds the rows at once and starts a job on a one-thread pool; the worker posts its
 * result back through a queued call, and ApplyResult drops results from older jobs by comparing a
 * generation number. Abort raises the job's cancel flag, removes waiting tasks and advances the
 * generation; the destructor removes the hook, aborts and waits for the worker.
 */
#include "ui/panels/form_side_details.h"

#include "core/items/source_info.h"
#include "metadata/file_size.h"
#include "persistence/persistence_files.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"
#include "ui/panels/details_view.h"

#include <QDesktopServices>
#include <QIcon>
#include <QLocale>
#include <QMimeDatabase>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace quillon {

namespace {

// German source texts, passed to Add in the constructor and looked up by Tr.
const char16_t* const Created = u"Erstellt:";
const char16_t* const Modified = u"Geändert:";
const char16_t* const FileSize = u"Dateigröße:";
const char16_t* const PictureName = u"Vorschaubild";
const char16_t* const RowsName = u"Details";

QString Tr(const char16_t* german) {
    return LanguageManager().Translate(QString::fromUtf16(german));
}

// Short date, a blank and the long time (the system's renderings).
QString DateTimeText(const QDateTime& d) {
    // An invalid date gives an empty value; its row still shows the name.
    if (!d.isValid())
        return {};
    const QLocale locale = QLocale::system();
    // The time zone field 't' is removed and leftover blanks trimmed: "HH:mm:ss t" becomes
    // "HH:mm:ss".
    QString time = locale.toString(
        d.time(), locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed());
    return locale.toString(d.date(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
}

QIcon FileIcon(const QString& fileName, bool folder) {
    // The program's own icons serve as the last fallback.
    const QString own =
        GetProgramFolder() + QStringLiteral("icons/") +
        (folder ? QStringLiteral("details-folder.svg") : QStringLiteral("details-file.svg"));
    if (folder)
        return QIcon::fromTheme(QStringLiteral("folder"), QIcon(own));
    // By the name only: looking into the file could block the window on a slow drive.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // Tried in turn: the type's own theme icon, its generic theme icon, then the program's file
    // icon.
    return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), QIcon(own)));
}

} // namespace

TFormSideDetails::TFormSideDetails(QWidget* parent)
    : QWidget(parent), FViewer(new TPictureViewer(this)), FScroll(new QScrollArea(this)),
      FRows(new TDetailsRows) {
    setObjectName(QStringLiteral("FormSideDetails"));
    for (const char16_t* t : {Created, Modified, FileSize, PictureName, RowsName})
        LanguageManager().Add(QString::fromUtf16(t));
    FScroll->setObjectName(QStringLiteral("sbDetails"));
    FScroll->setWidget(FRows);
    // The rows follow the viewport's width, while SetRows fixes their height, so the vertical
    // scroll bar appears when rows exceed the space.
    FScroll->setWidgetResizable(true);
    FScroll->setFrameShape(QFrame::NoFrame);
    // Values are elided instead of scrolled sideways.
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScroll->setFocusPolicy(Qt::StrongFocus);
    FScroll->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FViewer);
    layout->addWidget(FScroll, 1);
    // Opens the file only while an item is shown.
    FViewer->OnActivate = [this] {
        if (FSrcInfo && !FFileName.isEmpty())
            FOpenFile(FFileName);
    };
    FOpenFile = [](const QString& file) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };

    FTimUpdate.setSingleShot(true);
    // 30 ms single-shot timer that collects quick selection changes into one load.
    FTimUpdate.setInterval(30);
    connect(&FTimUpdate, &QTimer::timeout, this, &TFormSideDetails::LoadDetails);
    // One thread: at most one load runs, and clear() in Abort drops any not yet started.
    FPool.setMaxThreadCount(1);
    RetranslateUi();

    // The hook captures this; the destructor removes it.
    WindowHooks().UpdateSideDetails = [this](TSourceInfo* item, int count) {
        UpdateCurrentSrcInfo(item, count);
    };
    DockForm(this, objectName());
}

TFormSideDetails::~TFormSideDetails() {
    // Removed first, so no new selection arrives while the worker is being stopped.
    WindowHooks().UpdateSideDetails = nullptr;
    Abort();
    // No worker may outlive the window it reports to.
    FPool.waitForDone();
}

void TFormSideDetails::RetranslateUi() {
    FViewer->setAccessibleName(Tr(PictureName));
    FScroll->setAccessibleName(Tr(RowsName));
    FRows->setAccessibleName(Tr(RowsName));
}

void TFormSideDetails::AfterLanguageChanged() {
    RetranslateUi();
    // Rows are rebuilt from the copy only when an item is shown and no load is running.
    if (FSrcInfo && !FLoading)
        BuildRows();
}

void TFormSideDetails::UpdateColors(const QColor& background) {
    // An invalid colour leaves the palette unchanged.
    if (!background.isValid())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    setAutoFillBackground(true);
}

void TFormSideDetails::UpdateCurrentSrcInfo(const TSourceInfo* ANewSrcInfo, int ASelCount) {
    // Every call drops the previous copy and abandons its load, even for the same item.
    FSrcInfo.reset();
    FFileName.clear();
    Abort();
    // Only a single selection is shown; none or several empty the panel.
    if (ANewSrcInfo && ASelCount == 1) {
        FSrcInfo = ANewSrcInfo->GetCopy();
        // The copy must not reach into the live tree, which may change meanwhile.
        FSrcInfo->DecouplePath();
        FFileName = FSrcInfo->FullName();
        // A running timer is not restarted, so during a burst the load happens 30 ms after its
        // first change and reads the latest copy.
        if (!FTimUpdate.isActive())
            FTimUpdate.start();
    } else {
        // Stopped so a pending load does not fill the just-cleared panel.
        FTimUpdate.stop();
        ClearPanel();
    }
}

void TFormSideDetails::Abort() {
    // Raising the flag makes the running worker's reads fail; the worker keeps its own reference
    // to the flag after this one is reset.
    if (FCancel)
        FCancel->store(true);
    FCancel.reset();
    // Removes tasks that have not started; a running one ends on the flag.
    FPool.clear();
    // A queued result from any earlier job now fails ApplyResult's generation check.
    ++FGeneration;
    FLoading = false;
}

void TFormSideDetails::ClearPanel() {
    FViewer->Clear();
    FRows->SetRows({});
}

void TFormSideDetails::BuildRows() {
    TNameValueList rows;
    const TSourceInfo& item = *FSrcInfo;
    rows.push_back({Tr(Created), DateTimeText(item.Created())});
    rows.push_back({Tr(Modified), DateTimeText(item.LastModified())});
    // Folders get no size row.
    if (!item.FIsFolder)
        rows.push_back({Tr(FileSize), FormatFileSize(item.FSize)});
    const TMetaInfo& meta = item.MetaInfo();
    TNameValueList extra;
    // Image metadata wins over audio when both are present.
    if (meta.AreMetaDataAvailable(TMetaDataType::mdtImage))
        extra = meta.GetImageNVList();
    else if (meta.AreMetaDataAvailable(TMetaDataType::mdtAudio))
        extra = meta.GetAudioNVList();
    rows.insert(rows.end(), extra.begin(), extra.end());
    FRows->SetRows(std::move(rows));
}

void TFormSideDetails::ShowFileIcon() {
    const QIcon icon = FileIcon(FFileName, FSrcInfo && FSrcInfo->FIsFolder);
    const qreal dpr = devicePixelRatioF();
    // Example: at ratio 2 the icon is rendered at 96 x 96 pixels, and the ratio set below makes
    // the viewer draw it at 48 x 48, unscaled and centred.
    QImage image = icon.pixmap(QSize(48, 48), dpr).toImage();
    image.setDevicePixelRatio(dpr);
    FViewer->SetPicture(image, false);
}

void TFormSideDetails::LoadDetails() {
    // Stopped in case the load was reached before the timer fired.
    FTimUpdate.stop();
    Abort();
    // Emptied first so no row of the earlier item stays while the new rows are built.
    FRows->SetRows({});
    if (!FSrcInfo) {
        FViewer->Clear();
        return;
    }
    BuildRows();
    const TMetaInfo& meta = FSrcInfo->MetaInfo();
    const bool image = meta.AreMetaDataAvailable(TMetaDataType::mdtImage);
    const bool audio = meta.AreMetaDataAvailable(TMetaDataType::mdtAudio);
    // Items may be listed before their metadata is read: a picture or an audio file without
    // any gets it read for the copy on the worker.
    const bool readMeta =
        !FSrcInfo->FIsFolder && !image && !audio &&
        (IsImageFileName(FSrcInfo->CurrName()) || IsAudioFileName(FSrcInfo->CurrName()));
    // Neither metadata nor a readable picture or audio name: the file icon is shown and no job
    // starts.
    if (!image && !audio && !readMeta) {
        FViewer->Clear();
        ShowFileIcon();
        return;
    }
    TDetailsJob job;
    job.FileName = FFileName;
    job.ReadMetaData = readMeta;
    // The metadata is copied only when the worker will not read it.
    if (!readMeta)
        job.MetaInfo = meta;
    const qreal dpr = devicePixelRatioF();
    // Example: a 300 x 200 viewer at ratio 1 gives 400 x 400 bounds, at ratio 2 it gives 600 x
    // 400.
    const QSize shown = (QSizeF(FViewer->size()) * dpr).toSize();
    job.Bounds = shown.expandedTo(QSize(400, 400));
    // A new flag for each job; FCancel shares it so Abort can raise it.
    job.Cancel = std::make_shared<std::atomic<bool>>(false);
    FCancel = job.Cancel;
    FLoading = true;
    // Captured so ApplyResult can tell this job's result from later ones.
    const int generation = FGeneration;
    // Capturing this holds because the destructor waits for the pool before the form goes away.
    FPool.start([this, job = std::move(job), generation] {
        TDetailsResult result = LoadDetailsPicture(job);
        // An abandoned job posts nothing.
        if (job.Cancel->load())
            return;
        // The queued call runs the lambda later on this object's thread, where widgets may be
        // touched.
        QMetaObject::invokeMethod(
            this,
            [this, generation, r = std::move(result)]() mutable {
                ApplyResult(generation, std::move(r));
            },
            Qt::QueuedConnection);
    });
}

void TFormSideDetails::ApplyResult(int generation, TDetailsResult result) {
    // Results from older jobs, for a cleared item or from a cancelled job are dropped.
    if (generation != FGeneration || !FSrcInfo || result.Cancelled)
        return;
    FLoading = false;
    FCancel.reset();
    if (result.MetaInfo) {
        // The read metadata is kept in the copy and the rows are rebuilt with its extra rows.
        FSrcInfo->MetaInfo() = std::move(*result.MetaInfo);
        BuildRows();
    }
    // A null picture falls back to the file icon.
    if (result.Picture.isNull()) {
        ShowFileIcon();
    } else {
        FViewer->SetPicture(result.Picture, true);
        ++FPicturesShown;
    }
}

void TFormSideDetails::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The picture area follows the panel size on every resize; the scroll area takes the rest
    // through its stretch of 1.
    FViewer->setFixedHeight(PictureAreaHeight(width(), height()));
}

} // namespace quillon
