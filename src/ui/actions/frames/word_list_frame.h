#pragma once

#include "ui/actions/op_frame.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace quillon {

class TFileNameEdit;

// The word list of the notation change (TListData.FileName): a path edit with a file chooser,
// a reload that only asks for a new preview (the preview reads the file again), opening the
// file in its program, and opening the sample list of the current language.
class TFrameList : public TOpFrame {
    Q_OBJECT
public:
    TFrameList(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

    static QString SampleFileName() { return QStringLiteral("casing-list-example.txt"); }

private:
    void ChooseFile();
    void OpenInEditor();

    TFileNameEdit* FPath;
    QToolButton* FBrowse;
    QPushButton* FReload;
    QPushButton* FOpen;
    QPushButton* FSample;
    QLabel* FStatus;
    // Fields the frame does not show, kept so that saving never loses them.
    QString FPrefix;
    QString FSuffix;
    bool FTrim = true;
};

} // namespace quillon
