#pragma once

#include "cli/cli_args.h"
#include "core/engine/preview.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillon {
class TSerInfoList;
}

namespace quillon::cli {

enum class TCliLoad { Ok, Incompatible, Error };

// The action list file given with --actions: its actions for the preview and its sort and
// filter settings, which the command line's own options then override.
class TCliActionList {
public:
    TCliActionList();
    ~TCliActionList();

    TCliLoad Load(const QString& fileName, QString& message);
    std::vector<TPreviewActionRef> PreviewActions();
    // Puts the list's settings and the options into the program's criteria. False with `error`
    // for an unknown sort or filter kind.
    bool ApplyCriteria(const TCliArgs& args, QString& error);
    // Why actions could not run in the last preview (an unreadable word list), one per action.
    const QStringList& RunErrors() const { return FRunErrors; }

private:
    std::unique_ptr<TSerInfoList> FList;
    QStringList FRunErrors;
};

} // namespace quillon::cli
