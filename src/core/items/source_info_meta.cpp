/*
 * Keeps a process-wide registry of metadata demand providers behind one mutex, and reads media
 * metadata for a batch of items on the calling thread plus helper threads. Providers are kept by
 * rising id and asked in that order, with the lock held, until one says yes. ReadMetaData filters
 * the batch first, then every thread takes the next index from one shared atomic counter until the
 * list ends or the cancel flag is raised.
 */
#include "core/items/source_info_meta.h"

#include "core/items/source_info.h"
#include "metadata/meta_info.h"

#include <QString>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

namespace quillon {

namespace {
struct TDemands {
    std::mutex Lock;
    std::map<int, std::function<bool()>> Providers;
    int NextId = 1;
};
TDemands& Demands() {
    static TDemands demands;
    return demands;
}
} // namespace

int AddMetaDataDemand(std::function<bool()> AProvider) {
    TDemands& d = Demands();
    std::lock_guard lock(d.Lock);
    const int id = d.NextId++;
    d.Providers.emplace(id, std::move(AProvider));
    return id;
}

void RemoveMetaDataDemand(int AId) {
    TDemands& d = Demands();
    std::lock_guard lock(d.Lock);
    d.Providers.erase(AId);
}

bool IsMetaDataDemanded() {
    TDemands& d = Demands();
    std::lock_guard lock(d.Lock);
    // Providers run while the lock is held, so a provider that adds or removes a demand would lock
    // the non-recursive mutex twice.
    for (const auto& [id, provider] : d.Providers)
        if (provider && provider())
            return true;
    return false;
}

bool HasMetaDataExtension(const TSourceInfo& AItem) {
    return !AItem.FIsFolder &&
           (IsImageFileName(AItem.CurrName()) || IsAudioFileName(AItem.CurrName()));
}

void ReadMetaData(const std::vector<TSourceInfo*>& AItems, const std::atomic<bool>* ACancel) {
    // Names are checked first so that a list without media files starts no thread and
    // assembles no path; the others are marked read at once.
    std::vector<TSourceInfo*> todo;
    for (TSourceInfo* item : AItems) {
        if (!item || item->FIsFolder || item->MetaInfo().IsRead())
            continue;
        if (HasMetaDataExtension(*item))
            todo.push_back(item);
        else
            item->MetaInfo().MarkAsRead();
    }
    if (todo.empty())
        return;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each fetch_add hands an index to exactly one thread; a thread stops once its index is
        // past the end.
        for (std::size_t i = next.fetch_add(1); i < todo.size(); i = next.fetch_add(1)) {
            if (ACancel && ACancel->load(std::memory_order_relaxed))
                return;
            todo[i]->EnsureMetaData();
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // One helper per eight items after the first, capped at the other cores: 8 cores and 20 items
    // give (20-1)/8 = 2 helpers plus the caller, while 8 items or fewer get none.
    const std::size_t helpers = std::min<std::size_t>(cores - 1, (todo.size() - 1) / 8);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
}

} // namespace quillon
