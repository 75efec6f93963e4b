#pragma once

#include "core/text/text_enums.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/drop_down_button.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QSpinBox;
class QWidget;

// Building blocks of the text, occurrence and position frames.
namespace quillon::text_frames {

// Registers the German text and returns it in the current language.
QString Tr(const QString& AGerman);

// Every German text of the text frames and the shared selectors.
QStringList AllTexts();
// Registers them with the language manager (when the first frame is created).
void RegisterTexts();

// One entry of a choice button: the menu shows the long caption, the button the short one.
struct TChoice {
    int Value = 0;
    QString MenuCaption;
    QString ShownCaption;
};

// A drop-down button that holds one value of a fixed list: its menu lists the choices (the
// current one checked), its caption shows the chosen one. Its accessible name is the caption
// of the label in front of it followed by the shown value, so a screen reader hears both.
// Captions are kept German and translated when shown, so a language switch shows the value
// the button holds, not the one it held when the window's texts were recorded.
class TChoiceButton : public TDropDownButton, public ILanguageAware {
    Q_OBJECT
public:
    explicit TChoiceButton(const char* AName, QWidget* AParent);

    // Keeps the value when it is still offered, else takes the first choice (no signal).
    void SetChoices(const QList<TChoice>& AChoices);
    const QList<TChoice>& Choices() const { return FChoices; }
    // Sets the value without a signal; a value not offered is ignored.
    void SetValue(int AValue);
    int Value() const { return FValue; }
    // What a menu choice does: sets the value and signals when it changed.
    void Choose(int AValue);
    // The German caption of the label this button belongs to (part of its accessible name).
    void SetLabelCaption(const QString& AGerman);

    // Also once more after the switch has run through every window: an owner that puts the
    // recorded captions back after this button had its turn must not leave a stale value.
    void AfterLanguageChanged() override;
    void Retranslate();

    template <class E> void SetValue(E AValue) { SetValue(static_cast<int>(AValue)); }
    template <class E> E ValueAs() const { return static_cast<E>(FValue); }

Q_SIGNALS:
    void ValueChosen(int AValue);

private:
    bool Offers(int AValue) const;

    QList<TChoice> FChoices;
    int FValue = 0;
    QString FLabelCaption;
};

// A label with a German caption (the translation walk translates it).
QLabel* NewLabel(const QString& AGerman, const char* AName, QWidget* AParent);
// A spin edit from 1 (or AMin) to AMax whose accessible name is a German caption.
QSpinBox* NewSpin(const char* AName, int AMin, int AMax, const QString& AAccessibleName,
                  QWidget* AParent);

// "von links" / "von rechts".
QList<TChoice> SideChoices();
// The eight character kinds.
QList<TChoice> CharTypeChoices();
// "vor", "bis", "ab", "nach"; the two inclusive ones left out when only before/after fits.
QList<TChoice> RelPosChoices(bool ABeforeAfterOnly);

} // namespace quillon::text_frames
