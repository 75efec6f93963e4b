#pragma once

#include <atomic>
#include <functional>
#include <vector>

// Metadata on demand. A file's metadata is read only when something needs it — an action that
// inserts metadata, a metadata sort or filter criterion, a shown metadata column, the details
// panel — and then at most once per item (TMetaInfo::ReadOnce), always by a worker thread:
//  - the loading worker reads while it builds nodes when a demand provider says so (sort,
//    filter, columns), before the nodes are handed to the UI thread;
//  - the preview worker reads what its actions need, before it computes;
//  - the list update's sort reads on helper threads it waits for.
// Until a file was read its values are empty; the UI thread never reads a file itself.
namespace quillon {

class TSourceInfo;

// A provider answers, on the loading thread, whether metadata is wanted at load time (the
// criteria's sort or filter kind, the windows' shown columns). Returns an id for removal.
int AddMetaDataDemand(std::function<bool()> AProvider);
void RemoveMetaDataDemand(int AId);
bool IsMetaDataDemanded();

// Whether the name has an extension whose files carry metadata (pictures, audio).
bool HasMetaDataExtension(const TSourceInfo& AItem);

// Reads the metadata of every file item not read yet, on all cores; returns when all are read
// or `ACancel` was raised (items not reached stay unread). Worker threads only.
void ReadMetaData(const std::vector<TSourceInfo*>& AItems,
                  const std::atomic<bool>* ACancel = nullptr);

} // namespace quillon
