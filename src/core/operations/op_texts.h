#pragma once

#include <QString>

// The one place where this module reaches the language manager, so that every German text of
// the operations and the engine is registered and translated the same way.
namespace quillon {

QString OpTr(const QString& german);
void OpRegister(const QString& german);

} // namespace quillon
