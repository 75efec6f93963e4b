#pragma once

#include "ui/main/placeholder_form.h"

// The dialogs around the preview list. Each holds its place in the start-up order; its inside
// comes with the dialog's own work.
namespace quillon {

class TFormListEditor : public TPlaceholderDialog {
public:
    explicit TFormListEditor(QWidget* parent = nullptr);
};

class TFormOptions : public TPlaceholderDialog {
public:
    explicit TFormOptions(QWidget* parent = nullptr);
};

class TFormSortSettings : public TPlaceholderDialog {
public:
    explicit TFormSortSettings(QWidget* parent = nullptr);
};

class TFormViewProfilesSave : public TPlaceholderDialog {
public:
    explicit TFormViewProfilesSave(QWidget* parent = nullptr);
};

class TFormViewProfilesRename : public TPlaceholderDialog {
public:
    explicit TFormViewProfilesRename(QWidget* parent = nullptr);
};

class TFormUpdateInfo : public TPlaceholderDialog {
public:
    explicit TFormUpdateInfo(QWidget* parent = nullptr);
};

class TFormColumnSettings : public TPlaceholderDialog {
public:
    explicit TFormColumnSettings(QWidget* parent = nullptr);
};

} // namespace quillon
