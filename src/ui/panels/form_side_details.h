#pragma once

#include "metadata/meta_info.h"
#include "ui/translation/widget_translation.h"

#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QScrollArea;

namespace quillon {

class TSourceInfo;
class TDetailsRows;
class TPictureViewer;
struct TDetailsResult;

// The details of the one selected item: its dates, size and metadata as painted rows, and its
// picture, embedded cover or file icon above them. It keeps a private copy of the item; the
// picture loads on a worker thread, and a new selection abandons a load in progress.
class TFormSideDetails : public QWidget, public ILanguageAware {
public:
    explicit TFormSideDetails(QWidget* parent = nullptr);
    ~TFormSideDetails() override;

    // The preview list's selection: an item with exactly one selected row is shown (after the
    // timer), anything else empties the panel.
    void UpdateCurrentSrcInfo(const TSourceInfo* ANewSrcInfo, int ASelCount);
    void AfterLanguageChanged() override;
    void UpdateColors(const QColor& background);

    // Parts and seams for tests and the benchmark.
    const TSourceInfo* SrcInfo() const { return FSrcInfo.get(); }
    TDetailsRows* RowsView() const { return FRows; }
    TPictureViewer* Viewer() const { return FViewer; }
    QTimer* UpdateTimer() { return &FTimUpdate; }
    // True while a picture is being loaded.
    bool IsLoading() const { return FLoading; }
    // Pictures (not icons) put into the viewer since the panel was created.
    int PicturesShown() const { return FPicturesShown; }
    // Opens a file with its associated program (QDesktopServices by default).
    void SetFileOpener(std::function<void(const QString&)> opener) {
        FOpenFile = std::move(opener);
    }
    // Loads at once what the timer would load.
    void LoadDetails();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Abort();
    void ClearPanel();
    void BuildRows();
    void ShowFileIcon();
    void ApplyResult(int generation, TDetailsResult result);
    void RetranslateUi();

    std::unique_ptr<TSourceInfo> FSrcInfo;
    QString FFileName;
    TPictureViewer* FViewer;
    QScrollArea* FScroll;
    TDetailsRows* FRows;
    QTimer FTimUpdate;
    // One worker: a new load waits only for a running decode, never for abandoned ones.
    QThreadPool FPool;
    std::shared_ptr<std::atomic<bool>> FCancel;
    int FGeneration = 0;
    bool FLoading = false;
    int FPicturesShown = 0;
    std::function<void(const QString&)> FOpenFile;
};

} // namespace quillon
