/*
 * Provides the details panel's building blocks: a rows widget that paints name and value pairs,
 * eliding values that do not fit and showing the whole value as a tool tip, and a viewer that
 * draws one picture either fitted or at its natural size. LoadDetailsPicture runs on a worker: it
 * reads metadata when asked, chooses between an embedded preview and the file itself, and decodes
 * through DecodePicture, which scales while reading and can be stopped through a cancellable file
 * device. The shared cancel flag is checked between steps, so an abandoned job returns early with
 * Cancelled set.
 */
#include "ui/panels/details_view.h"

#include "metadata/preview_image.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace quillon {

namespace {

// Pens for the row names and the row values in paintEvent.
const QColor NameColor(54, 98, 146);
const QColor ValueColor(18, 33, 50);
const QString Ellipsis = QStringLiteral("...");

// Atomic because DecodePicture runs on worker threads; only non-null pictures that were not
// abandoned are counted.
std::atomic<int> gDecodedPictures{0};

// Case-insensitive match of the name's end against each entry of RawImageExtensions.
bool IsRawFileName(const QString& name) {
    return std::any_of(
        RawImageExtensions.begin(), RawImageExtensions.end(),
        [&](QLatin1StringView ext) { return name.endsWith(ext, Qt::CaseInsensitive); });
}

// A file whose reads fail once the load is abandoned: the image readers stop at the next read
// instead of decoding a picture nobody will see.
class TCancellableFile : public QFile {
public:
    TCancellableFile(const QString& name, const std::atomic<bool>* cancel)
        : QFile(name), FCancel(cancel) {}

protected:
    // Returning -1 reports a read error to the image reader; a null FCancel never cancels.
    qint64 readData(char* data, qint64 maxSize) override {
        if (FCancel && FCancel->load())
            return -1;
        return QFile::readData(data, maxSize);
    }

private:
    const std::atomic<bool>* FCancel;
};

// A job without a flag is never cancelled.
bool IsCancelled(const TDetailsJob& job) {
    return job.Cancel && job.Cancel->load();
}

} // namespace

QString ElideDetailsValue(const QFontMetrics& metrics, const QString& text, int width) {
    const int full = metrics.horizontalAdvance(text);
    // Example: a text 50 pixels wide in 8 pixels gives empty (8 < 10); a text 6 pixels wide fits
    // exactly in 6 and is kept, but in 5 gives empty.
    if (width < std::min(full, 10))
        return {};
    if (full <= width)
        return text;
    // Cut from the end; binary search on the prefix length keeps long values cheap.
    int lo = 0, hi = int(text.size()) - 1;
    // The prefix of length lo always fits with the ellipsis (lo = 0 gives "..." alone); rounding
    // mid up lets lo = mid move forward, so the loop ends.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid) + Ellipsis) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Example: if 7 characters plus "..." fit and 8 do not, the search settles on lo = 7.
    return text.left(lo) + Ellipsis;
}

int PictureAreaHeight(int panelWidth, int panelHeight) {
    // Example: a 300 x 600 panel gives max(360, 87) = 360, cut to the width 300; a 300 x 250 panel
    // gives 87. The outer max keeps a negative width at 0.
    return std::max(0, std::min(std::max(panelHeight - 240, 87), panelWidth));
}

// --- rows ------------------------------------------------------------------------------------

TDetailsRows::TDetailsRows(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pbDetails"));
    // Zero height until rows arrive, so an empty panel takes no space.
    setFixedHeight(0);
    setMouseTracking(true);
}

QFont TDetailsRows::RowFont() const {
    QFont f = font();
    const qreal size = f.pointSizeF();
    // A font sized in pixels reports -1 here and is left as it is.
    if (size > 0)
        f.setPointSizeF(std::clamp(size, 8.0, 9.0));
    return f;
}

void TDetailsRows::SetRows(TNameValueList rows) {
    FRows = std::move(rows);
    // Example: 3 rows give 61 pixels, the extra pixel being the offset at which paintEvent starts
    // the rows.
    setFixedHeight(FRows.empty() ? 0 : RowHeight * int(FRows.size()) + 1);
    QStringList lines;
    for (const TNameValueInfo& r : FRows)
        lines << r.Name + QLatin1Char(' ') + r.Value;
    // One line per row, name and value separated by a blank.
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
    update();
}

int TDetailsRows::ValueLeft() const {
    const QFontMetrics fm(RowFont());
    int widest = 0;
    for (const TNameValueInfo& r : FRows)
        widest = std::max(widest, fm.horizontalAdvance(r.Name));
    // Recomputed from all names on every call, for each painted row and each tool tip.
    return widest + 10;
}

QString TDetailsRows::DrawnValue(int row) const {
    if (row < 0 || row >= int(FRows.size()))
        return {};
    // The room left is the widget width less the 5-pixel right margin less the value column's
    // start.
    return ElideDetailsValue(QFontMetrics(RowFont()), FRows[std::size_t(row)].Value,
                             width() - 5 - ValueLeft());
}

void TDetailsRows::paintEvent(QPaintEvent*) {
    if (FRows.empty())
        return;
    QPainter p(this);
    p.setFont(RowFont());
    const int left = ValueLeft();
    for (int r = 0; r < int(FRows.size()); ++r) {
        // Rows start 1 pixel down; event() undoes this offset in its hit test.
        const QRect line(0, RowHeight * r + 1, width(), RowHeight);
        p.setPen(NameColor);
        p.drawText(line.adjusted(5, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   FRows[std::size_t(r)].Name);
        const QString value = DrawnValue(r);
        // A value elided to nothing draws only its name.
        if (value.isEmpty())
            continue;
        p.setPen(ValueColor);
        p.drawText(QRect(left, line.top(), std::max(0, width() - 5 - left), RowHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, value);
    }
}

bool TDetailsRows::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Example: y = 45 gives (45 - 1) / 20 = row 2.
        const int row = (help->pos().y() - 1) / RowHeight;
        // The tip appears only when the drawn text differs from the value, that is when it was cut
        // or hidden.
        if (row >= 0 && row < int(FRows.size()) && DrawnValue(row) != FRows[std::size_t(row)].Value)
            QToolTip::showText(help->globalPos(), FRows[std::size_t(row)].Value, this);
        else
            QToolTip::hideText();
        // The event is consumed in both branches, so the base class shows no widget tool tip.
        return true;
    }
    return QWidget::event(event);
}

void TDetailsRows::changeEvent(QEvent* event) {
    // RowFont derives from font(), so a font change needs a repaint; the fixed height stays.
    if (event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

// --- viewer ----------------------------------------------------------------------------------

TPictureViewer::TPictureViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgViewer"));
    // Strong focus lets Enter and Space reach keyPressEvent and draws the focus frame.
    setFocusPolicy(Qt::StrongFocus);
}

void TPictureViewer::SetPicture(const QImage& picture, bool fit) {
    FPicture = picture;
    FFit = fit;
    update();
}

void TPictureViewer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!FPicture.isNull()) {
        const qreal dpr = devicePixelRatioF();
        // Sizes are in logical pixels: an 800 x 600 picture at ratio 2 is 400 x 300.
        QSizeF size = QSizeF(FPicture.size()) / dpr;
        // Only a larger picture is scaled, keeping its proportions: 400 x 300 in a 200 x 200 area
        // becomes 200 x 150.
        if (FFit && (size.width() > width() || size.height() > height()))
            size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        // Centred; an unfitted picture larger than the widget gets negative offsets and is cut at
        // the edges.
        const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2,
                            size.width(), size.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, FPicture);
    }
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        // Dotted frame inset by one pixel so its right and bottom edges stay inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TPictureViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the left button activates, and only when a handler is set.
    if (event->button() == Qt::LeftButton && OnActivate)
        OnActivate();
}

void TPictureViewer::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space) &&
        OnActivate) {
        OnActivate();
        return;
    }
    // Other keys and the case without a handler go to the base class.
    QWidget::keyPressEvent(event);
}

// --- loading ---------------------------------------------------------------------------------

QImage DecodePicture(const QString& fileName, const QByteArray& bytes, QSize bounds,
                     const std::atomic<bool>* cancel) {
    // The reader is declared after both devices, so it is destroyed before them.
    TCancellableFile file(fileName, cancel);
    QBuffer buffer;
    QImageReader reader;
    if (bytes.isEmpty()) {
        // Empty bytes mean the file is read; a file that cannot be opened gives a null picture.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Being a QFile, the device lends its name's suffix as the format hint.
        reader.setDevice(&file);
    } else {
        // Bytes are read through a buffer, which the cancel flag cannot reach.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }
    // Auto transform turns the picture upright from its stored orientation.
    reader.setAutoTransform(true);
    // Decoding at the shown size: a 50-megapixel photo is never held at full size.
    const QSize size = reader.size();
    if (size.isValid() && bounds.isValid() &&
        (size.width() > bounds.width() || size.height() > bounds.height()))
        reader.setScaledSize(size.scaled(bounds, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // A cut-off read still gives a picture (the rest filled in): an abandoned one is dropped.
    if (cancel && cancel->load())
        return {};
    // Only successful reads count.
    if (!image.isNull())
        ++gDecodedPictures;
    return image;
}

int DecodedPictureCount() {
    return gDecodedPictures.load();
}

TDetailsResult LoadDetailsPicture(const TDetailsJob& job) {
    TDetailsResult result;
    // Metadata read here goes into the result so the caller can keep it.
    if (job.ReadMetaData) {
        TMetaInfo meta;
        meta.LoadFromFile(job.FileName);
        result.MetaInfo = std::move(meta);
    }
    // Chosen after the move, so meta refers to the freshly read metadata when there is any, else
    // the job's copy.
    const TMetaInfo& meta = result.MetaInfo ? *result.MetaInfo : job.MetaInfo;
    const bool image = meta.AreMetaDataAvailable(TMetaDataType::mdtImage);
    const bool audio = meta.AreMetaDataAvailable(TMetaDataType::mdtAudio);
    // Checked after the metadata read, which may take long, and before any picture work.
    if (IsCancelled(job)) {
        result.Cancelled = true;
        return result;
    }
    if (image) {
        // Example: bounds of 600 x 400 give a side of 600.
        const int side = std::max(job.Bounds.width(), job.Bounds.height());
        const QByteArray preview = ReadEmbeddedPreview(job.FileName, side);
        // A raw file uses any non-empty preview; other files use it only when its longer side
        // reaches the side, so a 1600 x 1067 preview passes for 600 and a 160 x 120 one does not.
        bool usePreview = !preview.isEmpty() && IsRawFileName(job.FileName);
        if (!preview.isEmpty() && !usePreview) {
            QBuffer buffer;
            buffer.setData(preview);
            buffer.open(QIODevice::ReadOnly);
            // Only the preview's size is asked for here, not its full decode.
            const QSize size = QImageReader(&buffer).size();
            usePreview = size.isValid() && std::max(size.width(), size.height()) >= side;
        }
        if (IsCancelled(job)) {
            result.Cancelled = true;
            return result;
        }
        if (usePreview)
            result.Picture = DecodePicture({}, preview, job.Bounds);
        if (result.Picture.isNull())
            result.Picture = DecodePicture(job.FileName, {}, job.Bounds, job.Cancel.get());
        // A raw file without a decodable preview still may have a small thumbnail.
        if (result.Picture.isNull() && !preview.isEmpty() && !usePreview)
            result.Picture = DecodePicture({}, preview, job.Bounds);
    } else if (audio) {
        // The cover comes from the metadata; an empty cover or a cancelled job leaves the picture
        // null.
        const QByteArray cover = meta.AssignPicture(job.FileName);
        if (!cover.isEmpty() && !IsCancelled(job))
            result.Picture = DecodePicture({}, cover, job.Bounds);
    }
    // Read again at the end, so a cancel raised during the last decode still marks the result.
    result.Cancelled = IsCancelled(job);
    return result;
}

} // namespace quillon
