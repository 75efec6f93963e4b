/*
 * Keeps one operation frame per part type in a map of TOpFrameRef handles. GetFrame reuses the
 * cached widget, moving it under the host that now asks for it, or builds one through the factory,
 * names it, records and translates its texts and caches a handle. Each handle watches its widget
 * through a QPointer, so once the widget is deleted its calls do nothing and GetFrame builds the
 * frame again. The language calls walk the cache and skip handles whose widget is gone.
 */
#include "ui/actions/frames_manager.h"

#include "core/text/enum_names.h"
#include "ui/actions/frames/frame_groups.h"
#include "ui/actions/op_frame.h"
#include "ui/translation/widget_translation.h"

namespace quillon {

TOpFrameRef::TOpFrameRef(TOpFrame* AFrame) : FFrame(AFrame), FPartType(AFrame->GetOpPartType()) {}

// The change lambda captures this but lives on the frame, so the connection must not outlast the
// handle.
TOpFrameRef::~TOpFrameRef() {
    QObject::disconnect(FConnection);
}

void TOpFrameRef::Load(const TSerData& ARecord) {
    if (FFrame)
        FFrame->Load(ARecord);
}

void TOpFrameRef::Save(TSerData& ARecord) {
    if (FFrame)
        FFrame->Save(ARecord);
}

void TOpFrameRef::Reset() {
    if (FFrame)
        FFrame->Reset();
}

TOperationPartType TOpFrameRef::GetOpPartType() const {
    return FPartType;
}

void TOpFrameRef::SetOnChange(std::function<void(IAmOpFrame&)> AOnChange) {
    // Dropping the old connection first keeps a second call from running the handler twice per
    // change; an empty handler leaves the frame detached.
    QObject::disconnect(FConnection);
    FConnection = {};
    FOnChange = std::move(AOnChange);
    if (FOnChange && FFrame)
        FConnection =
            QObject::connect(FFrame.data(), &TOpFrame::Changed, FFrame.data(), [this](TOpFrame*) {
                if (FOnChange)
                    FOnChange(*this);
            });
}

TFrames::TFrames(TFrameFactory AFactory)
    : FFactory(AFactory ? std::move(AFactory) : TFrameFactory(&TFrames::CreateCatalogueFrame)) {}

TFrames::~TFrames() = default;

void TFrames::SetFactory(TFrameFactory AFactory) {
    FFactory = AFactory ? std::move(AFactory) : TFrameFactory(&TFrames::CreateCatalogueFrame);
}

// The first group that builds a frame wins; the list group's answer, possibly nullptr, is the last
// word.
TOpFrame* TFrames::CreateCatalogueFrame(TOperationPartType APartType, QWidget* AParent) {
    if (TOpFrame* f = CreateTextFrame(APartType, AParent))
        return f;
    if (TOpFrame* f = CreateValueFrame(APartType, AParent))
        return f;
    return CreateListFrame(APartType, AParent);
}

QString TFrames::FrameName(TOperationPartType APartType) {
    return QStringLiteral("Frame") + EnumToName(APartType).mid(3);
}

TOpFrame* TFrames::GetFrame(TOperationPartType APartType, QWidget* AHost) {
    auto it = FFrameDict.find(APartType);
    if (it != FFrameDict.end()) {
        if (TOpFrame* frame = it->second->Frame()) {
            if (AHost && frame->parentWidget() != AHost) {
                frame->hide();
                frame->setParent(AHost);
            }
            return frame;
        }
        // Its host went away with its window: build it again.
        FFrameDict.erase(it);
    }
    // A nullptr result caches nothing, so the next call asks the factory again.
    TOpFrame* frame = FFactory(APartType, AHost);
    if (!frame)
        return nullptr;
    if (frame->parentWidget() != AHost)
        frame->setParent(AHost);
    frame->hide();
    frame->setObjectName(FrameName(APartType));
    // The frame is built in German: record its texts under its place, then translate.
    ReadControlNames(frame);
    AddControlProperties(frame);
    UpdateControlProperties(frame);
    // No entry of this type is in the map here: a found one was either returned or erased above.
    FFrameDict.emplace(APartType, std::make_unique<TOpFrameRef>(frame));
    return frame;
}

TOpFrameRef* TFrames::FrameRef(const TOpFrame* AFrame) const {
    if (!AFrame)
        return nullptr;
    auto it = FFrameDict.find(AFrame->GetOpPartType());
    // Compares the widget as well, so a frame of the same part type made elsewhere gets nullptr.
    return it != FFrameDict.end() && it->second->Frame() == AFrame ? it->second.get() : nullptr;
}

void TFrames::AddCtrlsToLangMan() {
    for (auto& [type, ref] : FFrameDict)
        if (TOpFrame* f = ref->Frame())
            AddControlProperties(f);
}

void TFrames::UpdateCtrlsLanguage() {
    for (auto& [type, ref] : FFrameDict)
        if (TOpFrame* f = ref->Frame())
            UpdateControlProperties(f);
}

} // namespace quillon
