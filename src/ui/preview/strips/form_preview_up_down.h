#pragma once

#include "ui/translation/widget_translation.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;
class QTableView;
class QTimer;

namespace quillon {

class TDisplayItems;
enum class TMoveSelStep;

// The move strip beside the list strip: moves the selected rows of the preview list up and down
// in the display list, folders within the folder rows and files within the file rows.
//
// A gesture runs in three phases: at rest (one row per step, no marks, timers off); moving (a
// button held: its timer repeats the step, which grows as the timer speeds up; the rows selected at
// the first step are marked in FSelAr and followed as they move); finished (timers reset, a short
// flash of the list, a new preview). A plain click is one step, finished by the next timer tick; a
// click from the keyboard and the list's context menu commands finish at once.
class TFormPreviewUpDown : public QWidget, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormPreviewUpDown(QWidget* parent = nullptr);
    TFormPreviewUpDown(TDisplayItems& display, QWidget* parent = nullptr);
    ~TFormPreviewUpDown() override;

    // Move one step by FMoveStep (and accelerate).
    void MoveUp();
    void MoveDown();
    // One step as far as the groups allow, then finish.
    void MoveToTop();
    void MoveToBottom();
    // Close the gaps between the selected rows of each group, towards the first (last) one.
    void MoveToTopSel();
    void MoveToBottomSel();
    // The list's context menu commands (MovePreviewSelection).
    void MoveSelection(TMoveSelStep step);
    void FinishMoveGesture();

    // Enabling of the two buttons by the preview list's selection.
    void UpdateActions();
    void UpdateColors() {}
    void AfterLanguageChanged() override;

    // Seams: the list view (otherwise the preview list, taken when first needed), what a
    // finished gesture asks for (otherwise a new preview of the program's preview).
    void SetListView(QTableView* view);
    void SetOnRequestPreview(std::function<void()> fn) { FOnRequestPreview = std::move(fn); }
    // The timers' ticks, public so that tests drive the auto-repeat without waiting.
    void OnTimUp();
    void OnTimDown();

    QPushButton* btnUp;
    QPushButton* btnDown;
    QTimer* timUp;
    QTimer* timDown;

    int MoveStep() const { return FMoveStep; }
    bool IsGestureActive() const { return !FSelAr.empty(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* View();
    int RowCount() const;
    void Step(bool up);
    void Tick(QTimer* timer, QPushButton* button, bool up);
    void SetSelIndexes();
    void Accelerate();
    // Moves one row in the display list, the selection and the marks; false when refused.
    bool MoveRow(int from, int to);
    void LoadSelection();
    void StoreSelection();
    void Unite(bool towardsTop);
    void Flash();
    void ConnectView();

    TDisplayItems& FDisplay;
    QPointer<QTableView> FFileLv;
    QPointer<QItemSelectionModel> FConnectedSelection;
    std::function<void()> FOnRequestPreview;

    int FMoveStep = 1;
    std::vector<char> FSelAr;
    int FFirstSelFolderIdx = -1;
    int FLastSelFolderIdx = -1;
    int FFirstSelFileIdx = -1;
    int FLastSelFileIdx = -1;

    // The preview list's selection while rows move (written back once per step).
    std::vector<char> FRowSel;
    int FCurrentRow = -1;
};

} // namespace quillon
