/*
 * Forwards German texts to the language manager, either translated by OpTr or registered by
 * OpRegister.
 */
#include "core/operations/op_texts.h"

#include "translation/language_manager.h"

namespace quillon {

QString OpTr(const QString& german) {
    return LanguageManager().Translate(german);
}

void OpRegister(const QString& german) {
    LanguageManager().Add(german);
}

} // namespace quillon
