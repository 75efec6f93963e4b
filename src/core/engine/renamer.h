#pragma once

#include "core/engine/op_base.h"
#include "platform/fs_rules.h"

#include <QHash>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace quillon {

// Renames files and folders in place (folders first, each group by name; an undo replays its
// list last item first). A rename never replaces an entry: the check before it finds a taken
// name, and the no-replace rename catches one that appears after the check.
class TRenamer : public TOpBase {
public:
    TRenamer(TDisplayMode mode, const TTaskContext& context);
    ~TRenamer() override;

    void Reset() override;
    // The reason `item` cannot be renamed now (translated), or empty when it can; the same
    // rules the run applies, for callers that want to ask without renaming.
    QString CheckBeforeRename(const TSourceInfo& item);

protected:
    bool ProcessItem(int index) override;
    void SettleRun() override { WaitAhead(); }
    bool DoneAhead(int index) const override;

private:
    // One item checked and its journal record written ahead of its rename.
    struct TPrepared {
        QString Failure;
        QString Folder; // source and target lie in it
        // Source and target path encoded once for the check and the rename, in one buffer:
        // the source, a NUL, the target from TargetAt.
        QByteArray Bytes;
        qsizetype TargetAt = 0;
        const char* Source() const { return Bytes.constData(); }
        const char* Target() const { return Bytes.constData() + TargetAt; }
        std::unique_ptr<TSourceInfo> Copy;
        TFileIdentity Id; // the file as looked at before the rename
        quint64 Seq = 0;
        bool Done = false; // renamed with its batch; Err holds the errno (0: renamed)
        int Err = 0;
    };
    static constexpr int kBatch = 512;
    // An item's folder path, built once per parent node; a folder rename changes the paths
    // below it and empties the cache.
    struct TFolder {
        QString Path;
        QByteArray Encoded;
    };
    // What preparing looks up and keeps: one set for the renaming thread, one for the thread
    // that prepares ahead.
    struct TPrepareCache {
        QHash<QString, TFsRules> Rules;
        QString LastRulesFolder;
        TFsRules LastRules{};
        std::unordered_map<const TSourceInfo*, TFolder> FolderPaths;
        TFolder ScratchFolder;
    };
    TPrepared PrepareOne(int index, TPrepareCache& cache);
    void PrepareAhead(int index);
    void PrepareRange(int begin, int end, TPrepareCache& cache);
    // By item index; Ready marks the entries that hold a prepared item (renaming thread only).
    std::vector<TPrepared> FPrepared;
    std::vector<char> FReady;

    // Files do not change each other's paths: while one batch of files is renamed, the next is
    // checked and journaled on a second thread (the kernel's rename is most of the time). Its
    // range is handed over, ready, in WaitAhead; a folder is never prepared ahead, and nothing
    // is prepared ahead while a folder is renamed.
    void StartAheadAfter(int index);
    void WaitAhead();
    void AheadLoop();
    std::thread FAheadThread;
    std::mutex FAheadMutex;
    std::condition_variable FAheadCv;
    int FAheadBegin = 0, FAheadEnd = 0; // the range handed to the thread
    bool FAheadBusy = false, FAheadStop = false;
    bool FAheadPending = false; // a range was handed out and not yet taken back (this thread)
    TPrepareCache FAheadCache;

    // When no failure can stop the run, a batch of prepared files is renamed at once on two
    // threads (the kernel renames in different folders side by side), and the items are then
    // reported one by one. Only a batch whose items cannot meet by name goes this way: then the
    // order of its renames cannot change any result.
    void RenameBatchFrom(int index);
    bool BatchNamesMeet(int begin, int end) const;
    void RenameLoop();
    void RenameOne(int index);
    std::thread FRenameThread;
    std::mutex FRenameMutex;
    std::condition_variable FRenameCv;
    bool FRenameBusy = false, FRenameStop = false;
    // The batch's items, and where each folder's run of them starts (and where the last ends);
    // both threads take the next folder not yet taken.
    std::vector<int> FBatch;
    std::vector<std::size_t> FGroupStarts;
    std::atomic<std::size_t> FNextGroup{0};
    void RenameGroups();
    int FBatchEnd = 0; // items below were offered to a batch already

    static TFsRules RulesFor(const QString& folder, TPrepareCache& cache);
    const TFolder& FolderOf(const TSourceInfo& item, TPrepareCache& cache);
    TPrepareCache FCache;
    // The status texts, translated once per run.
    struct {
        QString FileGone, FolderGone, FileExists, FolderExists, TooLong, FolderDone, FileDone;
    } FTexts;
};

} // namespace quillon
