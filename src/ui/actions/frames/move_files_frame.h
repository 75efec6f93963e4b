#pragma once

#include "core/operations/name_parts.h"
#include "ui/actions/op_frame.h"
#include "ui/translation/widget_translation.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace quillon {

class TPartRows;
struct TPartRowEntry;

// Where moved files go (TMoveCopyData.Path: empty keeps each item's folder) and the sub-folder
// levels assembled from name parts (TMoveCopyData.List: each level's rows, then "||").
class TFrameMoveFiles : public TOpFrame, public ILanguageAware {
    Q_OBJECT
public:
    TFrameMoveFiles(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;
    void AfterLanguageChanged() override;

    // A path the move can use: rooted and without wildcards.
    static bool IsValidTargetPath(const QString& APath);
    // The lines of the sub-folder levels in saved form.
    QStringList ListLines() const;
    void SetListLines(const QStringList& ALines);

    TPartRows* AddSubFolderTab();
    void CloseSubFolderTab(int AIndex);
    // Moves the current level one place left (-1) or right (+1).
    void MoveSubFolderTab(int AOffset);
    int SubFolderCount() const;
    TPartRows* SubFolder(int AIndex) const;
    // The name-part tree as the rows' menu (identifiers are the part kinds' names).
    static QList<TPartRowEntry> NamePartEntries();
    QTabWidget* Tabs() const { return FTabs; }
    QLabel* PathMessage() const { return FPathError; }

private:
    void TargetChanged();
    void PathChanged();
    void ChooseFolder();
    void RenumberTabs();
    void FixTabOrder();

    QComboBox* FTarget;
    QLineEdit* FPath;
    QToolButton* FBrowse;
    QLabel* FPathError;
    QTabWidget* FTabs;
    QToolButton* FAddTab;
    QToolButton* FCloseTab;
    QToolButton* FTabLeft;
    QToolButton* FTabRight;
};

} // namespace quillon
