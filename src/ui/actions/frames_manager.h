#pragma once

#include "core/operations/ser_data.h"
#include "ui/actions/op_frame.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace quillon {

// A frame as the engine's action list holds it (IAmOpFrame): forwards to the widget and turns
// the widget's Changed signal into the OnChange event. Safe after the widget is gone (does
// nothing then).
class TOpFrameRef : public IAmOpFrame {
public:
    explicit TOpFrameRef(TOpFrame* AFrame);
    ~TOpFrameRef() override;

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) override;
    void Reset() override;
    TOperationPartType GetOpPartType() const override;
    std::function<void(IAmOpFrame&)> GetOnChange() const override { return FOnChange; }
    // An empty handler detaches the frame from its listener.
    void SetOnChange(std::function<void(IAmOpFrame&)> AOnChange) override;

    TOpFrame* Frame() const { return FFrame.data(); }

private:
    QPointer<TOpFrame> FFrame;
    TOperationPartType FPartType;
    std::function<void(IAmOpFrame&)> FOnChange;
    QMetaObject::Connection FConnection;
};

// The frame manager: one frame per part type, created on first use and reused for as long as
// the program runs. A frame lives in the host it was first asked for (hidden while not shown),
// so the language switch finds its controls under one path; its texts are recorded and
// translated once when it is created. Two instances exist: the action editor's and the name
// list editor's.
class TFrames {
public:
    using TFrameFactory = std::function<TOpFrame*(TOperationPartType, QWidget*)>;

    // Without a factory the frames of the catalogue are created.
    explicit TFrames(TFrameFactory AFactory = {});
    ~TFrames();
    TFrames(const TFrames&) = delete;
    TFrames& operator=(const TFrames&) = delete;

    // The catalogue: the three frame groups in turn; nullptr when none has a frame for it.
    static TOpFrame* CreateCatalogueFrame(TOperationPartType APartType, QWidget* AParent);
    // Frames made from now on come from AFactory (empty: the catalogue).
    void SetFactory(TFrameFactory AFactory);
    // "Frame" + the part type's identifier without its first three characters.
    static QString FrameName(TOperationPartType APartType);

    // The cached frame of a part type, or a new one created hidden in AHost; nullptr when the
    // part type has no frame class.
    TOpFrame* GetFrame(TOperationPartType APartType, QWidget* AHost);
    // The engine's handle of a frame this manager made (nullptr for any other).
    TOpFrameRef* FrameRef(const TOpFrame* AFrame) const;

    // Records the German texts of every frame's controls with the language manager.
    void AddCtrlsToLangMan();
    // Puts the current language's texts into every frame's controls.
    void UpdateCtrlsLanguage();
    // Scaling to the screen is Qt's high-DPI handling; kept for the callers of the contract.
    void AjustToDpi() {}

    int Count() const { return static_cast<int>(FFrameDict.size()); }

private:
    TFrameFactory FFactory;
    std::map<TOperationPartType, std::unique_ptr<TOpFrameRef>> FFrameDict;
};

} // namespace quillon
