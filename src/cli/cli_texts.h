#pragma once

#include <QString>

namespace quillon::cli {

// The German usage text (its English is in the language file).
extern const char16_t kUsage[];

// Registers the command line's texts with the language manager (once).
void RegisterCliTexts();
// Translates a German text, then puts the parameters in for "%s1" and "%s2".
QString Tr(const char16_t* german, const QString& p1 = {}, const QString& p2 = {});

} // namespace quillon::cli
