#pragma once

#include "core/settings/options.h"
#include "ui/translation/widget_translation.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace quillon {

// What the options dialog edits, as its controls show it (exclusion terms in stored form).
struct TOptionValues {
    TLanguageType Language = TLanguageType::lngDe;
    bool CheckForUpdate = false;
    bool ClearList = false;
    TRemDirType RemEmptyDirs = TRemDirType::rmdNone;
    bool ShortPreviewPath = false;
    bool ChangeColors = true;
    bool ShowHints = true;
    TActiveExcls ActiveExcls;
    QString ExclPaths, ExclNames, ExclExts;
    bool operator==(const TOptionValues&) const = default;
};

// "Optionen": five pages over the user options. Showing reads "Options.xml" again;
// "Übernehmen" is enabled only while a control differs from the stored options and stores
// them all, saves the file, re-applies changed exclusion lists (and asks for the list update)
// and switches the interface language when it changed. "OK" does the same and closes.
class TFormOptions : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormOptions(QWidget* parent = nullptr);
    ~TFormOptions() override;

    static TFormOptions* Instance();

    // Modal; true when closed with "OK".
    bool Execute();
    void Prepare();
    TOptionValues ShownValues() const;
    static TOptionValues StoredValues(const TOptions& AOptions);
    bool IsModified() const;
    // "Übernehmen".
    void Apply();
    // "OK".
    void ApplyAndClose();

    // Seam: the message of a damaged options file.
    std::function<void(const QString&)> OnMessage;

    static QStringList AllTexts();
    void AfterLanguageChanged() override;

private:
    void Build();
    void Retranslate();
    void Show(const TOptionValues& AValues);
    void UpdateButtons();

    QLabel* FLblHeading;
    QTabWidget* FPages;
    QLabel* FLblLanguage;
    QComboBox* FCbLanguage;
    QCheckBox* FChkUpdate;
    QCheckBox* FChkClearList;
    QCheckBox* FChkRemEmptyDirs;
    QCheckBox* FChkRemAllEmptyDirs;
    QCheckBox* FChkShortPath;
    QCheckBox* FChkChangeColors;
    QCheckBox* FChkShowHints;
    QLabel* FLblExclNote;
    QCheckBox* FChkExclPaths;
    QCheckBox* FChkExclNames;
    QCheckBox* FChkExclExts;
    QPlainTextEdit* FMemExclPaths;
    QPlainTextEdit* FMemExclNames;
    QPlainTextEdit* FMemExclExts;
    QPushButton* FBtnOk;
    QPushButton* FBtnCancel;
    QPushButton* FBtnApply;
};

} // namespace quillon
