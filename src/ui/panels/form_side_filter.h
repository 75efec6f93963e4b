#pragma once

#include "core/items/action_handler.h"
#include "core/ordering/sort_kind.h"
#include "ui/translation/widget_translation.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;

namespace quillon {

class TCriteria;
class TPreview;
class TFileNameEdit;

// The filter page of the side pager: the criterion whose value is searched, the terms it must
// contain and must not contain, and how many items the filters left out. Typing never waits
// for a list update that holds the criteria: the texts are stored as soon as the lock is free.
class TFormSideFilter : public QWidget, public ILanguageAware, public IReadStateInfo {
public:
    explicit TFormSideFilter(QWidget* parent = nullptr);
    // The engine objects to work with (tests); `preview` may be null.
    TFormSideFilter(TCriteria& criteria, TActionHandler& handler, TPreview* preview,
                    QWidget* parent = nullptr);
    ~TFormSideFilter() override;

    void AfterLanguageChanged() override;
    void UpdateColors(const QColor& background);
    void OnStateChanged(TActionHandler& handler) override;

    // Sets the filter's kind (as if chosen from the criterion menu).
    void ChooseKind(TSortKind kind);
    // The kind, texts and count shown (from the criteria).
    void ShowFilterSettings();
    QMenu* KindMenu() const { return FKindMenu; }
    // True while texts wait for the criteria lock.
    bool IsApplyPending() const { return FRetry.isActive(); }

private:
    void Build();
    void RetranslateUi();
    void TextsEdited();
    void ApplyTexts();
    void UpdateCount();

    TCriteria& FCriteria;
    TActionHandler& FHandler;
    TPreview* FPreview;
    QLabel* FLblHeading = nullptr;
    QLabel* FLblType = nullptr;
    QPushButton* FLblFilterKind = nullptr;
    QMenu* FKindMenu = nullptr;
    QLabel* FLblIncl = nullptr;
    TFileNameEdit* FEdtFilterIncl = nullptr;
    QLabel* FLblExcl = nullptr;
    TFileNameEdit* FEdtFilterExcl = nullptr;
    QLabel* FLblFilterCount = nullptr;
    QTimer FRetry;
    TSortKind FKind = TSortKind::sokCurrentName;
};

} // namespace quillon
