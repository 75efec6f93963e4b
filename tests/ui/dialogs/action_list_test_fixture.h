#pragma once

#include "core/operations/ser_data_defaults.h"
#include "core/ordering/criteria.h"
#include "persistence/action_list_library.h"
#include "persistence/op_action_list.h"
#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "ui/dialogs/action_list_load_save.h"
#include "ui/main/window_access.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillon::test {

// A fresh "TemplatesV2" in the test's data folder, a trash that only deletes (the real one is
// never touched), German texts and the dialogs' settings at their defaults.
class ActionListDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        LanguageManager().SetLanguage(TLanguageType::lngDe);
        QDir(GetTemplatesFolder()).removeRecursively();
        QDir().mkpath(GetTemplatesFolder() + QStringLiteral("Default"));
        SetMoveToTrashFunction([this](const QString& path) {
            Trashed << QDir::cleanPath(path);
            return QDir(path).removeRecursively();
        });
        Settings().AclLoadTypes = {};
        Settings().AclSettingsExpanded = false;
        Settings().ActionListLoadWindow = {};
        TActionListFileDialog::ResetSharedBounds();
    }
    void TearDown() override { SetMoveToTrashFunction(nullptr); }

    static QString CategoryFolder(const QString& ACategory) {
        return GetTemplatesFolder() + ACategory;
    }
    static QString ListFile(const QString& ACategory, const QString& AName) {
        return GetListFileName(ACategory, AName);
    }
    // A list of ACount remove actions, written by the engine.
    static void WriteList(const QString& ACategory, const QString& AName, int ACount = 1) {
        TDefaultSerValues defaults;
        TCriteria criteria;
        TOpActionList list(defaults, criteria);
        for (int i = 0; i < ACount; ++i)
            list.AddAction(TOperationType::otRemove);
        TActionListLoadInfo info;
        info.Category = ACategory;
        info.Name = AName;
        ASSERT_TRUE(list.SaveList(info)) << AName.toStdString();
    }
    static QByteArray ReadAll(const QString& AFile) {
        QFile f(AFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList Trashed;
};

// Runs AWork on the modal dialog as soon as it shows; a dialog AWork left open is cancelled,
// so a failing test ends instead of waiting for a person.
inline void WhenModal(std::function<void(QDialog*)> AWork) {
    QTimer::singleShot(0, [AWork] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog is showing";
            return;
        }
        AWork(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace quillon::test
