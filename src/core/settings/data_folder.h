#pragma once

#include <QString>

// The per-user data folder: QUILLON_DATA_DIR when set (tests always set it), otherwise the
// generic data location followed by "Quillon". Paths end with a separator.
namespace quillon {

QString GetDataFolder();
// The previous version's folder ("Tavrin Quillet" beside the data folder). With
// QUILLON_DATA_DIR set it is QUILLON_PREVIOUS_DATA_DIR, or none (empty) when that is unset,
// so a test never reads the user's real folders.
QString GetPreviousDataFolder();

// Creates the data folder if missing; false if it cannot be created.
bool EnsureDataFolder();

// Copies the whole previous folder into the data folder once: only when the data folder holds
// none of "Settings.xml", "ViewProfile.xml", "Options.xml" and no "TemplatesV2", and the old
// folder exists. Returns whether anything was copied.
bool TakeOverPreviousDataFolder();
bool TakeOverPreviousDataFolder(const QString& oldFolder, const QString& newFolder);

} // namespace quillon
