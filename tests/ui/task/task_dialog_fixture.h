#pragma once

#include "engine_fixture.h"

#include "core/engine/task_context.h"
#include "ui/task/form_op_pages.h"
#include "ui/task/form_operations.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <QDir>

#include <gtest/gtest.h>

namespace quillon::test {

// A task dialog over a temporary tree loaded through the planner and coordinator, with its
// own (in-memory) history.
class TTaskDialogRig {
public:
    TTaskDialogRig() {
        dlg.SetTaskSource([this] { return MakeTaskContext(&fx.Root, fx.Sources->SourceList()); },
                          &store);
    }

    template <class W = QWidget> W* Widget(const char* name) const {
        return dlg.findChild<W*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) const { return Widget<QPushButton>(name); }
    QString Label(const char* name) const { return Widget<QLabel>(name)->text(); }
    QTabWidget* Tabs() const { return Widget<QTabWidget>("pcLists"); }
    bool PanelShown() const { return Widget<QWidget>("pnlHandling")->isVisible(); }

    // New names set directly (the items are listed; no preview needed).
    void Rename(const QString& rel, const QString& newName) {
        TSourceInfo* item = fx.Item(rel);
        ASSERT_NE(item, nullptr) << rel.toStdString();
        item->FNewName = newName;
    }
    void Open(TDisplayMode mode) {
        QString error;
        ASSERT_TRUE(dlg.BuildTask(mode, &error)) << error.toStdString();
        dlg.show();
    }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Waits until the run stops: finished or waiting for a decision.
    bool Settled() {
        return QTest::qWaitFor([this] {
            return dlg.WorkStatus() == TWorkStatus::wstFinished ||
                   dlg.WorkStatus() == TWorkStatus::wstError;
        });
    }
    void StartAndSettle() {
        Click("btnStart");
        ASSERT_TRUE(Settled());
    }
    // Starts, answers every failure with "skip" and closes.
    void RunToEnd(TDisplayMode mode) {
        Open(mode);
        StartAndSettle();
        while (dlg.WorkStatus() == TWorkStatus::wstError) {
            Click("btnSkip");
            ASSERT_TRUE(Settled());
        }
        Click("btnStart"); // "Schließen"
        ASSERT_FALSE(dlg.isVisible());
    }

    TEngineFixture fx;
    THistoryStore store;
    TFormOperations dlg;
};

} // namespace quillon::test
