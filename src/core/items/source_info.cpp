/*
 * Implements the item tree node. Each node sits in its parent's hash set of raw pointers, keyed by
 * its current name (case-folded when the parent folds case), and that set owns the children. A
 * tree node stores no folder path: paths are rebuilt by walking FParent up to a root whose OwnPath
 * holds the folder, and move requests decide the new and display paths. A node displaced by a
 * same-named newcomer goes to a stale list rather than being freed, and ReleaseStaleNodes frees
 * that list. GetCopy and DecouplePath make history records that keep their folder as text.
 */
#include "core/items/source_info.h"

#include "core/items/item_paths.h"
#include "core/text/case_mapping.h"

#include <QHashFunctions>

namespace quillon {

// Every file and folder loaded is one node; a bigger node shows at once in a big tree's memory.
static_assert(sizeof(void*) != 8 || sizeof(TSourceInfo) <= 136);

// --- child set -------------------------------------------------------------------------------

std::size_t TSourceInfo::TKeyHash::operator()(QStringView name) const {
    // Without folding this is Qt's own string hash; the folded variant below must agree with
    // TKeyEqual, so names differing only in case hash alike.
    if (!Fold)
        return qHash(name);
    std::size_t h = 1469598103934665603ull;
    for (QChar c : name) {
        // Xor-then-multiply over each lower-cased character, so "IMG.JPG" and "img.jpg" yield the
        // same value.
        h ^= LowerCaseEx(c).unicode();
        h *= 1099511628211ull;
    }
    return h;
}

bool TSourceInfo::TKeyEqual::operator()(QStringView a, QStringView b) const {
    // Lengths are compared first because folding maps one character to one character, so different
    // lengths can never match.
    if (a.size() != b.size())
        return false;
    if (!Fold)
        return a == b;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (LowerCaseEx(a[i]) != LowerCaseEx(b[i]))
            return false;
    return true;
}

// --- construction ----------------------------------------------------------------------------

TSourceInfo::TSourceInfo() = default;

// The dates are kept as milliseconds since the epoch to keep the node small; the QDateTime getters
// rebuild them.
TSourceInfo::TSourceInfo(const TIOInfo& info, TSourceInfo* parent, bool readMetaData)
    : FParent(parent), FCurrName(info.Name), FLastModified(info.LastModified.toMSecsSinceEpoch()),
      FCreated(info.Created.toMSecsSinceEpoch()) {
    FNewName = info.Name;
    FSize = info.Size;
    FIsIncluded = info.IsIncluded;
    FIsFolder = info.IsFolder;
    FBgColor = info.IsFolder ? clFolderBackground : clWhite;
    // A new child inherits its parent's folding rule, so the child sets it later creates for its
    // own children key names the same way.
    if (parent)
        FFoldCase = parent->FFoldCase;
    // Only files are read, and only when asked; otherwise EnsureMetaData reads lazily later.
    if (!FIsFolder && readMetaData)
        FMetaInfo.LoadFromFile(FullName());
}

void TSourceInfo::EnsureMetaData() const {
    // Each file's metadata is read once: folders and files already read return at once.
    if (FIsFolder || FMetaInfo.IsRead())
        return;
    if (IsImageFileName(FCurrName) || IsAudioFileName(FCurrName))
        FMetaInfo.ReadOnce(FullName());
    else
        FMetaInfo.MarkAsRead();
}

std::unique_ptr<TSourceInfo> TSourceInfo::CreateAsRoot(const QString& path) {
    auto root = std::make_unique<TSourceInfo>();
    // A root has an empty current name; its folder text in OwnPath starts every path that FullName
    // and AssembleNewPath build.
    root->SetOwnPath(path);
    return root;
}

namespace {

// Nodes that lost their place in a folder; see ReleaseStaleNodes. Used on the thread that owns
// the tree.
std::vector<std::unique_ptr<TSourceInfo>>& StaleNodes() {
    // Holds displaced nodes alive until ReleaseStaleNodes runs, since other lists may still point
    // at them.
    static std::vector<std::unique_ptr<TSourceInfo>> nodes;
    return nodes;
}

} // namespace

void TSourceInfo::ReleaseStaleNodes() {
    StaleNodes().clear();
}

bool TSourceInfo::HoldsItsPlace() const {
    // Compares pointers, not names: a displaced node finds a different node under its own name.
    return !FParent || FParent->FindChild(FCurrName) == this;
}

TSourceInfo::~TSourceInfo() {
    // The set owns its children through raw pointers, so each is deleted here, and each child's
    // destructor frees its own subtree in turn.
    if (FList)
        for (TSourceInfo* child : *FList)
            delete child;
}

// --- structure -------------------------------------------------------------------------------

void TSourceInfo::SetParent(TSourceInfo* parent) {
    FParent = parent;
    // A node without parent counts as decoupled, and NewPath then returns PrevPath instead of
    // building a path.
    FDecoupled = parent == nullptr;
}

void TSourceInfo::EnsureList() {
    // The set is created on the first child only, and its hash and equality take the folding rule
    // in force at that moment.
    if (!FList)
        FList = std::make_unique<TChildSet>(0, TKeyHash{FFoldCase}, TKeyEqual{FFoldCase});
}

void TSourceInfo::SetFoldsCase(bool fold) {
    if (fold == FFoldCase)
        return;
    FFoldCase = fold;
    if (!FList)
        return;
    // Re-key the existing children under the new rule; a later duplicate replaces an earlier.
    std::vector<TSourceInfo*> children(FList->begin(), FList->end());
    FList = std::make_unique<TChildSet>(children.size(), TKeyHash{fold}, TKeyEqual{fold});
    for (TSourceInfo* c : children) {
        // Two children such as "A" and "a" collide once folding is turned on; the one inserted
        // earlier is deleted and the later one kept.
        auto it = FList->find(c);
        if (it != FList->end()) {
            delete *it;
            FList->erase(it);
        }
        FList->insert(c);
    }
}

QString TSourceInfo::ChildKey(QStringView name) const {
    // Matches TKeyEqual's folding, so ChildKey("Photo") on a folding folder gives "photo".
    return FFoldCase ? LowerCaseEx(name) : name.toString();
}

TSourceInfo* TSourceInfo::FindChild(QStringView name) const {
    if (!FList)
        return nullptr;
    // Heterogeneous lookup by name, with no node or key string built for the search.
    auto it = FList->find(name);
    return it == FList->end() ? nullptr : *it;
}

TSourceInfo* TSourceInfo::AddChild(std::unique_ptr<TSourceInfo> child) {
    EnsureList();
    // A same-named child already present is moved to the stale list, not deleted, and leaves the
    // set.
    auto it = FList->find(child.get());
    if (it != FList->end()) {
        StaleNodes().emplace_back(*it);
        FList->erase(it);
    }
    TSourceInfo* c = child.release();
    // Parent and decoupled flag are set before insertion; the hash itself depends only on
    // FCurrName.
    c->FParent = this;
    c->FDecoupled = false;
    FList->insert(c);
    return c;
}

std::unique_ptr<TSourceInfo> TSourceInfo::TakeChild(TSourceInfo* child) {
    if (!FList || !child)
        return nullptr;
    auto it = FList->find(child);
    // The pointer check refuses a different node that merely shares the key, so only the given
    // node is released.
    if (it == FList->end() || *it != child)
        return nullptr;
    FList->erase(it);
    child->FParent = nullptr;
    return std::unique_ptr<TSourceInfo>(child);
}

void TSourceInfo::DeleteChild(TSourceInfo* child) {
    // Destroying the returned owner frees the child and, through its destructor, its subtree.
    TakeChild(child).reset();
}

void TSourceInfo::ForEachChild(const std::function<void(TSourceInfo*)>& fn) const {
    // The callback sees the set's own hash order, which can differ between runs and after
    // re-keying.
    if (FList)
        for (TSourceInfo* c : *FList)
            fn(c);
}

std::vector<TSourceInfo*> TSourceInfo::Childs() const {
    if (!FList)
        return {};
    return {FList->begin(), FList->end()};
}

// --- names -----------------------------------------------------------------------------------

const TMoveCopyInfo TSourceInfo::NoMoveInfo;

TMoveCopyInfo& TSourceInfo::MoveInfo() {
    // The record is made on first write, so a node without a move request carries only a null
    // pointer.
    if (!FMoveInfo)
        FMoveInfo = std::make_unique<TMoveCopyInfo>();
    return *FMoveInfo;
}

void TSourceInfo::SetMoveInfo(const TMoveCopyInfo& info) {
    // An empty request frees the record, so a reset item uses no more memory than one never moved.
    if (info.IsEmpty())
        FMoveInfo.reset();
    else
        MoveInfo() = info;
}

static QStringView ExtensionOf(const QString& name) {
    // The extension includes its dot: "a.tar.gz" gives ".gz", and a name without a dot gives an
    // empty view.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : QStringView(name).mid(dot);
}

void TSourceInfo::SetCurrName(const QString& name) {
    // A new extension that is the current one only by reference keeps its text.
    if (FNewExtIsCurr && ExtensionOf(name) != ExtensionOf(FCurrName)) {
        // Renaming "photo.jpg" to "photo.png" while the new extension only refers to the current
        // one stores ".jpg" first, so NewExtension still returns ".jpg" afterwards.
        FRare.Set(TRare::NewExtension, ExtensionOf(FCurrName).toString());
        FNewExtIsCurr = false;
    }
    // A root, a decoupled node or a node whose parent has no set needs only the field changed.
    if (!FParent || !FParent->FList) {
        FCurrName = name;
        return;
    }
    TChildSet& set = *FParent->FList;
    // The node is taken out and put back with its new key: no allocation per rename.
    TChildSet::node_type node;
    // The node must leave the set before FCurrName changes, because its hash comes from that name
    // and a later find would miss it.
    auto self = set.find(this);
    if (self != set.end() && *self == this)
        node = set.extract(self);
    FCurrName = name;
    // Another node already keyed under the new name is displaced to the stale list, just as
    // AddChild does.
    auto other = set.find(this);
    if (other != set.end()) {
        StaleNodes().emplace_back(*other);
        set.erase(other);
    }
    if (node)
        set.insert(std::move(node));
    else
        set.insert(this);
}

void TSourceInfo::SetNewExtension(const QString& ext) {
    // With current name "photo.jpg", ".jpg" sets the flag and stores nothing, while ".png" is
    // stored as text; folders and empty text never set the flag.
    FNewExtIsCurr = !FIsFolder && !ext.isEmpty() && ext == ExtensionOf(FCurrName);
    if (FIsFolder || FNewExtIsCurr)
        FRare.Clear(TRare::NewExtension);
    else
        FRare.Set(TRare::NewExtension, ext);
}

void TSourceInfo::KeepCurrentExtension() {
    // A file without a dot keeps the flag clear, so NewExtension returns the empty stored text.
    FNewExtIsCurr = !FIsFolder && !ExtensionOf(FCurrName).isEmpty();
    FRare.Clear(TRare::NewExtension);
}

QString TSourceInfo::NewExtension() const {
    return FNewExtIsCurr ? ExtensionOf(FCurrName).toString() : FRare.Get(TRare::NewExtension);
}

QStringView TSourceInfo::NewExtensionView() const {
    return FNewExtIsCurr ? ExtensionOf(FCurrName) : QStringView(FRare.Get(TRare::NewExtension));
}

qsizetype TSourceInfo::NewExtensionSize() const {
    return FNewExtIsCurr ? ExtensionOf(FCurrName).size() : FRare.Get(TRare::NewExtension).size();
}

// --- paths -----------------------------------------------------------------------------------

QString TSourceInfo::CurrPath() const {
    // A root or decoupled node has no parent to ask, so its own recorded folder is used.
    if (!FParent)
        return OwnPath();
    return IncludeTrailingDelim(FParent->FullName());
}

QString TSourceInfo::FullName() const {
    // Built in one pass from the top, as this runs for every item of every list update.
    const TSourceInfo* chain[256];
    int n = 0;
    // Walks up at most 256 levels and collects the nodes below the top; the top is a root or a
    // node cut off at that limit.
    const TSourceInfo* top = this;
    while (top->FParent && n < 256) {
        chain[n++] = top;
        top = top->FParent;
    }
    // Only a chain longer than 256 ends here; the recursion through CurrPath then rebuilds the
    // path one level at a time.
    if (top->FParent) // deeper than any real path: fall back to recursion
        return CurrPath() + FCurrName;
    // The exact length is reserved first, so the appends below allocate once: one delimiter is
    // counted per name.
    qsizetype len = top->OwnPath().size() + top->FCurrName.size() + 1;
    for (int i = 0; i < n; ++i)
        len += chain[i]->FCurrName.size() + 1;
    QString r;
    r.reserve(len);
    r += top->OwnPath();
    r += top->FCurrName;
    // Appends from the top down, adding a delimiter only when needed: with "/" as PathDelim, a
    // root at "/photos", folder "2020" and file "a.jpg" give "/photos", "/photos/2020" and then
    // "/photos/2020/a.jpg".
    for (int i = n - 1; i >= 0; --i) {
        if (!r.isEmpty() && !r.endsWith(PathDelim))
            r += PathDelim;
        r += chain[i]->FCurrName;
    }
    return r;
}

QString TSourceInfo::CurrExtension() const {
    if (FIsFolder)
        return {};
    // Unlike ExtensionOf this returns an owned string, and folders always give an empty one.
    const qsizetype dot = FCurrName.lastIndexOf(u'.');
    return dot < 0 ? QString() : FCurrName.mid(dot);
}

QString TSourceInfo::NewNameWithoutExtension() const {
    if (FIsFolder)
        return FNewName;
    // New name "photo.jpg" with extension ".jpg" leaves 9 - 4 = 5 characters, "photo"; qMax keeps
    // the count from going below zero when the extension is longer than the name.
    return FNewName.left(qMax<qsizetype>(0, FNewName.size() - NewExtensionSize()));
}

QString TSourceInfo::AssembleNewPath() const {
    std::vector<const TSourceInfo*> ancestors;
    const TSourceInfo* top = this;
    // The top node also goes into the list; the loop below skips it because the root's OwnPath
    // already stands for it.
    while (top->FParent) {
        top = top->FParent;
        ancestors.push_back(top);
    }
    QString r = top->OwnPath();
    // The top node itself is the root (its path is its name); the others add their new names.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        if (*it != top)
            r = JoinFolder(r, (*it)->FNewName);
    return IncludeTrailingDelim(r);
}

static QString MoveTargetPath(const TMoveCopyInfo& move, const QString& ownNewPath) {
    // An empty target folder falls back to the item's own new folder; a sub folder is added below
    // either.
    QString r = move.FNewPath.isEmpty() ? ownNewPath : move.FNewPath;
    r = IncludeTrailingDelim(r);
    if (!move.FNewSubFolder.isEmpty())
        r = IncludeTrailingDelim(r + move.FNewSubFolder);
    return r;
}

QString TSourceInfo::NewPath() const {
    if (FDecoupled)
        return PrevPath();
    // Folders never move through a move request; they only follow their ancestors' new names.
    if (!MoveInfo().FProceed || FIsFolder)
        return AssembleNewPath();
    // The own path is built only when the request names no target folder, sparing the walk
    // otherwise.
    return MoveTargetPath(MoveInfo(),
                          MoveInfo().FNewPath.isEmpty() ? AssembleNewPath() : QString());
}

bool TSourceInfo::HasIncludedAncestor() const {
    for (const TSourceInfo* a = FParent; a; a = a->FParent)
        if (a->FValid && a->FIsIncluded)
            return true;
    return false;
}

bool TSourceInfo::IsSubDir() const {
    return FParent && FParent->FIsIncluded;
}

QString TSourceInfo::DisplayPath() const {
    // When the display filter leaves folders out, or no ancestor is included, the parent's current
    // folder and name are shown; with an included ancestor, the parent's new name is shown,
    // recursively up the chain.
    if (!FParent)
        return OwnPath();
    if (!DisplayFilterIncludesDirs())
        return JoinFolder(FParent->CurrPath(), FParent->FCurrName);
    if (HasIncludedAncestor())
        return JoinFolder(FParent->DisplayPath(), FParent->FNewName);
    return JoinFolder(FParent->CurrPath(), FParent->FCurrName);
}

QString TSourceInfo::NewDisplayPath() const {
    if (FDecoupled)
        return PrevPath();
    // For a moving file the target folder replaces the display path, which is computed only when
    // no target is named.
    if (!FIsFolder && MoveInfo().FProceed)
        return MoveTargetPath(MoveInfo(),
                              MoveInfo().FNewPath.isEmpty() ? DisplayPath() : QString());
    return DisplayPath();
}

QString TSourceInfo::NewPathInShortFormat() const {
    QString c = CurrPath();
    QString n = NewDisplayPath();
    const QString ellipsis = QStringLiteral("...") + PathDelim;
    // Strips the leading folders both paths share: "/a/b/c/" against "/a/b/d/" drops "", "a" and
    // "b" and returns ".../d/".
    if (c != n) {
        bool dropped = false;
        for (;;) {
            const qsizetype ci = c.indexOf(PathDelim);
            const qsizetype ni = n.indexOf(PathDelim);
            if (ci < 0 || ni < 0 || QStringView(c).left(ci) != QStringView(n).left(ni))
                break;
            // The root's empty first component is common to every absolute path; only a real
            // folder counts as dropped.
            dropped = dropped || ci > 0;
            c.remove(0, ci + 1);
            n.remove(0, ni + 1);
        }
        // When no real folder was common, a move to an explicit target is shown in full instead of
        // with a leading ellipsis.
        if (!dropped && MoveInfo().FProceed && !MoveInfo().FNewPath.isEmpty())
            return NewDisplayPath();
        return ellipsis + n;
    }
    // Unchanged paths keep only their last folder: "/a/b/" becomes ".../b/", while "b/" stays as
    // it is.
    if (n.count(PathDelim) <= 1)
        return n;
    while (n.count(PathDelim) > 1)
        n.remove(0, n.indexOf(PathDelim) + 1);
    return ellipsis + n;
}

// --- history copies --------------------------------------------------------------------------

void TSourceInfo::Assign(const TSourceInfo* s) {
    if (!s || s == this)
        return;
    // The parent pointer is copied but the copy is not hung into the parent's set, so it stays
    // outside the tree.
    FParent = s->FParent;
    FRare = s->FRare;
    FCurrName = s->FCurrName;
    FNewName = s->FNewName;
    FNewExtIsCurr = s->FNewExtIsCurr;
    FIsConflict = s->FIsConflict;
    FIsChecked = s->FIsChecked;
    FBgColor = s->FBgColor;
    FLastModified = s->FLastModified;
    FCreated = s->FCreated;
    FSize = s->FSize;
    FIsFolder = s->FIsFolder;
    FIsLocked = s->FIsLocked;
    FDecoupled = s->FDecoupled;
    FValid = s->FValid;
    FMetaDataAvailable = s->FMetaDataAvailable;
    // Going through SetMoveInfo means an empty source request leaves the copy without a record.
    SetMoveInfo(s->MoveInfo());
    // Metadata is copied by values into the copy's own holder, not shared with the source.
    s->FMetaInfo.CopyValuesTo(FMetaInfo);
}

std::unique_ptr<TSourceInfo> TSourceInfo::GetCopy() const {
    auto copy = std::make_unique<TSourceInfo>();
    copy->Assign(this);
    return copy;
}

void TSourceInfo::DecouplePath() {
    FDecoupled = true;
    // CurrPath must run while FParent is still set; clearing the parent first would leave only the
    // empty OwnPath of a non-root node.
    if (FParent) {
        SetOwnPath(CurrPath());
        // PrevPath takes the same folder, which NewPath and NewDisplayPath return once the node is
        // decoupled.
        SetPrevPath(OwnPath());
        FParent = nullptr;
    }
}

// --- values ----------------------------------------------------------------------------------

QDateTime TSourceInfo::LastModified() const {
    return QDateTime::fromMSecsSinceEpoch(FLastModified);
}

QDateTime TSourceInfo::Created() const {
    return QDateTime::fromMSecsSinceEpoch(FCreated);
}

void TSourceInfo::SetLastModified(const QDateTime& d) {
    FLastModified = d.toMSecsSinceEpoch();
}

void TSourceInfo::SetCreated(const QDateTime& d) {
    FCreated = d.toMSecsSinceEpoch();
}

bool TSourceInfo::IsOperationRequested(TFileOperationType op) const {
    // Unchecked or locked items request nothing, whatever the operation.
    if (!FIsChecked || FIsLocked)
        return false;
    if (op == TFileOperationType::fotRename) {
        // A file with a move request is handled as a move, so it never counts as a rename even
        // when its name changed.
        if (!FIsFolder && MoveInfo().FProceed)
            return false;
        return FCurrName != FNewName;
    }
    // A move is requested only for files with a request whose full path actually changes, name
    // included.
    if (FIsFolder || !MoveInfo().FProceed)
        return false;
    const QString path = CurrPath();
    return path + FCurrName != NewPath() + FNewName;
}

TColor TSourceInfo::FontColorOldName() const {
    return FIsConflict ? clConflict : clWindowText;
}

TColor TSourceInfo::FontColorNewName() const {
    if (FIsConflict)
        return clConflict;
    // A conflict colour outranks the changed and unchanged colours.
    return FCurrName == FNewName ? clUnchanged : clChangedName;
}

TColor TSourceInfo::FontColorNewPath() const {
    // Compares against the display form of the new path, so the colour matches what the path
    // column shows.
    return CurrPath() == NewDisplayPath() ? clUnchanged : clChangedPath;
}

} // namespace quillon
