/*
 * Shared fixture for the editor widget tests. A one-box test frame stands in for the frames of
 * four part types. EditorTest connects a fresh action list, default store, action handler and
 * preview with empty sources to a TFormOpActionList. SetUp deletes the default values file so no
 * stored default carries over; TearDown clears every window hook, destroys the editor and waits
 * for the preview worker before the other members go. Helpers find child widgets by object name
 * and reach the list's action records.
 */
#pragma once

#include "core/engine/preview.h"
#include "core/items/action_handler.h"
#include "core/items/action_state.h"
#include "core/ordering/criteria.h"
#include "persistence/default_values_file.h"
#include "persistence/op_action_list.h"
#include "ui/actions/form_op_action_list.h"
#include "ui/actions/op_frame.h"
#include "ui/main/window_access.h"

#include <QFile>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace quillon::test {

// A frame with one text box for the Text of TTextOcsData and TTextData records; its designer
// default is "designer".
class TTextTestFrame : public TOpFrame {
public:
    TTextTestFrame(TOperationPartType APartType, QWidget* AParent)
        : TOpFrame(APartType, AParent), Edit(new QLineEdit(this)) {
        Edit->setObjectName(QStringLiteral("edtText"));
        Edit->setAccessibleName(QStringLiteral("Text:"));
        (new QVBoxLayout(this))->addWidget(Edit);
        // Every text change is reported through NotifyChanged, which is how typing reaches the
        // selected action's record.
        connect(Edit, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
        // Reset runs in the constructor, so a new frame starts from the designer default.
        Reset();
    }
    void Load(const TSerData& ARecord) override {
        TLoadGuard guard(*this);
        // Left halves of a replace action carry a TTextOcsData and right halves a TTextData; a
        // record of any other class is left as it is.
        if (auto* r = SerDataAs<TTextOcsData>(&ARecord))
            Edit->setText(r->FText);
        else if (auto* t = SerDataAs<TTextData>(&ARecord))
            Edit->setText(t->FText);
    }
    void Save(TSerData& ARecord) const override {
        if (auto* r = SerDataAs<TTextOcsData>(&ARecord))
            r->FText = Edit->text();
        else if (auto* t = SerDataAs<TTextData>(&ARecord))
            t->FText = Edit->text();
        // The frame's part type is stamped on the record, whatever the record's class.
        ARecord.FOpPartType = GetOpPartType();
    }
    void Reset() override {
        TLoadGuard guard(*this);
        Edit->setText(QStringLiteral("designer"));
    }
    QLineEdit* Edit;
};

// Only these four part types get a frame; for any other the factory returns null, and the editor
// then shows that half with no frame.
inline TOpFrame* CreateTestFrame(TOperationPartType APartType, QWidget* AParent) {
    switch (APartType) {
    case TOperationPartType::optReplaceOcs:
    case TOperationPartType::optRemoveOcs:
    case TOperationPartType::optReplaceWithText:
    case TOperationPartType::optInsertText:
        return new TTextTestFrame(APartType, AParent);
    default:
        return nullptr;
    }
}

// An editor on its own list, default store, coordinator and preview, with test frames and
// hooks that record what the editor asks of other windows.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the file gone, the defaults and the save buttons start from nothing.
        QFile::remove(GetDefaultValuesFileName());
        Handler = std::make_unique<TActionHandler>(States);
        // Both source callbacks return empty lists, so the preview has no items to work on.
        PreviewObj = std::make_unique<TPreview>(
            *Handler, TPreviewItemsSource{[] { return std::vector<TSourceInfo*>(); },
                                          [] {
                                              return std::vector<TSourceInfo*>();
                                          }});
        List = std::make_unique<TOpActionList>(Defaults, Criteria);
        Editor = std::make_unique<TFormOpActionList>();
        Editor->Frames().SetFactory(&CreateTestFrame);
        Editor->OnMessage = [this](const QString& text) {
            Messages.append(text);
        };
        Editor->Attach(*List, Defaults, PreviewObj.get(), Handler.get());
        Editor->resize(1000, 300);
        WindowHooks().SetStatusHint = [this](const QString& text) {
            Hints.append(text);
        };
    }
    void TearDown() override {
        WindowHooks().SetStatusHint = nullptr;
        WindowHooks().ShowActionListLoad = nullptr;
        WindowHooks().ShowActionListSave = nullptr;
        WindowHooks().ShowActionRename = nullptr;
        // The editor is destroyed and the preview worker finished before the fixture destroys the
        // members they point to.
        Editor.reset();
        PreviewObj->WaitForWorker();
    }

    template <class W> W* Find(const char* name) const {
        return Editor->findChild<W*>(QString::fromLatin1(name));
    }
    bool Enabled(const char* name) const {
        QWidget* w = Find<QWidget>(name);
        return w && w->isEnabled();
    }
    TTextTestFrame* Shown(TFormOpActionList::THalf half) const {
        return dynamic_cast<TTextTestFrame*>(Editor->ShownFrame(half));
    }
    TSerInfo& Action(int i) const { return List->SerInfoList()[i]; }
    // Valid only while action i's left record is a TTextOcsData.
    QString LeftText(int i) const { return SerDataAs<TTextOcsData>(Action(i).FrameLeft())->FText; }

    TActionStates States;
    std::unique_ptr<TActionHandler> Handler;
    std::unique_ptr<TPreview> PreviewObj;
    TDefaultSerValues Defaults;
    TCriteria Criteria;
    std::unique_ptr<TOpActionList> List;
    std::unique_ptr<TFormOpActionList> Editor;
    QStringList Messages;
    QStringList Hints;
};

} // namespace quillon::test
