/*
 * Implements the building blocks of the text frames: a German-keyed translation helper, the
 * one-time registration of the frames' texts, the choice button and the shared choice lists. A
 * TChoiceButton holds a list of TChoice entries and one current value. Its menu builder and
 * Retranslate read that value; SetChoices, SetValue and Choose change it. Only Choose emits
 * ValueChosen. The list builders return values cast from the text enums, so an owner reads the
 * result back with ValueAs.
 */
#include "ui/actions/frames/frame_kit.h"

#include "translation/language_manager.h"

#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace quillon::text_frames {

// Adds the text to the language manager on every call before translating it, so a text used here
// is known even if RegisterTexts has not run yet.
QString Tr(const QString& AGerman) {
    LanguageManager().Add(AGerman);
    return LanguageManager().Translate(AGerman);
}

QStringList AllTexts() {
    return {u"Vorkommen:"_s,
            u"von links"_s,
            u"von rechts"_s,
            u"Nummer"_s,
            u"Nummer:"_s,
            u"alle"_s,
            u"Bereich:"_s,
            u"vor"_s,
            u"bis (einschließlich)"_s,
            u"bis"_s,
            u"ab (einschließlich)"_s,
            u"ab"_s,
            u"nach"_s,
            u"Suchwort:"_s,
            u"Aa"_s,
            u"Groß-/Kleinschreibung beachten"_s,
            u"Zeichentyp:"_s,
            u"Ziffern"_s,
            u"Buchstaben"_s,
            u"Kleinbuchstaben"_s,
            u"Großbuchstaben"_s,
            u"Buchstaben oder Ziffern"_s,
            u"Satzzeichen"_s,
            u"Satzzeichen ohne Apostroph"_s,
            u"Leerzeichen"_s,
            u"Text:"_s,
            u"Position:"_s,
            u"Zeichen:"_s,
            u"hinter"_s,
            u"vor und hinter"_s,
            u"Richtung:"_s,
            u"nach links"_s,
            u"nach rechts"_s,
            u"um"_s,
            u"Stellen"_s,
            u"der gesamte Name wird ersetzt"_s,
            u"die Dateiendung wird ersetzt"_s,
            u"die ersten X Zeichen"_s,
            u"die ersten"_s,
            u"die letzten X Zeichen"_s,
            u"die letzten"_s,
            u"von Zeichen X bis Zeichen X"_s,
            u"von Zeichen"_s,
            u"bis Zeichen"_s,
            u"Zeichen"_s};
}

// The plain static flag makes every later call return at once, so the texts are added only on the
// first call.
void RegisterTexts() {
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const QString& text : AllTexts())
        LanguageManager().Add(text);
}

TChoiceButton::TChoiceButton(const char* AName, QWidget* AParent) : TDropDownButton(AParent) {
    setObjectName(QLatin1StringView(AName));
    // The entries are rebuilt from FChoices and FValue each time the builder runs. The menu always
    // shows the long captions, translated, with only the current value checked.
    SetMenuBuilder([this] {
        QList<TDropDownEntry> entries;
        for (const TChoice& c : FChoices) {
            TDropDownEntry e(Tr(c.MenuCaption), c.Value);
            e.Checkable = true;
            e.Checked = c.Value == FValue;
            entries.append(e);
        }
        return entries;
    });
    // Menu clicks go through Choose, so picking the entry that is already checked emits nothing.
    SetClickHandler([this](int id) { Choose(id); });
}

// A linear scan of the choices. An empty list offers no value at all.
bool TChoiceButton::Offers(int AValue) const {
    for (const TChoice& c : FChoices)
        if (c.Value == AValue)
            return true;
    return false;
}

void TChoiceButton::SetChoices(const QList<TChoice>& AChoices) {
    FChoices = AChoices;
    // An empty list keeps the old FValue even though it is no longer offered. For example, with
    // the value repUntil, SetChoices(RelPosChoices(true)) leaves only repBefore and repAfter, so
    // the value falls back to repBefore.
    if (!Offers(FValue) && !FChoices.isEmpty())
        FValue = FChoices.first().Value;
    Retranslate();
}

void TChoiceButton::SetValue(int AValue) {
    if (!Offers(AValue))
        return;
    FValue = AValue;
    Retranslate();
}

void TChoiceButton::Choose(int AValue) {
    // Checking that the value changed is what keeps ValueChosen from firing again when the user
    // reselects the current entry.
    if (!Offers(AValue) || AValue == FValue)
        return;
    SetValue(AValue);
    Q_EMIT ValueChosen(FValue);
}

void TChoiceButton::AfterLanguageChanged() {
    Retranslate();
    // The zero-delay timer runs the second pass from the event loop after the current call chain
    // has returned. Because the timer is tied to this, it is dropped if the button is destroyed
    // first.
    QTimer::singleShot(0, this, &TChoiceButton::Retranslate);
}

void TChoiceButton::SetLabelCaption(const QString& AGerman) {
    FLabelCaption = AGerman;
    Retranslate();
}

void TChoiceButton::Retranslate() {
    // If no choice matches FValue, the caption is left as it was.
    for (const TChoice& c : FChoices)
        if (c.Value == FValue)
            SetCaption(Tr(c.ShownCaption));
    // Without a label caption, the accessible name is the button text alone. With one, it is
    // "Vorkommen: von links" while German is active, for example.
    setAccessibleName(FLabelCaption.isEmpty() ? text() : Tr(FLabelCaption) + u' ' + text());
}

QLabel* NewLabel(const QString& AGerman, const char* AName, QWidget* AParent) {
    // The caption stays untranslated here; it is not passed through Tr.
    auto* label = new QLabel(AGerman, AParent);
    label->setObjectName(QLatin1StringView(AName));
    return label;
}

QSpinBox* NewSpin(const char* AName, int AMin, int AMax, const QString& AAccessibleName,
                  QWidget* AParent) {
    auto* spin = new QSpinBox(AParent);
    spin->setObjectName(QLatin1StringView(AName));
    spin->setRange(AMin, AMax);
    // The accessible name is used as given, without translation.
    spin->setAccessibleName(AAccessibleName);
    return spin;
}

QList<TChoice> SideChoices() {
    return {{static_cast<int>(TOccurrenceType::octIndexFromStart), u"von links"_s, u"von links"_s},
            {static_cast<int>(TOccurrenceType::octIndexFromEnd), u"von rechts"_s, u"von rechts"_s}};
}

QList<TChoice> CharTypeChoices() {
    const QList<std::pair<TCharType, QString>> kinds = {
        {TCharType::chtDigit, u"Ziffern"_s},
        {TCharType::chtAlpha, u"Buchstaben"_s},
        {TCharType::chtLower, u"Kleinbuchstaben"_s},
        {TCharType::chtUpper, u"Großbuchstaben"_s},
        {TCharType::chtAlnum, u"Buchstaben oder Ziffern"_s},
        {TCharType::chtPunct, u"Satzzeichen"_s},
        {TCharType::chtPunctExclAp, u"Satzzeichen ohne Apostroph"_s},
        {TCharType::chtSpace, u"Leerzeichen"_s}};
    QList<TChoice> choices;
    for (const auto& [kind, caption] : kinds)
        choices.append({static_cast<int>(kind), caption, caption});
    return choices;
}

QList<TChoice> RelPosChoices(bool ABeforeAfterOnly) {
    // The order is always vor, bis, ab, nach, or just vor, nach when ABeforeAfterOnly is set.
    QList<TChoice> choices{{static_cast<int>(TRelativePosition::repBefore), u"vor"_s, u"vor"_s}};
    if (!ABeforeAfterOnly)
        choices.append(
            {{static_cast<int>(TRelativePosition::repUntil), u"bis (einschließlich)"_s, u"bis"_s},
             {static_cast<int>(TRelativePosition::repFrom), u"ab (einschließlich)"_s, u"ab"_s}});
    choices.append({static_cast<int>(TRelativePosition::repAfter), u"nach"_s, u"nach"_s});
    return choices;
}

} // namespace quillon::text_frames
