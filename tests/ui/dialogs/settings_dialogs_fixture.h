#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillon::test {

// Runs AWork on the modal dialog as soon as it shows; a dialog AWork left open is cancelled,
// so a failing test ends instead of waiting for a person.
inline void OnModal(std::function<void(QDialog*)> AWork) {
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
