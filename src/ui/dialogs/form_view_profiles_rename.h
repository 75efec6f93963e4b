#pragma once

#include "ui/translation/widget_translation.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon {

class TFileNameEdit;

// "Profil umbenennen": asks for the new name of a named column set. "Umbenennen" is enabled
// while the name is not blank and differs from the old one (a change of case counts).
class TFormViewProfilesRename : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormViewProfilesRename(QWidget* parent = nullptr);
    ~TFormViewProfilesRename() override;

    static TFormViewProfilesRename* Instance();

    // Modal; the new name as typed, or empty when closed otherwise.
    QString Execute(const QString& AOldName);
    void Prepare(const QString& AOldName);
    // "Umbenennen": accepts unless the name cannot be a file name (then a message, stays open).
    bool TryAccept();
    QString NewName() const;

    std::function<void(const QString&)> OnMessage;

    static QStringList AllTexts();
    void AfterLanguageChanged() override;

private:
    void Retranslate();
    void UpdateButton();

    QString FOldName;
    QLabel* FLblHeading;
    QLabel* FLblOldName;
    QLineEdit* FEdtOldName;
    QLabel* FLblNewName;
    TFileNameEdit* FEdtNewName;
    QPushButton* FBtnRename;
    QPushButton* FBtnCancel;
};

} // namespace quillon
