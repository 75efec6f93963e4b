#pragma once

#include "ui/translation/widget_translation.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillon {

class TUpdateCheck;

// The update window: which version is available and what is new in it, a link to the
// download page and "OK". It also owns the update check, runs it at start-up when asked and
// answers the program menu's "Auf Updates prüfen..." (hook CheckForUpdates).
class TFormUpdateInfo : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormUpdateInfo(QWidget* parent = nullptr);
    ~TFormUpdateInfo() override;

    // The dialog created last (the program's one), or nullptr.
    static TFormUpdateInfo* Instance();

    // The heading "Quillon v<AVersion> ist verfügbar" and the notes, one line each.
    void UpdateContent(const QString& AVersion, const QStringList& AList);
    // Modal, at its stored size; the size is kept when it closes.
    void Execute();

    void CheckAtStartUp();
    void CheckOnRequest();
    TUpdateCheck& UpdateCheck() { return *FCheck; }

    // Seams: showing modally, an information box, opening an address in the browser.
    std::function<void()> OnShowModal;
    std::function<void(const QString&)> OnMessage;
    std::function<void(const QString&)> OnOpenUrl;

    void AfterLanguageChanged() override;

private:
    void Retranslate();
    void OpenDownloadPage();

    QString FVersion;
    TUpdateCheck* FCheck;
    QLabel* FLblHeading;
    QLabel* FLblNew;
    QPlainTextEdit* FMemNotes;
    QPushButton* FBtnDownload;
    QPushButton* FBtnOK;
};

} // namespace quillon
