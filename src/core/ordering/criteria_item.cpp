// The filters applied to items of the tree.
#include "core/items/source_info.h"
#include "core/ordering/criteria.h"
#include "core/ordering/sort_engine.h"

namespace quillon {

bool TFilterPass::Accept(const TSourceInfo& item) {
    // The loader reads the files when the criteria ask for metadata (see Criteria()); this
    // read only catches a filter switched to a metadata kind after loading.
    const auto value = [&] {
        if (IsMetaDataSortKind(FTextKind))
            item.EnsureMetaData();
        return item.GetData(FTextKind);
    };
    return Decide(
        item.FIsFolder, item.IsSubDir(), item.CurrName(), [&] { return item.CurrPath(); },
        [&] { return item.CurrExtension(); }, value);
}

} // namespace quillon
