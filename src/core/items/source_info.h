#pragma once

#include "core/items/rare_text.h"
#include "metadata/meta_info.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace quillon {

class TSourceInfo;
enum class TSortKind;

// Colours are 0xAARRGGBB like QRgb, so the widgets can use them as they are.
using TColor = std::uint32_t;
constexpr TColor RgbColor(int r, int g, int b) {
    return 0xFF000000u | (TColor(r & 0xFF) << 16) | (TColor(g & 0xFF) << 8) | TColor(b & 0xFF);
}

constexpr TColor clChangedName = RgbColor(5, 108, 15);
constexpr TColor clConflict = RgbColor(164, 52, 43);
constexpr TColor clUnchanged = RgbColor(160, 160, 160);
constexpr TColor clPathText = RgbColor(90, 90, 90);
constexpr TColor clChangedPath = RgbColor(65, 135, 170);
constexpr TColor clFolderBackground = RgbColor(248, 252, 243);
constexpr TColor clAlternateBackground = RgbColor(245, 247, 250);
constexpr TColor clWhite = RgbColor(255, 255, 255);
// Not a colour: tells the widgets to use the palette's window text colour.
constexpr TColor clWindowText = 0x00000000u;

enum class TFileOperationType { fotRename, fotMove };
enum class TNewCheckState { chsInvert, chsCheck, chsUnCheck };

// The move request of one item (written by the preview, read by the move execution).
struct TMoveCopyInfo {
    QString FNewPath;      // target folder; empty means the item's own new folder
    QString FNewSubFolder; // below the target folder, may hold several levels
    bool FProceed = false;

    void Reset() {
        FNewPath.clear();
        FNewSubFolder.clear();
        FProceed = false;
    }
    bool IsEmpty() const { return !FProceed && FNewPath.isEmpty() && FNewSubFolder.isEmpty(); }
};

// What was read from disk for one new node. The loader fills the dates in UTC (cheap to make);
// any Qt::TimeSpec serves.
struct TIOInfo {
    QString Name;
    bool IsFolder = false;
    QDateTime LastModified;
    QDateTime Created;
    qint64 Size = 0;
    bool IsIncluded = false;
};

// Included folders and files of the whole tree.
struct TCountInfo {
    int FolderCount = 0;
    int FileCount = 0;
};

// One file or folder of the item tree, or (decoupled) one record of the undo/redo history.
//
// A node in the tree does not store its folder path: the path is assembled from the ancestors'
// names, so renaming a folder node moves everything below it. The children are created only
// for nodes that get any, and files without metadata share one empty holder, because a
// million nodes must fit in well under a kilobyte each.
//
// Nodes are not thread-safe. The loader builds nodes on its own thread but hangs them into the
// tree only on the thread that owns the tree (see TSourceInfoRoot).
class TSourceInfo {
public:
    TSourceInfo(); // bare node, used by GetCopy
    // A tree node read from disk; a file's metadata is read at once when `readMetaData` is set.
    TSourceInfo(const TIOInfo& info, TSourceInfo* parent, bool readMetaData = true);
    static std::unique_ptr<TSourceInfo> CreateAsRoot(const QString& path);
    ~TSourceInfo();

    TSourceInfo(const TSourceInfo&) = delete;
    TSourceInfo& operator=(const TSourceInfo&) = delete;

    // --- structure ---------------------------------------------------------------------------
    TSourceInfo* Parent() const { return FParent; }
    // Sets the parent reference only (no re-hanging); a node without parent is decoupled.
    void SetParent(TSourceInfo* parent);

    // Children keyed by the name key of their current name (see FoldsCase).
    TSourceInfo* FindChild(QStringView name) const;
    // Hangs `child` under its name key and takes ownership; an existing child under the same
    // key is destroyed first. Sets the child's parent.
    TSourceInfo* AddChild(std::unique_ptr<TSourceInfo> child);
    // Unhangs the child (not destroyed, parent reference cleared) and hands ownership back.
    std::unique_ptr<TSourceInfo> TakeChild(TSourceInfo* child);
    // Destroys the child and its subtree.
    void DeleteChild(TSourceInfo* child);
    bool HasChilds() const { return FList && !FList->empty(); }
    int ChildCount() const { return FList ? int(FList->size()) : 0; }
    // A node that loses its place to a newcomer of the same name (its file is gone: a rename
    // never replaces one) leaves its folder but is kept, since lists and a running task may
    // still hold it; such nodes are freed here, when the whole tree is cleared.
    static void ReleaseStaleNodes();
    // Whether the node still holds its place in its folder (false once a newcomer took it).
    bool HoldsItsPlace() const;
    // Children in the dictionary's own order; the callback must not change the dictionary.
    void ForEachChild(const std::function<void(TSourceInfo*)>& fn) const;
    std::vector<TSourceInfo*> Childs() const;

    // Whether the children's names are compared ignoring case (a Windows file system). Set for
    // a folder before children are added.
    bool FoldsCase() const { return FFoldCase; }
    void SetFoldsCase(bool fold);
    // The key under which a child of this node is stored.
    QString ChildKey(QStringView name) const;

    // --- names and paths ---------------------------------------------------------------------
    const QString& CurrName() const { return FCurrName; }
    // Renames the node and re-keys it in its parent (a sibling under the new key is destroyed).
    void SetCurrName(const QString& name);
    QString NewExtension() const;
    QStringView NewExtensionView() const;     // the same, valid while the item is unchanged
    void SetNewExtension(const QString& ext); // always empty for folders
    // The same as SetNewExtension(CurrExtension()), without making the text.
    void KeepCurrentExtension();

    QString CurrPath() const; // with trailing separator
    QString FullName() const;
    QString CurrExtension() const;
    QString NewNameWithoutExtension() const;
    QString NewPath() const; // folder after the task, with trailing separator
    QString AssembleNewPath() const;
    QString NewDisplayPath() const;
    QString NewPathInShortFormat() const;
    bool HasIncludedAncestor() const;
    bool IsSubDir() const;
    bool IsDecoupled() const { return FDecoupled; }

    // --- copies for the history --------------------------------------------------------------
    // Copies everything but the included flag and the children; a null source does nothing.
    void Assign(const TSourceInfo* source);
    std::unique_ptr<TSourceInfo> GetCopy() const;
    void DecouplePath();

    // --- values ------------------------------------------------------------------------------
    QDateTime LastModified() const;
    QDateTime Created() const;
    void SetLastModified(const QDateTime& d);
    void SetCreated(const QDateTime& d);
    qint64 LastModifiedMs() const { return FLastModified; }
    qint64 CreatedMs() const { return FCreated; }

    // Files without metadata hold a single pointer here (see TMetaInfo). Empty until read.
    const TMetaInfo& MetaInfo() const { return FMetaInfo; }
    TMetaInfo& MetaInfo() { return FMetaInfo; }
    // Reads the file's metadata unless that happened already (worker threads; see
    // source_info_meta.h). Folders and names without a media extension open nothing.
    // Const because reading is a cache fill that the holder makes safe between threads.
    void EnsureMetaData() const;

    // Few items ever get a move request, so its record is made on first write: read through
    // the const accessor, write through the other or SetMoveInfo.
    const TMoveCopyInfo& MoveInfo() const { return FMoveInfo ? *FMoveInfo : NoMoveInfo; }
    TMoveCopyInfo& MoveInfo();
    // Replaces the move request; an empty one frees the record.
    void SetMoveInfo(const TMoveCopyInfo& info);
    void ResetMoveInfo() { FMoveInfo.reset(); }

    // Column, sort and filter value of the item (text); see GetData in the item model.
    QString GetData(TSortKind kind) const;
    QString GetSortData() const;
    bool IsOperationRequested(TFileOperationType op) const;

    TColor FontColorOldName() const;
    TColor FontColorNewName() const;
    TColor FontColorNewPath() const;
    static TColor GetPathFontColor() { return clPathText; }

    // Texts that most items leave empty until a task runs (they share one record, made on the
    // first write): the folder of roots and decoupled copies, and a task's records of the item.
    const QString& OwnPath() const { return FRare.Get(TRare::OwnPath); } // roots, copies only
    void SetOwnPath(QString path) { FRare.Set(TRare::OwnPath, std::move(path)); }
    const QString& PrevName() const { return FRare.Get(TRare::PrevName); } // set by a task
    void SetPrevName(QString name) { FRare.Set(TRare::PrevName, std::move(name)); }
    // Decoupled copies: their recorded folder.
    const QString& PrevPath() const { return FRare.Get(TRare::PrevPath); }
    void SetPrevPath(QString path) { FRare.Set(TRare::PrevPath, std::move(path)); }
    const QString& FailureMsg() const { return FRare.Get(TRare::FailureMsg); }
    void SetFailureMsg(QString message) { FRare.Set(TRare::FailureMsg, std::move(message)); }
    const QString& UndoPath() const { return FRare.Get(TRare::UndoPath); }
    void SetUndoPath(QString path) { FRare.Set(TRare::UndoPath, std::move(path)); }
    const QString& RedoPath() const { return FRare.Get(TRare::RedoPath); }
    void SetRedoPath(QString path) { FRare.Set(TRare::RedoPath, std::move(path)); }

    // Fields without rules of their own; written by the preview, the conflict check, the task
    // and the display list.
    QString FNewName;
    qint64 FSize = 0;
    TColor FBgColor = clWhite;
    quint32 FListStamp = 0; // the number of the flat list that holds the item (TSources)
    bool FIsConflict = false;
    bool FIsChecked = true;
    bool FIsLocked = false;
    bool FIsIncluded = false;
    bool FValid = true;
    bool FMetaDataAvailable = true;
    bool FIsFolder = false;

private:
    struct TKeyHash {
        bool Fold = false;
        using is_transparent = void;
        std::size_t operator()(const TSourceInfo* n) const {
            return (*this)(QStringView(n->FCurrName));
        }
        std::size_t operator()(QStringView name) const;
    };
    struct TKeyEqual {
        bool Fold = false;
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const;
        bool operator()(const TSourceInfo* a, const TSourceInfo* b) const {
            return (*this)(QStringView(a->FCurrName), QStringView(b->FCurrName));
        }
        bool operator()(const TSourceInfo* a, QStringView b) const {
            return (*this)(QStringView(a->FCurrName), b);
        }
        bool operator()(QStringView a, const TSourceInfo* b) const {
            return (*this)(a, QStringView(b->FCurrName));
        }
    };
    // Owns its nodes through the raw pointers (freed by the destructor of the parent).
    using TChildSet = std::unordered_set<TSourceInfo*, TKeyHash, TKeyEqual>;

    void EnsureList();
    QString DisplayPath() const;
    qsizetype NewExtensionSize() const;

    TSourceInfo* FParent = nullptr;
    std::unique_ptr<TChildSet> FList;
    QString FCurrName;
    // Most files keep their extension: then FNewExtIsCurr is set and nothing is stored (the
    // text is the end of FCurrName from its last dot on). SetCurrName keeps that true.
    enum class TRare { OwnPath, PrevName, PrevPath, FailureMsg, UndoPath, RedoPath, NewExtension };
    TRareTexts<TRare, 7> FRare;
    mutable TMetaInfo FMetaInfo;
    std::unique_ptr<TMoveCopyInfo> FMoveInfo;
    static const TMoveCopyInfo NoMoveInfo;
    qint64 FLastModified = 0; // ms since the epoch
    qint64 FCreated = 0;
    bool FDecoupled = false;
    bool FFoldCase = false;
    bool FNewExtIsCurr = false;
};

} // namespace quillon
