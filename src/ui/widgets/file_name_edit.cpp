/*
 * Strips refused characters from a line edit through a validator, then reports the removal once
 * the edit has taken the cleaned text, and shows a balloon hint naming those characters. The
 * validator calls Filtered, moves the caret back and queues CharsRemoved. CharsRemoved emits
 * InvalidCharsRemoved and starts the show timer, whose timeout fills and places the balloon and
 * starts the hide timer, which hides it. The texts are German originals, translated through the
 * language manager each time the balloon is shown and registered with it once per process.
 */
#include "ui/widgets/file_name_edit.h"

#include "translation/language_manager.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace quillon {

namespace {

const QString kTitle = QStringLiteral("Unzulässiges Zeichen");
const QString kText = QStringLiteral("Ein Dateiname darf keines der folgenden Zeichen enthalten: ");

// The function-local static runs its initializer only on the first call, so the texts are added to
// the language manager once, however many edits are constructed.
void RegisterOnce() {
    static const bool done = [] {
        for (const QString& t : TFileNameEdit::AllTexts())
            LanguageManager().Add(t);
        return true;
    }();
    (void)done;
}

} // namespace

TBalloonHint::TBalloonHint(QWidget* AOwner)
    : QFrame(AOwner, Qt::ToolTip | Qt::FramelessWindowHint), FTitle(new QLabel(this)),
      FText(new QLabel(this)) {
    setObjectName(QStringLiteral("BalloonHint"));
    setFrameShape(QFrame::Box);
    // The balloon is a top-level tool-tip window; showing it without activation leaves the
    // keyboard focus in the edit the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    // Plain text so that refused characters such as "<" and ">" in the hint are shown literally
    // instead of being read as markup.
    FTitle->setTextFormat(Qt::PlainText);
    FText->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(FTitle);
    layout->addWidget(FText);
}

void TBalloonHint::SetTexts(const QString& ATitle, const QString& AText) {
    FTitle->setText(ATitle);
    FText->setText(AText);
    // HintTitle and HintText pad with a leading space and a trailing newline for the layout; the
    // accessible texts drop that padding.
    setAccessibleName(ATitle.trimmed());
    setAccessibleDescription(AText.trimmed());
    // As a top-level window the balloon is sized by no parent layout, so it is resized here to fit
    // the new texts.
    adjustSize();
}

QString TBalloonHint::Title() const {
    return FTitle->text();
}

QString TBalloonHint::Text() const {
    return FText->text();
}

TFileNameEdit::TFileNameEdit(QWidget* AParent)
    : QLineEdit(AParent), FBalloon(new TBalloonHint(this)), FShowTimer(new QTimer(this)),
      FHideTimer(new QTimer(this)) {
    RegisterOnce();
    FShowTimer->setSingleShot(true);
    FHideTimer->setSingleShot(true);
    // Defaults: the balloon appears 100 ms after a removal and stays for 4000 ms.
    SetHintTimes(100, 4000);
    connect(FShowTimer, &QTimer::timeout, this, &TFileNameEdit::ShowBalloon);
    connect(FHideTimer, &QTimer::timeout, FBalloon, &QWidget::hide);
    // A validator may change the text before the edit takes it over: the refused characters
    // never reach textChanged, whether typed, pasted or set.
    setValidator(new TCharValidator(*this));
}

QString TFileNameEdit::InvalidFileNameChars() {
    return QStringLiteral("\\/:*?\"<>|");
}

QString TFileNameEdit::RefusedChars() const {
    // With path delimiters allowed, backslash, slash and colon leave the set, so six characters
    // are refused instead of nine.
    return FAllowPathDelimiters ? QStringLiteral("*?\"<>|") : InvalidFileNameChars();
}

QString TFileNameEdit::Filtered(const QString& AText) const {
    const QString refused = RefusedChars();
    QString result;
    result.reserve(AText.size());
    // Example with delimiters refused: "a:b?c" gives "abc"; with delimiters allowed it gives
    // "a:bc".
    for (QChar c : AText)
        if (!refused.contains(c))
            result.append(c);
    return result;
}

QString TFileNameEdit::HintTitle() {
    return QLatin1Char(' ') + LanguageManager().Translate(kTitle);
}

QString TFileNameEdit::HintText() const {
    QString chars;
    // Each refused character gets a leading space, so the second line reads like " * ? \" < > |"
    // when delimiters are allowed.
    for (QChar c : RefusedChars())
        chars += QLatin1Char(' ') + c;
    return QLatin1Char(' ') + LanguageManager().Translate(kText) + QLatin1Char('\n') + chars +
           QLatin1Char('\n');
}

QStringList TFileNameEdit::AllTexts() {
    return {kTitle, kText};
}

void TFileNameEdit::SetHintTimes(int ADelayMs, int ADurationMs) {
    FShowTimer->setInterval(ADelayMs);
    FHideTimer->setInterval(ADurationMs);
}

QValidator::State TFileNameEdit::TCharValidator::validate(QString& AInput, int& APos) const {
    // With the switch off every input passes unchanged.
    if (!FEdit.FFileNameCharsOnly)
        return Acceptable;
    const QString clean = FEdit.Filtered(AInput);
    const int removed = static_cast<int>(AInput.size() - clean.size());
    if (removed > 0) {
        AInput = clean;
        // The caret moves back by the number removed, never below 0: typing "?" after "ab" gives
        // "ab?" with the caret at 3, which becomes "ab" with the caret at 2.
        APos = qMax(0, APos - removed);
        // Runs inside the edit's change; the balloon and the signal follow once it is done.
        QMetaObject::invokeMethod(
            const_cast<TFileNameEdit*>(&FEdit), [e = &FEdit, removed] { e->CharsRemoved(removed); },
            Qt::QueuedConnection);
        // A balloon still waiting from an earlier removal is held back; the queued CharsRemoved
        // starts the delay afresh.
        const_cast<TFileNameEdit&>(FEdit).FShowTimer->stop();
    }
    // Input is never rejected, only cleaned, so the edit always takes the filtered text.
    return Acceptable;
}

void TFileNameEdit::CharsRemoved(int ACount) {
    // Stopping the hide timer keeps a balloon already on screen from vanishing before it is shown
    // again; ShowBalloon restarts the countdown.
    FHideTimer->stop();
    FShowTimer->start();
    Q_EMIT InvalidCharsRemoved(ACount);
}

void TFileNameEdit::ShowBalloon() {
    FBalloon->SetTexts(HintTitle(), HintText());
    // The balloon is a separate window, so its position is in global coordinates: horizontally at
    // the edit's centre, 30 pixels below the edit's top.
    FBalloon->move(mapToGlobal(QPoint(width() / 2, 30)));
    FBalloon->show();
    FHideTimer->start();
}

} // namespace quillon
