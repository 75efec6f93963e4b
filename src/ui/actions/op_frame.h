#pragma once

#include "core/operations/operation_types.h"

#include <QWidget>

namespace quillon {

class TSerData;

// The contract of an operation frame: the controls of one half of an action. A frame shows a
// parameter record (Load), writes its controls back into one (Save), returns to its designer
// defaults (Reset) and reports every change of a control through Changed (the editor saves the
// action and asks for a new preview). A frame ignores a record of another class.
class TOpFrame : public QWidget {
    Q_OBJECT
public:
    TOpFrame(TOperationPartType APartType, QWidget* AParent = nullptr)
        : QWidget(AParent), FOpPartType(APartType) {}

    virtual void Load(const TSerData& ARecord) = 0;
    // Writes the controls' values into ARecord (of the frame's record class) and sets its
    // OpPartType to the frame's part type.
    virtual void Save(TSerData& ARecord) const = 0;
    // Rebuilds the frame's menus and sets every control to its designer default.
    virtual void Reset() = 0;
    TOperationPartType GetOpPartType() const { return FOpPartType; }

Q_SIGNALS:
    void Changed(TOpFrame* ASender);

protected:
    // For subclasses: call from every control's change signal, except while loading.
    void NotifyChanged() {
        if (!FLoading)
            Q_EMIT Changed(this);
    }
    // Suppresses change notifications while controls are set programmatically.
    class TLoadGuard {
    public:
        explicit TLoadGuard(TOpFrame& AFrame) : FFrame(AFrame), FWas(AFrame.FLoading) {
            FFrame.FLoading = true;
        }
        ~TLoadGuard() { FFrame.FLoading = FWas; }

    private:
        TOpFrame& FFrame;
        bool FWas;
    };

private:
    TOperationPartType FOpPartType;
    bool FLoading = false;
};

} // namespace quillon
