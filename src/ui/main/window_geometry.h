#pragma once

#include "core/settings/settings.h"

class QWidget;

// Window sizes kept in "Settings.xml": the main window's normal bounds and maximized state,
// and each dialog's width and height.
namespace quillon {

// The main window's normal geometry (not the maximized one) and whether it is maximized.
void StoreMainWindowBounds(const QWidget* window, TMainWindowBounds& bounds);
// After TSettings::Load: centred when there was no file; the stored bounds when Load applied
// them; maximized when stored so (a stored minimized state opens normal).
void RestoreMainWindowBounds(QWidget* window, const TSettings& settings);

// A stored size of 0 leaves the dialog at its design size.
void StoreDialogSize(const QWidget* dialog, TWindowSize& size);
void RestoreDialogSize(QWidget* dialog, const TWindowSize& size);

} // namespace quillon
