/*
 * Shows that a newer version is available and owns the update check that finds it. The constructor
 * creates a TUpdateCheck over the settings and wires its callbacks: a found update fills the
 * content and shows the dialog, and a message goes to the OnMessage seam or to an information box.
 * It also points the CheckForUpdates hook at CheckOnRequest. Execute restores the stored size,
 * shows the dialog through the OnShowModal seam or exec, and stores the size again afterwards. The
 * heading is built in Retranslate from FVersion, so the version must be set before it runs.
 */
#include "ui/dialogs/form_update_info.h"

#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"
#include "ui/main/window_geometry.h"
#include "update/update_check.h"

#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

const char* const TxtCaption = "Info";
// "%s1" is the placeholder that GetWithParam fills with the version.
const char* const TxtHeading = "Quillon v%s1 ist verfügbar";
const char* const TxtNewInVersion = "Neu in dieser Version:";
const char* const TxtDownloadPage = "Zur Download-Seite...";
const char* const TxtOK = "OK";

QString Tr(const char* AGerman) {
    return LanguageManager().Translate(QString::fromUtf8(AGerman));
}

QPointer<TFormUpdateInfo>& TheInstance() {
    static QPointer<TFormUpdateInfo> p;
    return p;
}

} // namespace

TFormUpdateInfo::TFormUpdateInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FormUpdateInfo"_s);
    setModal(true);
    // The heading is registered with its placeholder still in it, matching the key passed later to
    // GetWithParam.
    for (const char* t : {TxtCaption, TxtHeading, TxtNewInVersion, TxtDownloadPage, TxtOK})
        LanguageManager().Add(QString::fromUtf8(t));

    // Parented to the dialog, so Qt deletes the check together with it.
    FCheck = new TUpdateCheck(Settings(), this);
    // The content is filled before Execute, so the heading and notes are current when the dialog
    // shows.
    FCheck->OnShowUpdate = [this](const QString& version, const QStringList& notes) {
        UpdateContent(version, notes);
        Execute();
    };
    FCheck->OnMessage = [this](const QString& text) {
        if (OnMessage)
            OnMessage(text);
        else
            QMessageBox::information(parentWidget(), Tr(TxtCaption), text);
    };

    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(u"lblHeading"_s);
    QFont heading = FLblHeading->font();
    heading.setBold(true);
    // The heading is three points larger than the default font and bold.
    heading.setPointSizeF(heading.pointSizeF() + 3);
    FLblHeading->setFont(heading);
    FLblHeading->setWordWrap(true);

    FMemNotes = new QPlainTextEdit(this);
    FMemNotes->setObjectName(u"memNotes"_s);
    FMemNotes->setReadOnly(true);
    // Read-only, but still a place to read with the keyboard.
    FMemNotes->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Tab moves focus out of the notes instead of being typed into them.
    FMemNotes->setTabChangesFocus(true);
    // QPlainTextEdit wraps at the widget width by default, so the horizontal bar is never needed.
    FMemNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    FLblNew = new QLabel(this);
    FLblNew->setObjectName(u"lblNewInVersion"_s);
    QFont larger = FLblNew->font();
    larger.setPointSizeF(larger.pointSizeF() + 1);
    FLblNew->setFont(larger);
    FLblNew->setBuddy(FMemNotes);

    FBtnDownload = new QPushButton(this);
    FBtnDownload->setObjectName(u"lblDownloadPage"_s);
    FBtnDownload->setFlat(true);
    FBtnDownload->setAutoDefault(false);
    FBtnDownload->setCursor(Qt::PointingHandCursor);
    FBtnDownload->setStyleSheet(u"text-align: left; padding: 2px 0px; color: rgb(65,135,170); "
                                "text-decoration: underline;"_s);

    FBtnOK = new QPushButton(this);
    FBtnOK->setObjectName(u"btnOK"_s);
    // Enter closes the dialog through "OK".
    FBtnOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FBtnDownload);
    buttons->addStretch(1);
    buttons->addWidget(FBtnOK);
    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addSpacing(6);
    main->addWidget(FLblNew);
    main->addWidget(FMemNotes, 1);
    main->addLayout(buttons);
    resize(460, 340);
    setTabOrder(FMemNotes, FBtnDownload);
    setTabOrder(FBtnDownload, FBtnOK);

    connect(FBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FBtnDownload, &QPushButton::clicked, this, &TFormUpdateInfo::OpenDownloadPage);

    Retranslate();
    TheInstance() = this;
    // The captured this is cleared again in the destructor, but only by the newest instance.
    WindowHooks().CheckForUpdates = [this] {
        CheckOnRequest();
    };
}

TFormUpdateInfo::~TFormUpdateInfo() {
    if (TheInstance() == this)
        WindowHooks().CheckForUpdates = nullptr;
}

TFormUpdateInfo* TFormUpdateInfo::Instance() {
    return TheInstance();
}

void TFormUpdateInfo::Retranslate() {
    setWindowTitle(Tr(TxtCaption));
    // With no version yet the heading stays empty; for version "2.1" GetWithParam gets the
    // untranslated template and "2.1".
    FLblHeading->setText(FVersion.isEmpty() ? QString()
                                            : LanguageManager().GetWithParam(
                                                  QString::fromUtf8(TxtHeading), FVersion));
    FLblHeading->setAccessibleName(FLblHeading->text());
    FLblNew->setText(Tr(TxtNewInVersion));
    // "Neu in dieser Version:" becomes the accessible name "Neu in dieser Version"; only a
    // trailing colon is cut.
    QString notesName = FLblNew->text();
    if (notesName.endsWith(u':'))
        notesName.chop(1);
    FMemNotes->setAccessibleName(notesName);
    FBtnDownload->setText(Tr(TxtDownloadPage));
    FBtnDownload->setAccessibleName(FBtnDownload->text());
    FBtnOK->setText(Tr(TxtOK));
    FBtnOK->setAccessibleName(FBtnOK->text());
}

void TFormUpdateInfo::AfterLanguageChanged() {
    Retranslate();
}

void TFormUpdateInfo::UpdateContent(const QString& AVersion, const QStringList& AList) {
    FVersion = AVersion;
    FMemNotes->setPlainText(AList.join(u'\n'));
    Retranslate();
}

void TFormUpdateInfo::Execute() {
    // The size is stored after closing whichever way the dialog was closed.
    RestoreDialogSize(this, Settings().UpdateInfoWindow);
    FBtnOK->setFocus();
    // The seam replaces exec, so a caller can show the dialog without a blocking modal loop.
    if (OnShowModal)
        OnShowModal();
    else
        exec();
    StoreDialogSize(this, Settings().UpdateInfoWindow);
}

void TFormUpdateInfo::CheckAtStartUp() {
    FCheck->CheckAtStartUp();
}

void TFormUpdateInfo::CheckOnRequest() {
    FCheck->CheckOnRequest();
}

void TFormUpdateInfo::OpenDownloadPage() {
    // The English page is chosen only for lngEn; every other language gets the other page.
    const QString url = DownloadPageUrl(LanguageManager().Language() == TLanguageType::lngEn);
    if (OnOpenUrl)
        OnOpenUrl(url);
    else
        QDesktopServices::openUrl(QUrl(url));
}

} // namespace quillon
