#pragma once

#include "core/engine/op_base.h"
#include "platform/fs_rules.h"

#include <QHash>

namespace quillon {

// Renames files and folders in place (folders first, each group by name; an undo replays its
// list last item first). A rename never replaces an entry: the check before it finds a taken
// name, and the no-replace rename catches one that appears after the check.
class TRenamer : public TOpBase {
public:
    TRenamer(TDisplayMode mode, const TTaskContext& context);

    void Reset() override;
    // The reason `item` cannot be renamed now (translated), or empty when it can.
    QString CheckBeforeRename(const TSourceInfo& item);

protected:
    bool ProcessItem(int index) override;

private:
    TFsRules RulesFor(const QString& folder);
    QHash<QString, TFsRules> FRules;
};

} // namespace quillon
