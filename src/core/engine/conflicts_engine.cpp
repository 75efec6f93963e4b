#include "core/engine/conflicts_engine.h"

#include "core/operations/op_texts.h"
#include "platform/fs_entries.h"
#include "platform/fs_paths.h"
#include "platform/fs_rules.h"

#include "platform/file_names.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <map>
#include <memory>
#include <string_view>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

QString ConflictMessage(TConflictType type) {
    switch (type) {
    case TConflictType::cftFileExists:
        return u"Datei existiert bereits"_s;
    case TConflictType::cftDirExists:
        return u"Verzeichnis existiert bereits"_s;
    case TConflictType::cftDriveNotAvailable:
        return u"Laufwerk nicht verfügbar"_s;
    case TConflictType::cftNameDuplicate:
        return u"Neuer Name ist mehrmals geplant"_s;
    case TConflictType::cftNameToLong:
        return u"Neuer Name ist zu lang"_s;
    case TConflictType::cftNameEmpty:
        return u"Neuer Name ist leer"_s;
    case TConflictType::cftInvalidChars:
        return u"Neuer Name enthält ungültige Zeichen"_s;
    }
    return {};
}

void RegisterConflictTexts() {
    for (TConflictType t : EnumValues<TConflictType>())
        OpRegister(ConflictMessage(t));
}

namespace {

// Rows planning a new target that may be planned more than once, with their group key; grouped
// after the item test by sorting on the key's hash (no hash table of 100,000 long keys), members
// of a group in row order. The key itself is not kept: rebuilt only for rows whose hashes meet,
// it would otherwise be one more copy of every target path at the check's peak. Half a hash is
// enough for that: the keys decide, and at 100,000 rows about one pair more meets by chance.
struct TIndexed {
    quint32 Hash;
    qint32 Row;
};

// The hash of a target key, FNV-1a over its UTF-16 units: a target's folder part is hashed once
// for all the rows planning into that folder, and the result is the same wherever a key is cut.
constexpr quint64 kHashStart = 0xcbf29ce484222325ull;
quint64 HashOn(quint64 h, QStringView text) {
    for (const QChar c : text)
        h = (h ^ c.unicode()) * 0x100000001b3ull;
    return h;
}
// FNV's low bits are weak; the filter picks its bit from them.
quint64 Mixed(quint64 h) {
    h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;
    h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

// Which target hashes the item test met more than once, one bit of each kind per hash (mod
// the size): a row whose hash was met once cannot share its target, so only the others are
// indexed, and an index of every changed row is not needed. The bits are shared by the threads.
class TSeenTwice {
public:
    explicit TSeenTwice(std::size_t rows)
        : FMask(std::bit_ceil(std::max<std::size_t>(rows * 8, 64)) - 1),
          FWords(std::make_unique<std::atomic<quint64>[]>((FMask + 1) / 64 * 2)) {}

    void Add(quint64 hash) {
        const auto [word, bit] = Place(hash);
        std::atomic<quint64>* const once = FWords.get() + word;
        std::atomic<quint64>* const twice = once + (FMask + 1) / 64;
        if (once->fetch_or(bit, std::memory_order_relaxed) & bit)
            twice->fetch_or(bit, std::memory_order_relaxed);
    }
    bool Twice(quint64 hash) const {
        const auto [word, bit] = Place(hash);
        return FWords[word + (FMask + 1) / 64].load(std::memory_order_relaxed) & bit;
    }

private:
    std::pair<std::size_t, quint64> Place(quint64 hash) const {
        const std::size_t at = hash & FMask;
        return {at / 64, quint64(1) << (at % 64)};
    }
    std::size_t FMask;
    std::unique_ptr<std::atomic<quint64>[]> FWords; // met once, then met twice
};

// A row's state while the check runs: reached and clear, with a target in the filter.
constexpr quint8 kIndexed = 0xfd;
static_assert(EnumValues<TConflictType>().size() < kIndexed);

// The names in one folder, read once for the many rows that plan a target there: one listing
// instead of a look-up per target. Only exact names are answered (a folder whose file system
// or own attribute folds case is never listed), and only "absent": whatever the listing holds
// is asked of the disk as before.
class TFolderNames {
public:
    // Lists `folder` unless it holds more than `maxEntries` names; false when it cannot answer.
    bool List(const QString& folder, std::size_t maxEntries) {
        Clear();
        const int fd = ::open(EncodeFileName(folder).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL)) {
            ::close(fd);
            return false;
        }
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return false;
        }
        std::vector<std::size_t> ends;
        bool complete = true;
        while (const dirent* e = ::readdir(dir)) {
            if (ends.size() >= maxEntries) {
                complete = false;
                break;
            }
            const std::size_t n = std::strlen(e->d_name);
            FBytes.insert(FBytes.end(), e->d_name, e->d_name + n);
            ends.push_back(FBytes.size());
        }
        ::closedir(dir);
        if (!complete) {
            Clear();
            return false;
        }
        FNames.reserve(ends.size());
        std::size_t start = 0;
        for (std::size_t end : ends) {
            FNames.emplace(FBytes.data() + start, end - start);
            start = end;
        }
        FValid = true;
        return true;
    }
    // Whether the listing shows that nothing named `name` (one component) is there.
    bool Absent(QStringView name) {
        if (!FValid)
            return false;
        // Nearly every name is ASCII, which is its own encoding.
        FKey.resize(std::size_t(name.size()));
        bool ascii = true;
        for (qsizetype i = 0; i < name.size() && ascii; ++i) {
            const char16_t c = name[i].unicode();
            ascii = c < 0x80;
            FKey[std::size_t(i)] = char(c);
        }
        if (!ascii) {
            const QByteArray bytes = EncodeFileName(name);
            FKey.assign(bytes.constData(), std::size_t(bytes.size()));
        }
        const std::string_view v(FKey);
        // A separator or NUL is not one name; "." and ".." are the folder's own.
        if (v.empty() || v == "." || v == ".." || v.find('/') != v.npos || v.find('\0') != v.npos)
            return false;
        return !FNames.contains(v);
    }
    void Clear() {
        FValid = false;
        FNames.clear();
        FBytes.clear();
    }

private:
    bool FValid = false;
    std::vector<char> FBytes;
    std::unordered_set<std::string_view> FNames;
    std::string FKey;
};

// Rows planning into one folder at least this many times have it listed once.
constexpr int kRowsForListing = 16;
// ... unless it holds more than this many entries per such row.
constexpr std::size_t kEntriesPerRow = 64;

// What one thread of the item test keeps for itself: its caches of file-system rules and of
// its folder's part of the target hash, and the rows it indexed.
struct TScratch {
    QHash<QString, TFsRules> RulesCache;
    int LastFolder = -1;
    TFsRules LastRules = TFsRules::Posix;
    int HashedFolder = -1;
    quint64 FolderHash = 0;
    // This thread's part of the run's index, which starts where its range of rows starts: a
    // range never indexes more rows than it has.
    TIndexed* Indexed = nullptr;
    std::size_t IndexedCount = 0;
    // The listed folder (an entry of the rows' folders) and its names.
    int ListedFolder = -1;
    TFolderNames Names;

    // The rules of a folder entry's new path.
    TFsRules Rules(const TConflictRows& rows, int index) {
        // Rows of one folder follow each other, so the last answer usually fits.
        if (index == LastFolder)
            return LastRules;
        const QString& folder = rows.Folders[index].NewPath;
        auto it = RulesCache.constFind(folder);
        if (it == RulesCache.constEnd())
            it = RulesCache.insert(folder, RulesForPath(folder));
        LastFolder = index;
        LastRules = *it;
        return LastRules;
    }
};

// The item test asks the disk about every changed row (kernel time), so the rows are cut into
// contiguous ranges, one per thread; each thread writes only its rows' results, its own scratch
// and its range's part of the index (in a second pass over the same ranges, once the filter is
// complete), and the parts are closed up in row order afterwards.
int CheckThreads() {
    static const int n = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    return n;
}
constexpr int kRowsPerThread = 2048; // fewer rows are not worth a thread

class TConflictRun {
public:
    TConflictRun(const TConflictRows& rows, const std::atomic<bool>& cancel, TConflictResult& res)
        : FData(rows), FRows(rows.Rows), FInfo(rows.Info), FCancel(cancel), FRes(res),
          FSeen(rows.Rows.size()) {}

    void Run();

private:
    bool Cancelled() const { return FCancel.load(std::memory_order_relaxed); }
    void ItemTests(int begin, int end, TScratch& scratch);
    void ItemTest(int row, TConflictRowInfo info, TScratch& scratch);
    void IndexTwice(int begin, int end, TScratch& scratch);
    quint64 TargetHash(int row, int folder, TFsRules rules, TScratch& scratch) const;
    void DuplicateTest();
    const TConflictFolder& FolderOf(int row) const { return FData.Folders[FInfo[row].Folder]; }
    // Whether the entry at the row's target is of the kind the row would collide with.
    TEntryKind TargetEntry(int row, const QString& target) const {
        if (EntryKindAt(target) == TEntryKind::None)
            return TEntryKind::None;
        return TargetEntryNotSelf(target, FolderOf(row).CurrPath + FRows[row].CurrName);
    }
    // Lists the row's target folder when enough rows from here on plan into it.
    void PrepareListing(int row, int index, int end, TScratch& scratch) const;

    const TConflictRows& FData;
    const std::vector<TConflictRow>& FRows;
    const TConflictRowInfos& FInfo;
    const std::atomic<bool>& FCancel;
    TConflictResult& FRes;
    TScratch FScratch; // the duplicate test's, and the first range's
    TSeenTwice FSeen;
    // Sized to the rows but written only where rows are indexed: untouched pages cost nothing.
    std::unique_ptr<TIndexed[]> FIndexed;
    std::size_t FIndexedCount = 0;
    std::vector<std::vector<int>> FGroups;
    void BuildGroups();
    // The duplicate-test key of a row: its target, folded as its file system compares names.
    QString KeyOf(int row);
};

void TConflictRun::ItemTests(int begin, int end, TScratch& scratch) {
    for (int row = begin; row < end; ++row) {
        if (Cancelled())
            return;
        const TConflictRowInfo info = FInfo[row];
        if (info.Present) {
            PrepareListing(row, int(info.Folder), end, scratch);
            ItemTest(row, info, scratch);
        }
    }
}

void TConflictRun::PrepareListing(int row, int index, int end, TScratch& scratch) const {
    const QString& folder = FData.Folders[index].NewPath;
    // Entries of their own may still name the same folder.
    const auto same = [&](int other) {
        return other == index || FData.Folders[other].NewPath == folder;
    };
    const auto sameAt = [&](int r) {
        return same(int(FInfo[r].Folder));
    };
    if (scratch.ListedFolder >= 0 && same(scratch.ListedFolder))
        return;
    scratch.ListedFolder = index;
    scratch.Names.Clear();
    // Rows of one folder follow each other: count those ahead, up to what makes it worth it.
    int rows = 0;
    for (int r = row; r < end && rows < kRowsForListing; ++r)
        if (FInfo[r].Present && sameAt(r))
            ++rows;
        else if (FInfo[r].Present)
            break;
    if (rows < kRowsForListing || scratch.Rules(FData, index) != TFsRules::Posix)
        return;
    int ahead = 0;
    for (int r = row; r < end && (!FInfo[r].Present || sameAt(r)); ++r)
        ahead += FInfo[r].Present ? 1 : 0;
    scratch.Names.List(folder, kEntriesPerRow * std::size_t(ahead));
}

void TConflictRun::Run() {
    const int rows = int(FRows.size());
    FRes.Rows.assign(FRows.size(), TConflictResult::kNotReached);
    const int threads = std::clamp(rows / kRowsPerThread, 1, CheckThreads());
    std::vector<TScratch> scratches(std::size_t(threads - 1));
    const auto bound = [&](int t) {
        return int(qint64(rows) * t / threads);
    };
    // Runs `pass` on every range, the first on this thread.
    const auto inRanges = [&](void (TConflictRun::*pass)(int, int, TScratch&)) {
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back([this, pass, &scratches, t, &bound] {
                (this->*pass)(bound(t), bound(t + 1), scratches[t - 1]);
            });
        (this->*pass)(0, bound(1), FScratch);
        for (std::thread& h : helpers)
            h.join();
    };
    inRanges(&TConflictRun::ItemTests);
    if (Cancelled()) {
        std::replace(FRes.Rows.begin(), FRes.Rows.end(), kIndexed, quint8(TConflictResult::kClear));
        FRes.Cancelled = true;
        return;
    }
    FIndexed = std::make_unique_for_overwrite<TIndexed[]>(FRows.size());
    FScratch.Indexed = FIndexed.get();
    for (int t = 1; t < threads; ++t)
        scratches[t - 1].Indexed = FIndexed.get() + bound(t);
    inRanges(&TConflictRun::IndexTwice);
    FIndexedCount = FScratch.IndexedCount;
    for (const TScratch& s : scratches) {
        TIndexed* const to = FIndexed.get() + FIndexedCount;
        if (s.Indexed != to)
            std::copy(s.Indexed, s.Indexed + s.IndexedCount, to);
        FIndexedCount += s.IndexedCount;
    }
    DuplicateTest();
    FRes.Cancelled = Cancelled();
    std::vector<int> flagged;
    for (int row = 0; row < rows; ++row)
        if (FRes.Rows[row] < TConflictResult::kClear)
            flagged.push_back(row);
    std::vector<std::pair<QString, TConflictType>> entries;
    entries.reserve(flagged.size());
    for (int row : flagged)
        entries.emplace_back(FolderOf(row).CurrPath + FRows[row].CurrName,
                             TConflictType(FRes.Rows[row]));
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [name, type] : entries) {
        FRes.List.append(name);
        FRes.ListTypes.push_back(type);
    }
}

void TConflictRun::ItemTest(int row, TConflictRowInfo info, TScratch& scratch) {
    const TConflictRow& r = FRows[row];
    const TConflictFolder& folder = FData.Folders[info.Folder];
    FRes.Rows[row] = TConflictResult::kClear;
    const TFsRules rules = scratch.Rules(FData, int(info.Folder));
    const QString& newPath = folder.NewPath;
    const QString target = newPath + r.NewName;
    // Identity follows the file system: a change of case is a change on Linux file systems
    // and none on the Windows ones.
    const bool unchanged =
        SameName(r.NewName, r.CurrName, rules) && SameName(newPath, folder.CurrPath, rules);
    if (unchanged && !info.HasMoveRequest)
        return;
    auto flag = [&](TConflictType t) {
        FRes.Rows[row] = quint8(t);
    };
    if (info.IsChecked) {
        // Only a name of more than 85 units can exceed 255 bytes of UTF-8 (and a path likewise),
        // so the encoding is done only where it can matter.
        if ((r.NewName.size() > 85 && IsNameTooLong(r.NewName, rules)) ||
            (target.size() > 1365 && IsPathTooLong(target, rules)))
            return flag(TConflictType::cftNameToLong);
        const QString trimmed = r.NewName.trimmed();
        // A file's current extension, viewed in its name (as the item reports it).
        const qsizetype dot = info.IsFolder ? -1 : r.CurrName.lastIndexOf(u'.');
        const QStringView currExtension =
            dot < 0 ? QStringView() : QStringView(r.CurrName).mid(dot);
        if (trimmed.isEmpty() || (!currExtension.isEmpty() && trimmed == currExtension.trimmed()))
            return flag(TConflictType::cftNameEmpty);
        if (info.HasMoveRequest && !IsDriveAvailable(info.IsFolder ? target : newPath))
            return flag(TConflictType::cftDriveNotAvailable);
        // Any entry other than the item itself takes the target: a rename never replaces one.
        if (!unchanged && (!info.IsFolder || !info.HasMoveRequest)) {
            const TEntryKind kind =
                scratch.Names.Absent(r.NewName) ? TEntryKind::None : TargetEntry(row, target);
            if (kind == TEntryKind::Folder)
                return flag(TConflictType::cftDirExists);
            if (kind != TEntryKind::None)
                return flag(TConflictType::cftFileExists);
        }
        if (HasInvalidNameChars(r.NewName, rules))
            return flag(TConflictType::cftInvalidChars);
    }
    // A row that plans a target other than its own place takes part in the duplicate test.
    if (!unchanged) {
        FSeen.Add(TargetHash(row, int(info.Folder), rules, scratch));
        FRes.Rows[row] = kIndexed;
    }
}

quint64 TConflictRun::TargetHash(int row, int folder, TFsRules rules, TScratch& scratch) const {
    if (rules != TFsRules::Posix) {
        const QString target = FData.Folders[folder].NewPath + FRows[row].NewName;
        return Mixed(HashOn(kHashStart, NameKey(target, rules)));
    }
    if (folder != scratch.HashedFolder) {
        scratch.HashedFolder = folder;
        scratch.FolderHash = HashOn(kHashStart, FData.Folders[folder].NewPath);
    }
    return Mixed(HashOn(scratch.FolderHash, FRows[row].NewName));
}

void TConflictRun::IndexTwice(int begin, int end, TScratch& scratch) {
    for (int row = begin; row < end; ++row) {
        if (FRes.Rows[row] != kIndexed)
            continue;
        FRes.Rows[row] = TConflictResult::kClear;
        const int folder = int(FInfo[row].Folder);
        const quint64 hash = TargetHash(row, folder, scratch.Rules(FData, folder), scratch);
        if (FSeen.Twice(hash))
            scratch.Indexed[scratch.IndexedCount++] = {quint32(hash ^ (hash >> 32)), row};
    }
}

QString TConflictRun::KeyOf(int row) {
    const int folder = int(FInfo[row].Folder);
    const TFsRules rules = FScratch.Rules(FData, folder);
    const QString target = FData.Folders[folder].NewPath + FRows[row].NewName;
    return rules == TFsRules::Posix ? target : NameKey(target, rules);
}

void TConflictRun::BuildGroups() {
    // Rows are unique and were indexed in row order: ordered by row within a hash, the sort
    // keeps that order as a stable sort would, without a buffer of half the index.
    TIndexed* const indexed = FIndexed.get();
    std::sort(indexed, indexed + FIndexedCount, [](const TIndexed& a, const TIndexed& b) {
        return a.Hash != b.Hash ? a.Hash < b.Hash : a.Row < b.Row;
    });
    for (std::size_t i = 0; i < FIndexedCount;) {
        std::size_t end = i + 1;
        while (end < FIndexedCount && indexed[end].Hash == indexed[i].Hash)
            ++end;
        if (end - i >= 2) {
            // Equal hashes: split by the keys themselves (the sort kept row order).
            std::vector<QString> keys;
            keys.reserve(end - i);
            for (std::size_t k = i; k < end; ++k)
                keys.push_back(KeyOf(indexed[k].Row));
            std::vector<bool> taken(end - i, false);
            for (std::size_t a = i; a < end; ++a) {
                if (taken[a - i])
                    continue;
                std::vector<int> group{indexed[a].Row};
                for (std::size_t b = a + 1; b < end; ++b)
                    if (!taken[b - i] && keys[b - i] == keys[a - i]) {
                        taken[b - i] = true;
                        group.push_back(indexed[b].Row);
                    }
                if (group.size() >= 2)
                    FGroups.push_back(std::move(group));
            }
        }
        i = end;
    }
}

void TConflictRun::DuplicateTest() {
    BuildGroups();
    for (const std::vector<int>& group : FGroups) {
        if (group.size() < 2)
            continue;
        if (Cancelled())
            return;
        auto changesItself = [&](int row) {
            const TConflictRow& r = FRows[row];
            const TConflictRowInfo info = FInfo[row];
            const TConflictFolder& folder = FData.Folders[info.Folder];
            const TFsRules rules = FScratch.Rules(FData, int(info.Folder));
            if (!SameName(r.CurrName, r.NewName, rules))
                return true;
            return info.HasMoveRequest && !SameName(folder.CurrPath, folder.NewPath, rules);
        };
        const bool someKeepsItsName =
            std::any_of(group.begin(), group.end(), [&](int row) { return !changesItself(row); });
        bool first = true;
        for (int row : group) {
            if (!FInfo[row].IsChecked)
                continue;
            const bool exists =
                TargetEntry(row, FolderOf(row).NewPath + FRows[row].NewName) != TEntryKind::None;
            bool flag;
            if (exists || someKeepsItsName)
                flag = changesItself(row);
            else
                flag = !first;
            first = false;
            if (flag)
                FRes.Rows[row] = quint8(TConflictType::cftNameDuplicate);
        }
    }
}

} // namespace

TConflictResult CheckConflicts(const TConflictRows& ARows, const std::atomic<bool>& ACancel) {
    TConflictResult result;
    TConflictRun(ARows, ACancel, result).Run();
    return result;
}

} // namespace quillon
