#pragma once

#include "ui/actions/op_frame.h"
#include "ui/translation/widget_translation.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace quillon {

// The grid of search and replacement pairs (TStringListData.List, "Alt:Neu" per line). The grid
// always ends with one empty row, so there is always a place to type a new pair.
class TFrameMultiReplace : public TOpFrame, public ILanguageAware {
    Q_OBJECT
public:
    TFrameMultiReplace(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;
    void AfterLanguageChanged() override;

    // The saved form of the grid: "Alt:Neu" for every row whose "Alt" is not empty.
    QStringList Lines() const;
    // Fills the grid from lines (before the last ":" / after the first ":"; lines beginning
    // with ":" and empty lines are skipped).
    void SetLines(const QStringList& ALines);

    void InsertRow();
    void DeleteRow();
    void MoveRowUp();
    void MoveRowDown();
    void Import();
    void Export();

    QTableWidget* Grid() const { return FGrid; }
    static QString SampleFileName() { return QStringLiteral("replace-list-example.txt"); }

private:
    QString Cell(int ARow, int ACol) const;
    bool RowEmpty(int ARow) const;
    void SetRow(int ARow, const QString& AOld, const QString& ANew);
    void SwapRows(int AFrom, int ATo);
    // Exactly one empty row at the end, at least one row.
    void Normalize();
    void UpdateButtons();
    void GridChanged();

    QTableWidget* FGrid;
    QPushButton* FInsert;
    QPushButton* FDelete;
    QToolButton* FUp;
    QToolButton* FDown;
    QPushButton* FImport;
    QPushButton* FExport;
    QPushButton* FSample;
    QLabel* FStatus;
    bool FUpdating = false;
};

} // namespace quillon
