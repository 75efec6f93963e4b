#pragma once

#include "metadata/meta_info.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QFontMetrics;

// The parts of the details panel: the painted rows, the picture viewer and the picture loading
// that runs on a worker thread.
namespace quillon {

// A value cut to `width` pixels: unchanged when it fits, else shortened from its end with "..."
// appended ("..." alone when nothing more fits); empty (nothing is drawn) when the space is
// narrower than the smaller of the text's width and 10 pixels.
QString ElideDetailsValue(const QFontMetrics& metrics, const QString& text, int width);

// The picture area's height in a panel of the given size: the height less 240, at least 87, and
// never more than the width.
int PictureAreaHeight(int panelWidth, int panelHeight);

// The rows area: one painted row (name and value) per 20 pixels. Screen readers get the rows
// as the accessible description; a hovered row shows its whole value as tool tip.
class TDetailsRows : public QWidget {
public:
    explicit TDetailsRows(QWidget* parent = nullptr);
    void SetRows(TNameValueList rows);
    const TNameValueList& Rows() const { return FRows; }
    // The x where values start (widest name + 10).
    int ValueLeft() const;
    // The text drawn for a row's value at the current width.
    QString DrawnValue(int row) const;
    // Window font with its size held between 8 and 9 points.
    QFont RowFont() const;

    static constexpr int RowHeight = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TNameValueList FRows;
};

// The picture area: a picture fitted into it (scaled down, never up) or shown unscaled at its
// middle (an icon). Double click, Enter or Space ask to open the shown file.
class TPictureViewer : public QWidget {
public:
    explicit TPictureViewer(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture, bool fit);
    void Clear() { SetPicture({}, false); }
    const QImage& Picture() const { return FPicture; }
    bool IsFitted() const { return FFit; }
    std::function<void()> OnActivate;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage FPicture;
    bool FFit = false;
};

// What a worker needs to load one item's picture: plain values, nothing shared with the list.
struct TDetailsJob {
    QString FileName;
    // Read the file's metadata first (the item was listed without it).
    bool ReadMetaData = false;
    // A copy of the item's metadata (when not read here).
    TMetaInfo MetaInfo;
    // The picture is decoded at this size at most (kept in proportion).
    QSize Bounds;
    std::shared_ptr<std::atomic<bool>> Cancel;
};

struct TDetailsResult {
    // Null: nothing could be shown (the caller shows the file's icon).
    QImage Picture;
    // Filled when the job read the metadata.
    std::optional<TMetaInfo> MetaInfo;
    bool Cancelled = false;
};

// Runs on the worker: metadata (when asked), then the picture (an embedded preview when it is
// large enough or the file is a camera raw, else the file itself decoded at the bounds), or the
// embedded cover of an audio file. Never shows anything; a picture that cannot be decoded gives
// a null picture.
TDetailsResult LoadDetailsPicture(const TDetailsJob& job);

// Decodes a picture from a file or from bytes at `bounds` at most, turned upright. A raised
// `cancel` makes the reading fail, so an abandoned decode ends early with a null picture.
QImage DecodePicture(const QString& fileName, const QByteArray& bytes, QSize bounds,
                     const std::atomic<bool>* cancel = nullptr);

// How many pictures were decoded to the end since the program started (benchmark, tests).
int DecodedPictureCount();

} // namespace quillon
