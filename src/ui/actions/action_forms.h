#pragma once

#include "ui/main/placeholder_form.h"

// The action editor and its list dialogs. Each holds its place in the start-up order (the
// editor in the action area's client panel); their insides come with the action editor.
namespace quillon {

class TFormOpActionListSave : public TPlaceholderDialog {
public:
    explicit TFormOpActionListSave(QWidget* parent = nullptr);
};

class TFormOpActionListRename : public TPlaceholderDialog {
public:
    explicit TFormOpActionListRename(QWidget* parent = nullptr);
};

class TFormOpActionListLoad : public TPlaceholderDialog {
public:
    explicit TFormOpActionListLoad(QWidget* parent = nullptr);
};

class TFormOpActionListNew : public TPlaceholderDialog {
public:
    explicit TFormOpActionListNew(QWidget* parent = nullptr);
};

} // namespace quillon
