#pragma once

#include "core/operations/ser_data.h"
#include "core/operations/xt_operations.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The model of the name list editor: source lines, a small list of removal and line-count
// actions, and the resulting lines. Both lists always have the same number of lines, row by
// row: a marker stands where a line was inserted into the result (in the source) or deleted
// from it (in the result).
namespace quillon {

class TDefaultSerValues;

inline const QString LineInsertedMarker = QStringLiteral(":+++++:");
inline const QString LineDeletedMarker = QStringLiteral(":-----:");

enum class TVertDirection { vdUp, vdDown };

// One action of the editor; owns its record.
struct TEdSerInfo {
    std::unique_ptr<TSerData> FFrame;
    QString FCaption;
    bool FChecked = true;
};

class TXTLineChanger : public IAmOperation {
public:
    explicit TXTLineChanger(const TSerData* ASer);
    // Lines are counted from 1 over the whole list, markers included. A step below 1 changes
    // nothing (no line number is a multiple of it).
    void UpdateList(QStringList& AOldStrings, QStringList& ANewStrings) const;

    TLineChangeData FLineChangeData;
};

class TLEOpActionList {
public:
    // `saveDefaults` writes the store to its file ("DefaultLEValues.dat") after SaveFrame.
    TLEOpActionList(TDefaultSerValues& defaults, std::function<void()> saveDefaults = {});

    // The actions offered in the menu "Aktion wählen": German caption and part type.
    static const std::vector<std::pair<QString, TOperationPartType>>& OfferedActions();
    static void RegisterTexts();

    void AddAction(TOperationPartType AOpPartType, const QString& ACaption);
    void DeleteAction(int AItemIndex);
    void MoveAction(int AItemIndex, TVertDirection ADir);
    void ClearLists();
    // The shown frame writes its values into the entry's record.
    void SaveAction(int AItemIndex);
    // A fresh record of the shown frame's part type becomes that part type's default.
    void SaveFrame();

    void SetOrigStrings(const QStringList& ALines) { FOrigStrings = ALines; }
    void SetNewStrings(const QStringList& ALines) { FNewStrings = ALines; }
    void RemoveRow(int AIndex);
    // After loading or pasting: tabs become "{TAB}", control characters blanks, characters that
    // file names cannot hold "-"; each line is trimmed.
    void CleanUpOrigStrings();
    void UpdatePreview();

    // What "Speichern unter..." and "Kopieren" write: the result without deleted lines.
    QStringList ResultLines() const;
    // The texts of the two columns of a row ("eingefügte Zeile" / "gelöschte Zeile" for
    // markers, translated); whether a cell shows a marker (drawn in silver).
    QString OrigText(int ARow) const;
    QString NewText(int ARow) const;
    bool IsOrigMarker(int ARow) const;
    bool IsNewMarker(int ARow) const;
    int RowCount() const { return int(std::max(FOrigStrings.size(), FNewStrings.size())); }

    std::vector<std::unique_ptr<TEdSerInfo>> FEdSerInfoList;
    IAmOpFrame* FOpFrame = nullptr; // the frame shown, not owned
    QStringList FOrigStrings;
    QStringList FNewStrings;

private:
    TDefaultSerValues& FDefaults;
    std::function<void()> FSaveDefaults;
};

} // namespace quillon
