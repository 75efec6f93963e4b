#pragma once

#include "translation/language_manager.h"

#include <QString>

// The product's web addresses, one place for all windows. A build may give its own through the
// QUILLON_WEBSITE_URL and QUILLON_SUPPORT_URL compile definitions ("%1" stands for the language
// code "de" or "en").
namespace quillon {

QString ProductWebsiteUrl(TLanguageType language);
QString ProductSupportUrl(TLanguageType language);
// "major.minor.release" of the program's version.
QString ProgramVersionText();

} // namespace quillon
