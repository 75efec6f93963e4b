#pragma once

#include "core/text/text_enums.h"

#include <QString>

namespace quillon {

// Letter case by the program's own mapping (ASCII letters and umlauts only); upper-casing never
// lowers a letter.
class TStringNotationChanger {
public:
    TCaseType FCaseType = TCaseType::catUpperCase;
    TNotationOperation FOperation = TNotationOperation::nooUpAfterSpaces;

    virtual ~TStringNotationChanger() = default;

    QUILLON_PUBLISHED(CaseType, FCaseType)
    QUILLON_PUBLISHED(Operation, FOperation)

    QString ChangeNotation(const QString& strToProcess) const;
};

} // namespace quillon
