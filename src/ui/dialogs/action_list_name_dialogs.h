#pragma once

#include "ui/translation/widget_translation.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon {

class TFileNameEdit;

// What the rename dialog renames; the title and the refusal check follow it.
enum class TRenameMode { rnmAction, rnmList, rnmCategory };

// Asks for a new name of an action, a list or a category. "Umbenennen" is enabled only for a
// name that is not blank and differs from the old one; lists and categories take only file-name
// characters and refuse a name that is taken (the dialog then stays open).
class TFormOpActionListRename : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormOpActionListRename(QWidget* parent = nullptr);
    ~TFormOpActionListRename() override;

    // The dialog created last (the program's one), or nullptr.
    static TFormOpActionListRename* Instance();

    // Modal; the new name as typed, or empty when closed otherwise. ACategory is the category
    // of the list in list mode.
    QString Execute(TRenameMode AMode, const QString& AOldName, const QString& ACategory = {});
    // What showing does: title, old name, the edit pre-filled and selected.
    void Prepare(TRenameMode AMode, const QString& AOldName, const QString& ACategory = {});
    // "Umbenennen": the checks of the mode; accepts when the name may be used.
    bool TryAccept();
    QString NewName() const;
    TRenameMode Mode() const { return FMode; }

    // Seam: the message box of a refusal.
    std::function<void(const QString&)> OnMessage;

    void AfterLanguageChanged() override;

private:
    void Retranslate();
    void UpdateButton();
    QString Refusal(const QString& AName) const;

    TRenameMode FMode = TRenameMode::rnmAction;
    QString FOldName;
    QString FCategory;
    QLabel* FLblOldName;
    QLabel* FLblNewName;
    QLineEdit* FEdtOldName;
    TFileNameEdit* FEdtNewName;
    QPushButton* FBtnRename;
    QPushButton* FBtnCancel;
};

// Asks for the name of a new category. OK is enabled only for a name that is not blank; a name
// whose folder exists already is refused (the dialog then stays open).
class TFormOpActionListNew : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormOpActionListNew(QWidget* parent = nullptr);
    ~TFormOpActionListNew() override;

    static TFormOpActionListNew* Instance();

    // Modal; the name as typed, or empty when cancelled.
    QString Execute();
    void Prepare();
    bool TryAccept();
    QString Name() const;

    std::function<void(const QString&)> OnMessage;

    void AfterLanguageChanged() override;

private:
    void Retranslate();
    void UpdateButton();

    QLabel* FLblHeading;
    QLabel* FLblName;
    TFileNameEdit* FEdtName;
    QPushButton* FBtnOk;
    QPushButton* FBtnCancel;
};

// A category name that cannot be used: taken (its folder exists, or it is one of the fixed
// categories or their folder) or not a plain name. Empty when the name may be used.
QString CategoryNameRefusal(const QString& AName);

} // namespace quillon
