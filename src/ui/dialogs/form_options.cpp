/*
 * Shows the program options as a modal dialog with five tab pages: a language combo box, several
 * check boxes and three memos of exclusion terms. Show fills the widgets from a TOptionValues and
 * ShownValues reads them back into one, so the dialog never edits the global Options directly
 * until Apply copies the shown values over, saves them and reapplies exclusions, language and the
 * preview list's painting. Any widget change runs UpdateButtons, which enables Apply only while
 * the shown values differ from the stored ones. The constructor registers the newest dialog as the
 * instance and installs the window hook that opens it, and the destructor removes that hook.
 * Execute reloads the stored options before each modal run.
 */
#include "ui/dialogs/form_options.h"

#include "core/items/action_handler.h"
#include "core/ordering/criteria.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

// These German texts are both what the dialog shows before translation and the keys that Tr hands
// to the language manager.
const char16_t* const Title = u"Optionen";
const char16_t* const Heading = u"Programmeinstellungen anpassen";
const char16_t* const PageProgram = u"Programm";
const char16_t* const PageGeneral = u"Allgemein";
const char16_t* const PageView = u"Darstellung";
const char16_t* const PageHelp = u"Hilfe";
const char16_t* const PageExcl = u"Ausschluss-Filter";
const char16_t* const Language = u"Sprache:";
const char16_t* const CheckUpdate = u"Beim Programmstart nach Aktualisierungen suchen";
const char16_t* const ClearList = u"Vorschauliste beim Hinzufügen von Dateien/Ordnern leeren";
const char16_t* const RemEmpty = u"Nach dem Verschieben von Dateien leere Ordner entfernen";
const char16_t* const RemAll = u"Entferne übergeordnete leere Ordner bis zur obersten Ebene";
const char16_t* const ShortPath = u"Zeige Vorschau des neuen Pfades in Kurzform an";
const char16_t* const ChangeColors = u"Wechselnde Farben für sich unterscheidende Werte";
const char16_t* const ShowHints = u"Zeige Kurzhinweise in der Statusleiste";
const char16_t* const ExclNote = u"Hinweis: Werte bitte zeilenweise eingeben";
const char16_t* const ExclPaths = u"Pfade";
const char16_t* const ExclNames = u"Ordner-/Dateinamen";
const char16_t* const ExclExts = u"Dateiendungen";
const char16_t* const Ok = u"OK";
const char16_t* const Cancel = u"Abbrechen";
const char16_t* const ApplyText = u"Übernehmen";

// Every caption goes through here, so a text missing from AllTexts still shows, but untranslated.
QString Tr(const char16_t* german) {
    return LanguageManager().Translate(QString::fromUtf16(german));
}

// A function-local QPointer becomes null once the dialog is destroyed, so Instance returns nullptr
// afterwards instead of a dangling pointer.
QPointer<TFormOptions>& TheInstance() {
    static QPointer<TFormOptions> p;
    return p;
}

// The memo's lines in stored form; an empty memo is an empty list.
QString EncodedTerms(const QPlainTextEdit* AMemo) {
    // An empty memo is special-cased because splitting an empty string yields one empty element,
    // which would be stored as one empty term. For example, "a\nb" becomes {"a","b"}, and ""
    // becomes an empty list.
    const QString text = AMemo->toPlainText();
    return text.isEmpty() ? EncodeExclusionTerms({}) : EncodeExclusionTerms(text.split(u'\n'));
}

// The text is left empty here. Retranslate sets it.
QCheckBox* MakeCheck(QWidget* AParent, const char* AName) {
    auto* c = new QCheckBox(AParent);
    c->setObjectName(QLatin1String(AName));
    return c;
}

QPlainTextEdit* MakeMemo(QWidget* AParent, const char* AName) {
    auto* m = new QPlainTextEdit(AParent);
    m->setObjectName(QLatin1String(AName));
    // Tab leaves the memo: the keyboard must be able to get out of it.
    m->setTabChangesFocus(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

// The tab label is left empty. Retranslate fills the labels by tab index, so pages must be created
// in the same order as its pages array.
QWidget* MakePage(QTabWidget* APages, const char* AName) {
    auto* page = new QWidget(APages);
    page->setObjectName(QLatin1String(AName));
    APages->addTab(page, QString());
    return page;
}

} // namespace

QStringList TFormOptions::AllTexts() {
    // The constructor registers each of these texts with the language manager before anything is
    // translated.
    QStringList texts;
    for (const char16_t* t :
         {Title,     Heading,      PageProgram, PageGeneral, PageView,  PageHelp,
          PageExcl,  Language,     CheckUpdate, ClearList,   RemEmpty,  RemAll,
          ShortPath, ChangeColors, ShowHints,   ExclNote,    ExclPaths, ExclNames,
          ExclExts,  Ok,           Cancel,      ApplyText})
        texts << QString::fromUtf16(t);
    return texts;
}

TFormOptions::TFormOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FormOptions"_s);
    setModal(true);
    // The texts are registered first so that the Retranslate call below can look them up.
    for (const QString& t : AllTexts())
        LanguageManager().Add(t);
    // Build must come before Show, because Show ends in UpdateButtons, which uses FBtnApply and
    // the check boxes.
    Build();
    Retranslate();
    Show(StoredValues(Options()));
    TheInstance() = this;
    // The lambda captures this. The destructor clears the hook so that it never outlives the
    // dialog.
    WindowHooks().ShowOptions = [this] {
        Execute();
    };
}

TFormOptions::~TFormOptions() {
    // The hook is cleared only while this dialog is still the instance, so destroying an older
    // dialog leaves a newer one's hook in place. The QPointer still points here at this stage,
    // because it is reset only when the QObject base emits destroyed.
    if (TheInstance() == this)
        WindowHooks().ShowOptions = nullptr;
}

TFormOptions* TFormOptions::Instance() {
    return TheInstance();
}

void TFormOptions::Build() {
    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(u"lblHeading"_s);
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);
    FPages = new QTabWidget(this);
    FPages->setObjectName(u"pcOptions"_s);

    // Program page: a labelled language combo box and the update check.
    QWidget* program = MakePage(FPages, "tsProgram");
    FCbLanguage = new QComboBox(program);
    FCbLanguage->setObjectName(u"cbLanguage"_s);
    // The languages name themselves; they are never translated.
    FCbLanguage->addItem(u"Deutsch"_s, int(TLanguageType::lngDe));
    FCbLanguage->addItem(u"English"_s, int(TLanguageType::lngEn));
    FLblLanguage = new QLabel(program);
    FLblLanguage->setObjectName(u"lblLanguage"_s);
    FLblLanguage->setBuddy(FCbLanguage);
    FChkUpdate = MakeCheck(program, "chkCheckForUpdate");
    auto* langRow = new QHBoxLayout;
    langRow->addWidget(FLblLanguage);
    langRow->addWidget(FCbLanguage);
    langRow->addStretch(1);
    auto* programLayout = new QVBoxLayout(program);
    programLayout->addLayout(langRow);
    programLayout->addWidget(FChkUpdate);
    programLayout->addStretch(1);

    // General page. The "all parent folders" box is indented 20 pixels under the empty-folder box
    // because it is meaningful only while that box is checked (see UpdateButtons).
    QWidget* general = MakePage(FPages, "tsGeneral");
    FChkClearList = MakeCheck(general, "chkClearList");
    FChkRemEmptyDirs = MakeCheck(general, "chkRemEmptyDirs");
    FChkRemAllEmptyDirs = MakeCheck(general, "chkRemAllEmptyDirs");
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(FChkClearList);
    generalLayout->addWidget(FChkRemEmptyDirs);
    auto* allRow = new QHBoxLayout;
    allRow->addSpacing(20);
    allRow->addWidget(FChkRemAllEmptyDirs);
    generalLayout->addLayout(allRow);
    generalLayout->addStretch(1);

    QWidget* view = MakePage(FPages, "tsView");
    FChkShortPath = MakeCheck(view, "chkShortPreviewPath");
    FChkChangeColors = MakeCheck(view, "chkChangeColors");
    auto* viewLayout = new QVBoxLayout(view);
    viewLayout->addWidget(FChkShortPath);
    viewLayout->addWidget(FChkChangeColors);
    viewLayout->addStretch(1);

    QWidget* help = MakePage(FPages, "tsHelp");
    FChkShowHints = MakeCheck(help, "chkShowHints");
    auto* helpLayout = new QVBoxLayout(help);
    helpLayout->addWidget(FChkShowHints);
    helpLayout->addStretch(1);

    // Exclusions page: one grid column per kind, with its check box in row 0 and its memo in row
    // 1. The stretch factor 1 gives the memos the remaining height.
    QWidget* excl = MakePage(FPages, "tsExclusions");
    FLblExclNote = new QLabel(excl);
    FLblExclNote->setObjectName(u"lblExclNote"_s);
    FChkExclPaths = MakeCheck(excl, "chkExclPaths");
    FChkExclNames = MakeCheck(excl, "chkExclNames");
    FChkExclExts = MakeCheck(excl, "chkExclExts");
    FMemExclPaths = MakeMemo(excl, "memExclPaths");
    FMemExclNames = MakeMemo(excl, "memExclNames");
    FMemExclExts = MakeMemo(excl, "memExclExts");
    auto* exclGrid = new QGridLayout;
    exclGrid->addWidget(FChkExclPaths, 0, 0);
    exclGrid->addWidget(FMemExclPaths, 1, 0);
    exclGrid->addWidget(FChkExclNames, 0, 1);
    exclGrid->addWidget(FMemExclNames, 1, 1);
    exclGrid->addWidget(FChkExclExts, 0, 2);
    exclGrid->addWidget(FMemExclExts, 1, 2);
    auto* exclLayout = new QVBoxLayout(excl);
    exclLayout->addWidget(FLblExclNote);
    exclLayout->addLayout(exclGrid, 1);

    // OK is the default button. Cancel and Apply are not auto-default, so Enter still triggers OK
    // while either of them has focus.
    FBtnOk = new QPushButton(this);
    FBtnOk->setObjectName(u"btnOk"_s);
    FBtnOk->setDefault(true);
    FBtnCancel = new QPushButton(this);
    FBtnCancel->setObjectName(u"btnCancel"_s);
    FBtnCancel->setAutoDefault(false);
    FBtnApply = new QPushButton(this);
    FBtnApply->setObjectName(u"btnApply"_s);
    FBtnApply->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FBtnOk);
    buttons->addWidget(FBtnCancel);
    buttons->addWidget(FBtnApply);

    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addWidget(FPages, 1);
    main->addLayout(buttons);
    resize(600, 360);

    // The focus chain follows the page order and ends at the dialog buttons.
    setTabOrder(FPages, FCbLanguage);
    setTabOrder(FCbLanguage, FChkUpdate);
    setTabOrder(FChkUpdate, FChkClearList);
    setTabOrder(FChkClearList, FChkRemEmptyDirs);
    setTabOrder(FChkRemEmptyDirs, FChkRemAllEmptyDirs);
    setTabOrder(FChkRemAllEmptyDirs, FChkShortPath);
    setTabOrder(FChkShortPath, FChkChangeColors);
    setTabOrder(FChkChangeColors, FChkShowHints);
    setTabOrder(FChkShowHints, FChkExclPaths);
    setTabOrder(FChkExclPaths, FMemExclPaths);
    setTabOrder(FMemExclPaths, FChkExclNames);
    setTabOrder(FChkExclNames, FMemExclNames);
    setTabOrder(FMemExclNames, FChkExclExts);
    setTabOrder(FChkExclExts, FMemExclExts);
    setTabOrder(FMemExclExts, FBtnOk);
    setTabOrder(FBtnOk, FBtnCancel);
    setTabOrder(FBtnCancel, FBtnApply);

    // Every editable widget reruns UpdateButtons, so Apply's enabled state and the dependent check
    // box follow each edit.
    for (QCheckBox* c :
         {FChkUpdate, FChkClearList, FChkRemEmptyDirs, FChkRemAllEmptyDirs, FChkShortPath,
          FChkChangeColors, FChkShowHints, FChkExclPaths, FChkExclNames, FChkExclExts})
        connect(c, &QCheckBox::toggled, this, &TFormOptions::UpdateButtons);
    for (QPlainTextEdit* m : {FMemExclPaths, FMemExclNames, FMemExclExts})
        connect(m, &QPlainTextEdit::textChanged, this, &TFormOptions::UpdateButtons);
    connect(FCbLanguage, &QComboBox::currentIndexChanged, this, &TFormOptions::UpdateButtons);
    connect(FBtnOk, &QPushButton::clicked, this, &TFormOptions::ApplyAndClose);
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FBtnApply, &QPushButton::clicked, this, &TFormOptions::Apply);
}

void TFormOptions::Retranslate() {
    setWindowTitle(Tr(Title));
    FLblHeading->setText(Tr(Heading));
    // Indexed by tab position, and this array has exactly one entry per page created in Build.
    const char16_t* const pages[] = {PageProgram, PageGeneral, PageView, PageHelp, PageExcl};
    for (int i = 0; i < FPages->count(); ++i)
        FPages->setTabText(i, Tr(pages[i]));
    FLblLanguage->setText(Tr(Language));
    // The combo box's accessible name is the translated label without its colon.
    FCbLanguage->setAccessibleName(Tr(Language).remove(u':'));
    const std::pair<QCheckBox*, const char16_t*> checks[] = {
        {FChkUpdate, CheckUpdate},     {FChkClearList, ClearList}, {FChkRemEmptyDirs, RemEmpty},
        {FChkRemAllEmptyDirs, RemAll}, {FChkShortPath, ShortPath}, {FChkChangeColors, ChangeColors},
        {FChkShowHints, ShowHints},    {FChkExclPaths, ExclPaths}, {FChkExclNames, ExclNames},
        {FChkExclExts, ExclExts}};
    for (const auto& [check, text] : checks) {
        check->setText(Tr(text));
        check->setAccessibleName(Tr(text));
    }
    FLblExclNote->setText(Tr(ExclNote));
    // The memos reuse the check box captions as accessible names and the entry note as their
    // description.
    const std::pair<QPlainTextEdit*, const char16_t*> memos[] = {
        {FMemExclPaths, ExclPaths}, {FMemExclNames, ExclNames}, {FMemExclExts, ExclExts}};
    for (const auto& [memo, text] : memos) {
        memo->setAccessibleName(Tr(text));
        memo->setAccessibleDescription(Tr(ExclNote));
    }
    const std::pair<QPushButton*, const char16_t*> buttons[] = {
        {FBtnOk, Ok}, {FBtnCancel, Cancel}, {FBtnApply, ApplyText}};
    for (const auto& [button, text] : buttons) {
        button->setText(Tr(text));
        button->setAccessibleName(Tr(text));
    }
}

void TFormOptions::AfterLanguageChanged() {
    Retranslate();
}

TOptionValues TFormOptions::StoredValues(const TOptions& AOptions) {
    // A language never chosen by the user reads as the system language. This keeps IsModified
    // false on first open, and Apply then marks the language as chosen.
    TOptionValues v;
    v.Language =
        AOptions.LanguageChosen ? AOptions.LanguageType : TLanguageManager::GetSystemLanguageType();
    v.CheckForUpdate = AOptions.GetCheckForUpdate();
    v.ClearList = AOptions.ClearList;
    v.RemEmptyDirs = AOptions.RemEmptyDirs;
    v.ShortPreviewPath = AOptions.ShortPreviewPath;
    v.ChangeColors = AOptions.ChangeColors;
    v.ShowHints = AOptions.ShowHints;
    v.ActiveExcls = AOptions.ActiveExcls;
    v.ExclPaths = AOptions.ExclPaths;
    v.ExclNames = AOptions.ExclNames;
    v.ExclExts = AOptions.ExclExts;
    return v;
}

TOptionValues TFormOptions::ShownValues() const {
    TOptionValues v;
    v.Language = TLanguageType(FCbLanguage->currentData().toInt());
    v.CheckForUpdate = FChkUpdate->isChecked();
    v.ClearList = FChkClearList->isChecked();
    // Maps the two empty-folder boxes to one value. With the first box unchecked the result is
    // rmdNone even if the second box is still checked, with only the first checked it is
    // rmdParentDir, and with both checked it is rmdAllEmptyDirs.
    v.RemEmptyDirs = !FChkRemEmptyDirs->isChecked()      ? TRemDirType::rmdNone
                     : !FChkRemAllEmptyDirs->isChecked() ? TRemDirType::rmdParentDir
                                                         : TRemDirType::rmdAllEmptyDirs;
    v.ShortPreviewPath = FChkShortPath->isChecked();
    v.ChangeColors = FChkChangeColors->isChecked();
    v.ShowHints = FChkShowHints->isChecked();
    // Each checked exclusion box adds its flag to the set.
    if (FChkExclPaths->isChecked())
        v.ActiveExcls.Include(TActiveExcl::aexPaths);
    if (FChkExclNames->isChecked())
        v.ActiveExcls.Include(TActiveExcl::aexNames);
    if (FChkExclExts->isChecked())
        v.ActiveExcls.Include(TActiveExcl::aexExts);
    v.ExclPaths = EncodedTerms(FMemExclPaths);
    v.ExclNames = EncodedTerms(FMemExclNames);
    v.ExclExts = EncodedTerms(FMemExclExts);
    return v;
}

void TFormOptions::Show(const TOptionValues& AValues) {
    // Show is the inverse of ShownValues: decoded terms are joined with line breaks, which
    // EncodedTerms splits back apart.
    FCbLanguage->setCurrentIndex(FCbLanguage->findData(int(AValues.Language)));
    FChkUpdate->setChecked(AValues.CheckForUpdate);
    FChkClearList->setChecked(AValues.ClearList);
    FChkRemEmptyDirs->setChecked(AValues.RemEmptyDirs != TRemDirType::rmdNone);
    FChkRemAllEmptyDirs->setChecked(AValues.RemEmptyDirs == TRemDirType::rmdAllEmptyDirs);
    FChkShortPath->setChecked(AValues.ShortPreviewPath);
    FChkChangeColors->setChecked(AValues.ChangeColors);
    FChkShowHints->setChecked(AValues.ShowHints);
    FChkExclPaths->setChecked(AValues.ActiveExcls.Contains(TActiveExcl::aexPaths));
    FChkExclNames->setChecked(AValues.ActiveExcls.Contains(TActiveExcl::aexNames));
    FChkExclExts->setChecked(AValues.ActiveExcls.Contains(TActiveExcl::aexExts));
    FMemExclPaths->setPlainText(DecodeExclusionTerms(AValues.ExclPaths).join(u'\n'));
    FMemExclNames->setPlainText(DecodeExclusionTerms(AValues.ExclNames).join(u'\n'));
    FMemExclExts->setPlainText(DecodeExclusionTerms(AValues.ExclExts).join(u'\n'));
    // setChecked emits toggled only on a real change, so the button states are refreshed
    // explicitly here.
    UpdateButtons();
}

void TFormOptions::Prepare() {
    // A failed load is reported but does not stop the dialog. It then shows whatever values
    // Options holds.
    const TConfigLoadResult loaded = Options().Load();
    if (!loaded.Ok()) {
        // OnMessage replaces the message box when it is set.
        if (OnMessage)
            OnMessage(loaded.Message());
        else
            QMessageBox::warning(this, windowTitle(), loaded.Message());
    }
    Retranslate();
    Show(StoredValues(Options()));
    FPages->setFocus();
}

bool TFormOptions::Execute() {
    Prepare();
    // True only for OK. Values applied earlier with Apply stay saved even when the dialog is then
    // cancelled.
    return exec() == QDialog::Accepted;
}

bool TFormOptions::IsModified() const {
    return !(ShownValues() == StoredValues(Options()));
}

void TFormOptions::UpdateButtons() {
    // The "all parent folders" box is usable only while removing empty folders is on.
    FChkRemAllEmptyDirs->setEnabled(FChkRemEmptyDirs->isChecked());
    FBtnApply->setEnabled(IsModified());
}

void TFormOptions::Apply() {
    const TOptionValues v = ShownValues();
    TOptions& o = Options();
    // This comparison must run before the copies below, since afterwards both sides would always
    // be equal.
    const bool exclChanged = !(o.ActiveExcls == v.ActiveExcls) || o.ExclPaths != v.ExclPaths ||
                             o.ExclNames != v.ExclNames || o.ExclExts != v.ExclExts;
    o.LanguageType = v.Language;
    o.LanguageChosen = true;
    // A weekly check stays weekly while the box still asks for one.
    if (v.CheckForUpdate != o.GetCheckForUpdate())
        o.UpdateInterval = v.CheckForUpdate ? TUpdateInterval::upiDaily : TUpdateInterval::upiNever;
    o.ClearList = v.ClearList;
    o.RemEmptyDirs = v.RemEmptyDirs;
    o.ShortPreviewPath = v.ShortPreviewPath;
    o.ChangeColors = v.ChangeColors;
    o.ShowHints = v.ShowHints;
    o.ActiveExcls = v.ActiveExcls;
    o.ExclPaths = v.ExclPaths;
    o.ExclNames = v.ExclNames;
    o.ExclExts = v.ExclExts;
    // Saving happens before exclusions and language are applied, so the stored file already
    // matches the dialog when those steps run.
    o.Save();
    // Only changed exclusions rebuild the criteria and mark the list update as planned, so other
    // edits do not cause that work.
    if (exclChanged) {
        o.ApplyExclusions(Criteria());
        ActionStates().UpdateList().MarkAsPlanned();
    }
    // The language is compared with the one currently active, not the stored one. The window hook
    // takes precedence over ApplyLanguage when it is set.
    if (v.Language != LanguageManager().Language()) {
        if (WindowHooks().ApplyOptionsLanguage)
            WindowHooks().ApplyOptionsLanguage();
        else
            ApplyLanguage(v.Language);
    }
    // The preview list paints paths and colours after the options.
    if (QTableView* list = GetPreviewListView())
        list->viewport()->update();
    // The stored values now equal the shown ones, so this disables Apply.
    UpdateButtons();
}

void TFormOptions::ApplyAndClose() {
    // Closing with unchanged values skips the save and the reapplying steps entirely.
    if (IsModified())
        Apply();
    accept();
}

} // namespace quillon
