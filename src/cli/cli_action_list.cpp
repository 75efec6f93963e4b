/*
 * Adapts an action list file to the command line. Load reads the file into a TSerInfoList.
 * PreviewActions hands each entry to the preview with callbacks that write validity back into the
 * entry and collect run errors. ApplyCriteria copies the list's sort, text filter and display
 * filter into the program's criteria, then lets the command-line options override them. The
 * callbacks hold raw pointers to the entries and to this object, so the list must not be reloaded
 * or destroyed while the preview uses them.
 */
#include "cli/cli_action_list.h"

#include "cli/cli_texts.h"
#include "core/ordering/criteria.h"
#include "persistence/ser_info_list.h"

#include <QMutexLocker>

#include <mutex>
#include <optional>

namespace quillon::cli {

namespace {

// The text is tried as a value name first, then with "sok" put in front, so "X" finds "sokX" when
// "X" itself is no value name.
std::optional<TSortKind> SortKindFromArg(const QString& text) {
    if (auto k = EnumFromName<TSortKind>(text))
        return k;
    return EnumFromName<TSortKind>(QString(QStringLiteral("sok") + text));
}

} // namespace

TCliActionList::TCliActionList() : FList(std::make_unique<TSerInfoList>()) {}

TCliActionList::~TCliActionList() = default;

TCliLoad TCliActionList::Load(const QString& fileName, QString& message) {
    // Any result other than ldrOk or ldrIncompatible maps to Error; message holds the list's text.
    switch (FList->Load(fileName, &message)) {
    case TLoadResult::ldrOk:
        return TCliLoad::Ok;
    case TLoadResult::ldrIncompatible:
        return TCliLoad::Incompatible;
    case TLoadResult::ldrError:
        break;
    }
    return TCliLoad::Error;
}

std::vector<TPreviewActionRef> TCliActionList::PreviewActions() {
    std::vector<TPreviewActionRef> actions;
    for (const auto& info : FList->List()) {
        TSerInfo* entry = info.get();
        // The entry pointer is captured by value, so a validity result lands in the list's own
        // entry; run errors are appended to FRunErrors.
        actions.push_back({entry->OpType(), entry->Checked(), entry->FrameLeft(),
                           entry->FrameRight(), [entry](bool valid) { entry->Valid() = valid; },
                           [this](const QString& error) {
                               FRunErrors.append(error);
                           }});
    }
    return actions;
}

bool TCliActionList::ApplyCriteria(const TCliArgs& args, QString& error) {
    TCriteria& c = Criteria();
    {
        // The sort settings are changed under their own lock. An explicit --sort resets the
        // direction to up; --descending is applied after it, so "--sort X --descending" sorts
        // down.
        TSortSettings& sort = c.Sort();
        QMutexLocker lock(&sort.Lock());
        sort.Assign(FList->Criteria().Sort);
        if (!args.SortKind.isEmpty()) {
            const auto kind = SortKindFromArg(args.SortKind);
            if (!kind) {
                error = Tr(u"Unbekannte Sortierart: %s1", args.SortKind);
                return false;
            }
            sort.SetKind(*kind);
            sort.SetDirection(TSortDirection::sodUp);
        }
        if (args.Descending)
            sort.SetDirection(TSortDirection::sodDown);
    }
    // The sort lock has been released before the criteria lock is taken.
    std::lock_guard lock(c.Lock());
    c.TextFilter().Assign(FList->Criteria().TextFilter);
    if (!args.FilterBy.isEmpty()) {
        const auto kind = SortKindFromArg(args.FilterBy);
        if (!kind) {
            error = Tr(u"Unbekannte Filterart: %s1", args.FilterBy);
            return false;
        }
        c.TextFilter().SetKind(*kind);
    }
    if (!args.Include.isEmpty())
        c.TextFilter().SetIncludeText(args.Include);
    if (!args.Exclude.isEmpty())
        c.TextFilter().SetExcludeText(args.Exclude);
    TDisplayFilter display = FList->Criteria().DisplayFilter;
    // --recursive always sets include-subdirs, even to false, so the list's own setting never
    // survives.
    display.SetIncludeSubDirs(args.Recursive);
    c.DisplayFilter().Assign(display);
    return true;
}

} // namespace quillon::cli
