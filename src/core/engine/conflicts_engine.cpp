#include "core/engine/conflicts_engine.h"

#include "core/operations/op_texts.h"
#include "platform/fs_entries.h"
#include "platform/fs_paths.h"
#include "platform/fs_rules.h"

#include <QHash>

#include <algorithm>
#include <map>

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

class TConflictRun {
public:
    TConflictRun(const std::vector<TConflictRow>& rows, const std::atomic<bool>& cancel,
                 TConflictResult& res)
        : FRows(rows), FCancel(cancel), FRes(res) {}

    void Run();

private:
    bool Cancelled() {
        if (FCancel.load(std::memory_order_relaxed))
            FRes.Cancelled = true;
        return FRes.Cancelled;
    }
    TFsRules Rules(const QString& folder) {
        auto it = FRules.constFind(folder);
        if (it == FRules.constEnd())
            it = FRules.insert(folder, RulesForPath(folder));
        return *it;
    }
    void ItemTest(int row);
    void DuplicateTest();
    // Whether the entry at the row's target is of the kind the row would collide with.
    TEntryKind TargetEntry(const TConflictRow& r) {
        return TargetEntryNotSelf(r.NewPath + r.NewName, r.CurrPath + r.CurrName);
    }

    const std::vector<TConflictRow>& FRows;
    const std::atomic<bool>& FCancel;
    TConflictResult& FRes;
    QHash<QString, TFsRules> FRules;
    // Insertion-ordered groups, so flags come out the same on every run.
    QHash<QString, int> FGroupIndex;
    std::vector<std::vector<int>> FGroups;
};

void TConflictRun::Run() {
    FRes.RowConflicts.assign(FRows.size(), std::nullopt);
    FRes.Reached.assign(FRows.size(), 0);
    for (int row = 0; row < int(FRows.size()); ++row) {
        if (Cancelled())
            return;
        if (FRows[row].Present)
            ItemTest(row);
    }
    DuplicateTest();
    std::vector<int> flagged;
    for (int row = 0; row < int(FRows.size()); ++row)
        if (FRes.RowConflicts[row])
            flagged.push_back(row);
    std::vector<std::pair<QString, TConflictType>> entries;
    entries.reserve(flagged.size());
    for (int row : flagged)
        entries.emplace_back(FRows[row].CurrPath + FRows[row].CurrName, *FRes.RowConflicts[row]);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [name, type] : entries) {
        FRes.List.append(name);
        FRes.ListTypes.push_back(type);
    }
}

void TConflictRun::ItemTest(int row) {
    const TConflictRow& r = FRows[row];
    FRes.Reached[row] = 1;
    const TFsRules rules = Rules(r.NewPath);
    const QString target = r.NewPath + r.NewName;
    // Identity follows the file system: a change of case is a change on Linux file systems
    // and none on the Windows ones.
    const bool unchanged =
        SameName(r.NewName, r.CurrName, rules) && SameName(r.NewPath, r.CurrPath, rules);
    if (unchanged && !r.HasMoveRequest)
        return;
    auto flag = [&](TConflictType t) {
        FRes.RowConflicts[row] = t;
    };
    if (r.IsChecked) {
        if (IsNameTooLong(r.NewName, rules) || IsPathTooLong(target, rules))
            return flag(TConflictType::cftNameToLong);
        const QString trimmed = r.NewName.trimmed();
        if (trimmed.isEmpty() ||
            (!r.CurrExtension.isEmpty() && trimmed == r.CurrExtension.trimmed()))
            return flag(TConflictType::cftNameEmpty);
        if (r.HasMoveRequest && !IsDriveAvailable(r.IsFolder ? target : r.NewPath))
            return flag(TConflictType::cftDriveNotAvailable);
        // Any entry other than the item itself takes the target: a rename never replaces one.
        if (!unchanged && (!r.IsFolder || !r.HasMoveRequest)) {
            const TEntryKind kind = TargetEntry(r);
            if (kind == TEntryKind::Folder)
                return flag(TConflictType::cftDirExists);
            if (kind != TEntryKind::None)
                return flag(TConflictType::cftFileExists);
        }
        if (HasInvalidNameChars(r.NewName, rules))
            return flag(TConflictType::cftInvalidChars);
    }
    const QString key = NameKey(target, rules);
    if (key != NameKey(QString(r.CurrPath + r.CurrName), rules)) {
        auto it = FGroupIndex.constFind(key);
        if (it == FGroupIndex.constEnd()) {
            it = FGroupIndex.insert(key, int(FGroups.size()));
            FGroups.emplace_back();
        }
        FGroups[*it].push_back(row);
    }
}

void TConflictRun::DuplicateTest() {
    for (const std::vector<int>& group : FGroups) {
        if (group.size() < 2)
            continue;
        if (Cancelled())
            return;
        auto changesItself = [&](int row) {
            const TConflictRow& r = FRows[row];
            const TFsRules rules = Rules(r.NewPath);
            if (!SameName(r.CurrName, r.NewName, rules))
                return true;
            return r.HasMoveRequest && !SameName(r.CurrPath, r.NewPath, rules);
        };
        const bool someKeepsItsName =
            std::any_of(group.begin(), group.end(), [&](int row) { return !changesItself(row); });
        bool first = true;
        for (int row : group) {
            const TConflictRow& r = FRows[row];
            if (!r.IsChecked)
                continue;
            const bool exists = TargetEntry(r) != TEntryKind::None;
            bool flag;
            if (exists || someKeepsItsName)
                flag = changesItself(row);
            else
                flag = !first;
            first = false;
            if (flag)
                FRes.RowConflicts[row] = TConflictType::cftNameDuplicate;
        }
    }
}

} // namespace

TConflictResult CheckConflicts(const std::vector<TConflictRow>& ARows,
                               const std::atomic<bool>& ACancel) {
    TConflictResult result;
    TConflictRun(ARows, ACancel, result).Run();
    return result;
}

} // namespace quillon
