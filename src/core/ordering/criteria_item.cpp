// The filters applied to items of the tree.
#include "core/items/source_info.h"
#include "core/ordering/criteria.h"

namespace quillon {

bool TFilterPass::Accept(const TSourceInfo& item) {
    return Decide(
        item.FIsFolder, item.IsSubDir(), item.CurrName(), [&] { return item.CurrPath(); },
        [&] { return item.CurrExtension(); }, [&] { return item.GetData(FTextKind); });
}

} // namespace quillon
