/*
 * Edits a list-file operation part. It offers a path with a browse button, buttons to reload, to
 * open the file in an external program or to open a sample list, and a status line for messages.
 * Dialogs and external programs go through list_frames::Services. No widget edits prefix, suffix
 * or trim; they come from the loaded record and are only passed through to Save.
 */
#include "ui/actions/frames/word_list_frame.h"

#include "core/operations/ser_data.h"
#include "ui/actions/frames/list_frame_common.h"
#include "ui/widgets/file_name_edit.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace quillon {

using list_frames::Tr;

TFrameList::TFrameList(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FPath(new TFileNameEdit(this)), FBrowse(new QToolButton(this)),
      FReload(new QPushButton(QStringLiteral("Neu laden"), this)),
      FOpen(new QPushButton(QStringLiteral("Im Editor öffnen..."), this)),
      FSample(new QPushButton(QStringLiteral("Beispielliste öffnen..."), this)),
      FStatus(new QLabel(this)) {
    list_frames::RegisterTexts();
    FPath->setObjectName(QStringLiteral("edtFileName"));
    // A path, so its delimiters stay; the wildcard and quoting characters are refused.
    FPath->SetAllowPathDelimiters(true);
    FPath->setAccessibleName(QStringLiteral("Pfad zur Datei:"));
    FBrowse->setObjectName(QStringLiteral("btnBrowse"));
    FBrowse->setText(QStringLiteral("..."));
    FBrowse->setToolTip(QStringLiteral("Textdatei wählen"));
    FBrowse->setAccessibleName(QStringLiteral("Textdatei wählen"));
    FBrowse->setFocusPolicy(Qt::StrongFocus);
    FReload->setObjectName(QStringLiteral("btnReload"));
    FOpen->setObjectName(QStringLiteral("btnOpenInEditor"));
    FSample->setObjectName(QStringLiteral("btnOpenSample"));
    FStatus->setObjectName(QStringLiteral("lblStatus"));
    // Plain text means a message or file name is never rendered as rich text.
    FStatus->setTextFormat(Qt::PlainText);

    auto* label = new QLabel(QStringLiteral("Pfad zur Datei:"), this);
    label->setObjectName(QStringLiteral("lblFileName"));
    label->setBuddy(FPath);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(FPath, 1, 0);
    layout->addWidget(FBrowse, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FReload);
    buttons->addWidget(FOpen);
    buttons->addWidget(FSample);
    buttons->addStretch(1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->addWidget(FStatus, 3, 0, 1, 2);
    // The empty row 4 takes up the extra height, which keeps the controls at the top.
    layout->setRowStretch(4, 1);

    // Editing the path clears any old status message, which would otherwise refer to the previous
    // path.
    connect(FPath, &QLineEdit::textChanged, this, [this] {
        FStatus->clear();
        NotifyChanged();
    });
    connect(FBrowse, &QToolButton::clicked, this, &TFrameList::ChooseFile);
    // Reload changes no data; it only sends the same change notification as an edit, with the path
    // unchanged.
    connect(FReload, &QPushButton::clicked, this, [this] { NotifyChanged(); });
    connect(FOpen, &QPushButton::clicked, this, &TFrameList::OpenInEditor);
    connect(FSample, &QPushButton::clicked, this, [this] {
        const QString file = list_frames::TemplateFile(SampleFileName());
        if (QFileInfo::exists(file))
            list_frames::Services().OpenWithProgram(file);
        else
            FStatus->setText(Tr(QStringLiteral("Die Datei existiert nicht.")));
    });
    Reset();
}

void TFrameList::ChooseFile() {
    const QString file = list_frames::Services().OpenFileName(this, list_frames::TextFileFilter());
    // A cancelled dialog returns an empty string, and the current path stays.
    if (!file.isEmpty())
        FPath->setText(file);
}

void TFrameList::OpenInEditor() {
    const QString file = FPath->text().trimmed();
    // The path is trimmed first, and isFile rejects folders as well as missing paths, so both
    // cases show "Die Datei existiert nicht.".
    if (!file.isEmpty() && QFileInfo(file).isFile())
        list_frames::Services().OpenWithProgram(file);
    else
        FStatus->setText(Tr(QStringLiteral("Die Datei existiert nicht.")));
}

void TFrameList::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TListData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FPath->setText(r->FFileName);
    // These three values have no widgets; they are kept in members so Save writes back what Load
    // read.
    FPrefix = r->FPrefix;
    FSuffix = r->FSuffix;
    FTrim = r->FTrim;
    // setText emits textChanged only when the text differs, so this explicit clear also covers
    // loading the same path again.
    FStatus->clear();
}

void TFrameList::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TListData>(&ARecord);
    if (!r)
        return;
    r->FFileName = FPath->text();
    r->FPrefix = FPrefix;
    r->FSuffix = FSuffix;
    r->FTrim = FTrim;
    r->FOpPartType = GetOpPartType();
}

void TFrameList::Reset() {
    // Reset loads a default-constructed TListData, so the defaults for path, prefix, suffix and
    // trim are those of that type.
    Load(TListData());
}

} // namespace quillon
