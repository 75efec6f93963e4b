#pragma once

#include "ui/main/placeholder_form.h"

// The dialogs around the preview list. Each holds its place in the start-up order; its inside
// comes with the dialog's own work.
namespace quillon {

class TFormListEditor : public TPlaceholderDialog {
public:
    explicit TFormListEditor(QWidget* parent = nullptr);
};

} // namespace quillon
