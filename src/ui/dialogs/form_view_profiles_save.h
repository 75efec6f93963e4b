#pragma once

#include "ui/translation/widget_translation.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace quillon {

class TFileNameEdit;

// "Profil speichern": asks for the name under which the column settings dialog saves its
// working set. Choosing an existing set copies its name (saving then replaces that set).
class TFormViewProfilesSave : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormViewProfilesSave(QWidget* parent = nullptr);
    ~TFormViewProfilesSave() override;

    static TFormViewProfilesSave* Instance();

    // Modal; the name as typed, or empty when closed otherwise.
    QString Execute(const QStringList& AProfileNames, const QString& ASelected);
    // What showing does: the sets listed, ASelected (or the first) chosen, its name selected in
    // the edit box.
    void Prepare(const QStringList& AProfileNames, const QString& ASelected);
    // "Speichern": accepts unless the name cannot be a file name (then a message, stays open).
    bool TryAccept();
    QString Name() const;

    // Seam: the message box of a refusal.
    std::function<void(const QString&)> OnMessage;

    static QStringList AllTexts();
    void AfterLanguageChanged() override;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Retranslate();
    void UpdateButton();

    QLabel* FLblHeading;
    QLabel* FLblProfiles;
    QComboBox* FCbProfiles;
    QLabel* FLblName;
    TFileNameEdit* FEdtName;
    QPushButton* FBtnSave;
    QPushButton* FBtnCancel;
};

} // namespace quillon
