#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <QValidator>

class QLabel;
class QTimer;

namespace quillon {

// The small balloon the file-name edit box shows below itself: a bold title over a text.
class TBalloonHint : public QFrame {
    Q_OBJECT
public:
    explicit TBalloonHint(QWidget* AOwner);
    void SetTexts(const QString& ATitle, const QString& AText);
    QString Title() const;
    QString Text() const;

private:
    QLabel* FTitle;
    QLabel* FText;
};

// An edit box that, with its switch on, accepts only characters a file name may hold: typed,
// pasted or set text loses every refused character, the caret steps back by the number removed
// and a balloon hint names the refused characters (shown after a short delay, hidden after a
// few seconds). With path delimiters allowed it edits a whole path: "\", "/" and ":" stay.
class TFileNameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFileNameEdit(QWidget* AParent = nullptr);

    void SetFileNameCharsOnly(bool AOn) { FFileNameCharsOnly = AOn; }
    bool FileNameCharsOnly() const { return FFileNameCharsOnly; }
    void SetAllowPathDelimiters(bool AAllow) { FAllowPathDelimiters = AAllow; }
    bool AllowPathDelimiters() const { return FAllowPathDelimiters; }

    // The nine characters a file name may not contain.
    static QString InvalidFileNameChars();
    // The characters this box refuses (the nine, or without the path delimiters).
    QString RefusedChars() const;
    // AText without the refused characters.
    QString Filtered(const QString& AText) const;

    // The balloon's texts in the current language.
    static QString HintTitle();
    QString HintText() const;
    // The German texts the box shows (registered with the language manager once).
    static QStringList AllTexts();

    // Seams for tests: the delay before the balloon shows and how long it stays (ms).
    void SetHintTimes(int ADelayMs, int ADurationMs);
    TBalloonHint* Balloon() const { return FBalloon; }

Q_SIGNALS:
    // Refused characters were removed from the text.
    void InvalidCharsRemoved(int ACount);

private:
    class TCharValidator : public QValidator {
    public:
        explicit TCharValidator(TFileNameEdit& AEdit) : QValidator(&AEdit), FEdit(AEdit) {}
        State validate(QString& AInput, int& APos) const override;

    private:
        TFileNameEdit& FEdit;
    };

    void CharsRemoved(int ACount);
    void ShowBalloon();

    bool FFileNameCharsOnly = true;
    bool FAllowPathDelimiters = false;
    TBalloonHint* FBalloon;
    QTimer* FShowTimer;
    QTimer* FHideTimer;
};

} // namespace quillon
