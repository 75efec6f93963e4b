#pragma once

#include "ui/translation/widget_translation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace quillon {

class TFileNameEdit;

// One entry of the part menu: a part (with the identifier it writes) or, without identifier, a
// heading whose sub-entries open as a sub-menu. Captions are German (translated when shown).
struct TPartRowEntry {
    QString Caption;
    QString Id;
    // The pieces the row's button shows once the part is chosen, joined by " - " after
    // translation; empty: the caption.
    QStringList Shown;
    QList<TPartRowEntry> SubEntries;
};

// One row: a part identifier (empty: no part chosen) and the literal text after it.
struct TPartRow {
    QString Id;
    QString Suffix;
    friend bool operator==(const TPartRow&, const TPartRow&) = default;
};

// The tag string of rows: for each row its identifier (ANoneId for a row without part) and
// ":", then, when the suffix is not empty, the suffix and ":".
QString PartRowsToTagString(const QList<TPartRow>& ARows, const QString& ANoneId);
// Rows back from a tag string: a part identifier (or ANoneId) starts a row, the literal token
// after it is that row's suffix; a literal without a part before it gets a row of its own.
QList<TPartRow> PartRowsFromTagString(const QString& ATagStr,
                                      const std::function<bool(const QString&)>& AIsPartId,
                                      const QString& ANoneId);

// The part-rows control: an ordered list of (part, suffix) rows. Each row has a button that
// opens the part menu (it reads "Wählen..." until a part is chosen; the menu's last entry
// "Zurücksetzen" clears the choice), a suffix box that refuses the characters a file name may
// not hold (so no ":" can break the tag string), and buttons that move the row up or down or
// remove it. "Zeile hinzufügen" appends a row. Every user change emits Changed.
class TPartRows : public QWidget, public ILanguageAware {
    Q_OBJECT
public:
    explicit TPartRows(QWidget* AParent = nullptr);
    ~TPartRows() override;

    void SetEntries(const QList<TPartRowEntry>& AEntries);
    const QList<TPartRowEntry>& Entries() const { return FEntries; }
    // Identifiers that are parts besides those of the menu (tag strings may name parts the
    // menu does not offer).
    void SetExtraPartIds(const QStringList& AIds) { FExtraIds = AIds; }
    bool IsPartId(const QString& AId) const;

    // What a row without part writes into the tag string ("dplsUnknown", "ipNone", ...).
    void SetNoneId(const QString& ANoneId) { FNoneId = ANoneId; }
    QString NoneId() const { return FNoneId; }

    // Setting rows or a tag string emits nothing: that is loading, not a user change.
    QList<TPartRow> Rows() const;
    void SetRows(const QList<TPartRow>& ARows);
    QString TagString() const { return PartRowsToTagString(Rows(), FNoneId); }
    void SetTagString(const QString& ATagStr);
    int RowCount() const { return static_cast<int>(FRows.size()); }

    // The user's commands (also what the buttons do); each emits Changed.
    void AddRow();
    void RemoveRow(int ARow);
    void MoveRow(int ARow, int AOffset);
    void ChoosePart(int ARow, const QString& AId);

    // The translated caption a row's button shows for an identifier.
    QString ShownCaption(const QString& AId) const;
    // The German texts of the control (registered with the language manager once).
    static QStringList AllTexts();

    // The controls of a row, for the keyboard walk and tests.
    QPushButton* PartButton(int ARow) const;
    TFileNameEdit* SuffixEdit(int ARow) const;
    QToolButton* UpButton(int ARow) const;
    QToolButton* DownButton(int ARow) const;
    QToolButton* RemoveButton(int ARow) const;
    QPushButton* AddButton() const { return FAddButton; }

    // The language walk may have put a recorded caption into a row's button; the chosen part
    // decides what it shows.
    void AfterLanguageChanged() override { UpdateRowTexts(); }

Q_SIGNALS:
    void Changed();

private:
    struct TRowWidgets {
        QWidget* Box = nullptr;
        QPushButton* Part = nullptr;
        TFileNameEdit* Suffix = nullptr;
        QToolButton* Up = nullptr;
        QToolButton* Down = nullptr;
        QToolButton* Remove = nullptr;
        QString Id;
    };

    void AppendRowWidgets();
    void DropLastRowWidgets();
    void SetRowValues(int ARow, const TPartRow& AValue);
    void FillMenu(QMenu* AMenu, const QList<TPartRowEntry>& AEntries, int ARow);
    int RowOf(const QObject* AControl) const;
    void UpdateRowTexts();
    void UpdateButtons();
    void UpdateTabOrder();
    const TPartRowEntry* FindEntry(const QList<TPartRowEntry>& AEntries, const QString& AId) const;

    QList<TPartRowEntry> FEntries;
    QStringList FExtraIds;
    QString FNoneId;
    std::vector<TRowWidgets> FRows;
    QScrollArea* FScroll = nullptr;
    QVBoxLayout* FRowLayout;
    QPushButton* FAddButton;
    bool FUpdating = false;
};

} // namespace quillon
