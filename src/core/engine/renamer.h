#pragma once

#include "core/engine/op_base.h"
#include "platform/fs_rules.h"

#include <QHash>

#include <memory>
#include <unordered_map>
#include <vector>

namespace quillon {

// Renames files and folders in place (folders first, each group by name; an undo replays its
// list last item first). A rename never replaces an entry: the check before it finds a taken
// name, and the no-replace rename catches one that appears after the check.
class TRenamer : public TOpBase {
public:
    TRenamer(TDisplayMode mode, const TTaskContext& context);

    void Reset() override;
    // The reason `item` cannot be renamed now (translated), or empty when it can; the same
    // rules the run applies, for callers that want to ask without renaming.
    QString CheckBeforeRename(const TSourceInfo& item);

protected:
    bool ProcessItem(int index) override;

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
    };
    static constexpr int kBatch = 128;
    TPrepared PrepareOne(int index);
    void PrepareAhead(int index);
    // By item index; Ready marks the entries that hold a prepared item.
    std::vector<TPrepared> FPrepared;
    std::vector<bool> FReady;

    TFsRules RulesFor(const QString& folder);
    TFsRules RulesForFolder(const QString& folder);
    QHash<QString, TFsRules> FRules;
    QString FLastRulesFolder;
    TFsRules FLastRules{};
    // An item's folder path, built once per parent node; a folder rename changes the paths
    // below it and empties the cache.
    struct TFolder {
        QString Path;
        QByteArray Encoded;
    };
    const TFolder& FolderOf(const TSourceInfo& item);
    std::unordered_map<const TSourceInfo*, TFolder> FFolderPaths;
    TFolder FScratchFolder;
    // The status texts, translated once per run.
    struct {
        QString FileGone, FolderGone, FileExists, FolderExists, TooLong, FolderDone, FileDone;
    } FTexts;
};

} // namespace quillon
