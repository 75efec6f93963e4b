#include "core/engine/preview_engine.h"

#include "core/items/item_paths.h"
#include "core/items/source_info_meta.h"
#include "core/operations/name_parts.h"
#include "core/operations/special_values.h"
#include "core/text/random_chars.h"
#include "core/text/text_utils.h"
#include "metadata/meta_info.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

// Removes characters up to U+0020 from the chosen ends, as the deleter's trim does.
QString TrimBlanks(const QString& s, bool front, bool back) {
    qsizetype b = 0;
    qsizetype e = s.size();
    if (front)
        while (b < e && s[b].unicode() <= 0x20)
            ++b;
    if (back)
        while (e > b && s[e - 1].unicode() <= 0x20)
            --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

// Whether any operation takes values from the files' metadata (and so needs them read).
bool NeedsMetaData(const std::vector<TPreviewOp>& ops) {
    for (const TPreviewOp& op : ops) {
        const auto* ins = dynamic_cast<const TXTStringInserter*>(op.Operation.get());
        const auto* rep = dynamic_cast<const TXTStringReplacer*>(op.Operation.get());
        if ((ins && ins->FSpecialDataType == TSpecialDataType::sdtMetaData) ||
            (rep && rep->FSpecialDataType == TSpecialDataType::sdtMetaData))
            return true;
        if (const auto* mover = dynamic_cast<const TXTPathAssembler*>(op.Operation.get()))
            for (const QString& line : mover->FData.FList)
                if (line != u"||"_s &&
                    IsMetaDataPartKind(GetPartKindByName(CopyBeforeLastDelim(line, u':'))))
                    return true;
    }
    return false;
}

class TPreviewRun {
public:
    TPreviewRun(TPreviewInput& in, const std::atomic<bool>& cancel, TPreviewResult& res)
        : FIn(in), FCancel(cancel), FRes(res) {}

    void Run();

private:
    bool Cancelled() const {
        if (FCancel.load(std::memory_order_relaxed)) {
            FRes.Cancelled = true;
            return true;
        }
        return false;
    }
    TSourceInfo& Item(int i) const { return *FIn.Flat[i]; }
    bool IsFolder(int i) const { return FIn.Flat[i]->FIsFolder; }
    bool Checked(int i) const { return FIn.Checked[i] != 0; }
    bool PassesCommonSkip(int i) const {
        return Checked(i) && FMeta[i] && !(IsFolder(i) && FUsesMetaData);
    }
    void WriteName(int i, const QString& nameWithoutExt) { FN[i] = nameWithoutExt; }
    void WriteExtension(int i, const QString& ext) {
        if (!IsFolder(i))
            FE[i] = ext;
    }
    void MarkMetaDataMissing(int i, int op);
    QString WorkNewPath(int i) const;
    QString AssembledNewPath(int i) const;
    QString NewFolderName(const TSourceInfo* node) const;

    void RunReplaceOrInsert(int op, bool moveBefore);
    void RunMove(int op, TXTStringMover& mover);
    void RunMultiReplace(int op, TXTStringMultiReplacer& replacer);
    void RunRemove(int op, TXTStringDeleter& deleter);
    void RunNotation(int op, TXTStringNotationChanger& changer);
    void RunMoveFiles(int op, TXTPathAssembler& assembler);

    TPreviewInput& FIn;
    const std::atomic<bool>& FCancel;
    TPreviewResult& FRes;
    std::vector<QString> FN; // new name without extension
    std::vector<QString> FE; // new extension
    std::vector<QString> FP; // current folder path
    std::vector<unsigned char> FMeta;
    std::vector<TMoveCopyInfo> FMove;
    mutable QHash<const TSourceInfo*, int> FIndex;
    bool FUsesMetaData = false;
};

void TPreviewRun::MarkMetaDataMissing(int i, int op) {
    const TSourceInfo& item = Item(i);
    FE[i] = item.CurrExtension();
    FN[i] = item.CurrName().left(item.CurrName().size() - FE[i].size());
    FMeta[i] = false;
    FRes.OpValid[op] = false;
}

QString TPreviewRun::NewFolderName(const TSourceInfo* node) const {
    // Only the parent-folder values look ancestors up, so the index is built on first use.
    if (FIndex.isEmpty()) {
        FIndex.reserve(qsizetype(FIn.Flat.size()));
        for (int i = 0; i < int(FIn.Flat.size()); ++i)
            FIndex.insert(FIn.Flat[i], i);
    }
    const auto it = FIndex.constFind(node);
    if (it == FIndex.constEnd())
        return node->FNewName;
    return FN[*it] + FE[*it];
}

QString TPreviewRun::AssembledNewPath(int i) const {
    std::vector<const TSourceInfo*> ancestors;
    const TSourceInfo* top = FIn.Flat[i];
    while (top->Parent()) {
        top = top->Parent();
        ancestors.push_back(top);
    }
    QString r = top->OwnPath();
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        if (*it != top)
            r = JoinFolder(r, NewFolderName(*it));
    return IncludeTrailingDelim(r);
}

QString TPreviewRun::WorkNewPath(int i) const {
    if (FMove.empty() || !FMove[i].FProceed || IsFolder(i))
        return AssembledNewPath(i);
    const TMoveCopyInfo& move = FMove[i];
    QString r = IncludeTrailingDelim(move.FNewPath.isEmpty() ? AssembledNewPath(i) : move.FNewPath);
    if (!move.FNewSubFolder.isEmpty())
        r = IncludeTrailingDelim(r + move.FNewSubFolder);
    return r;
}

void TPreviewRun::Run() {
    const int count = int(FIn.Flat.size());
    FRes.Items.resize(count);
    FRes.OpValid.assign(FIn.Ops.size(), 1);
    FRes.OpErrors.assign(FIn.Ops.size(), QString());
    FN.resize(count);
    FE.resize(count);
    FP.resize(count);
    FMeta.assign(count, 1);
    // Move requests are kept only when a Move files action can make them (most runs have none).
    for (const TPreviewOp& op : FIn.Ops)
        if (FIn.Active && dynamic_cast<const TXTPathAssembler*>(op.Operation.get()))
            FMove.resize(count);
    QHash<const TSourceInfo*, QString> folderPaths;
    QString lastExt; // neighbours mostly share their extension, and so one text
    for (int i = 0; i < count; ++i) {
        const TSourceInfo& item = Item(i);
        const QString& name = item.CurrName();
        const qsizetype dot = item.FIsFolder ? -1 : name.lastIndexOf(u'.');
        if (dot >= 0) {
            if (QStringView(name).mid(dot) != lastExt)
                lastExt = name.mid(dot);
            FE[i] = lastExt;
            FN[i] = name.left(dot);
        } else {
            FN[i] = name;
        }
        // Siblings share their folder's path text instead of assembling it each.
        const TSourceInfo* parent = item.Parent();
        if (!parent) {
            FP[i] = item.CurrPath();
        } else {
            auto it = folderPaths.find(parent);
            if (it == folderPaths.end())
                it = folderPaths.insert(parent, item.CurrPath());
            FP[i] = *it;
        }
    }

    if (FIn.Active && NeedsMetaData(FIn.Ops)) {
        // Files not read yet are read now, on this worker and helpers, before any value is
        // taken; a file read earlier (loading, an earlier run) is not opened again.
        std::vector<TSourceInfo*> files;
        for (int i = 0; i < count; ++i)
            if (Checked(i) && !IsFolder(i))
                files.push_back(FIn.Flat[i]);
        ReadMetaData(files, &FCancel);
        if (Cancelled())
            return;
    }

    if (FIn.Active) {
        for (const TPreviewOp& op : FIn.Ops) {
            const auto* ins = dynamic_cast<const TXTStringInserter*>(op.Operation.get());
            const auto* rep = dynamic_cast<const TXTStringReplacer*>(op.Operation.get());
            if ((ins && ins->FSpecialDataType == TSpecialDataType::sdtMetaData) ||
                (rep && rep->FSpecialDataType == TSpecialDataType::sdtMetaData))
                FUsesMetaData = true;
        }
        bool moveBefore = false;
        for (int op = 0; op < int(FIn.Ops.size()) && !FRes.Cancelled; ++op) {
            IAmOperation* operation = FIn.Ops[op].Operation.get();
            if (dynamic_cast<TXTStringReplacer*>(operation) ||
                dynamic_cast<TXTStringInserter*>(operation))
                RunReplaceOrInsert(op, moveBefore);
            else if (auto* mover = dynamic_cast<TXTStringMover*>(operation))
                RunMove(op, *mover);
            else if (auto* multi = dynamic_cast<TXTStringMultiReplacer*>(operation))
                RunMultiReplace(op, *multi);
            else if (auto* deleter = dynamic_cast<TXTStringDeleter*>(operation))
                RunRemove(op, *deleter);
            else if (auto* changer = dynamic_cast<TXTStringNotationChanger*>(operation))
                RunNotation(op, *changer);
            else if (auto* assembler = dynamic_cast<TXTPathAssembler*>(operation)) {
                RunMoveFiles(op, *assembler);
                moveBefore = true;
            }
        }
    }

    // Trailing blanks of a file name before its extension stay (they are part of the name the
    // user built); the extension and a folder name are cleaned.
    for (int i = 0; i < count; ++i) {
        TPreviewItemResult& r = FRes.Items[i];
        if (IsFolder(i)) {
            r.NewName = TrimBlanks(FN[i], true, true);
        } else {
            // Joined at its exact size: every item keeps this text as its new name, and a plain
            // `+` of two strings appends with room to grow.
            QString joined;
            joined.reserve(FN[i].size() + FE[i].size());
            joined.append(FN[i]).append(FE[i]);
            r.NewName = TrimBlanks(joined, true, false);
            r.NewExtension = TrimBlanks(FE[i], false, true);
        }
        // An unchanged name keeps sharing the item's text instead of a copy of it.
        if (r.NewName == Item(i).CurrName())
            r.NewName = Item(i).CurrName();
        r.MetaDataAvailable = FMeta[i];
        // The work texts go as their results come: the run peaks with one set, not two.
        FN[i] = QString();
        FE[i] = QString();
        FP[i] = QString();
    }
    FN = {};
    FE = {};
    FP = {};
    FRes.Moves = std::move(FMove);

    for (int row : FIn.Rows) {
        if (Cancelled() || row < 0)
            break;
        if (Checked(row) && !FMeta[row])
            if (!FRes.Moves.empty())
                FRes.Moves[row].Reset();
    }
}

void TPreviewRun::RunReplaceOrInsert(int op, bool moveBefore) {
    IAmOperation* operation = FIn.Ops[op].Operation.get();
    auto* rep = dynamic_cast<TXTStringReplacer*>(operation);
    auto* ins = dynamic_cast<TXTStringInserter*>(operation);
    TSpecialValueConfig& cfg =
        rep ? static_cast<TSpecialValueConfig&>(*rep) : static_cast<TSpecialValueConfig&>(*ins);
    QString& patternText = rep ? rep->FInsertPatternInfo.FText : ins->FInsertPatternInfo.FText;
    const TSpecialDataType sdt = cfg.FSpecialDataType;

    const int rowCount = int(FIn.Rows.size());
    QStringList nameList;
    int lineCounter = 0;
    const bool isNameList = sdt == TSpecialDataType::sdtOtherData &&
                            cfg.FOther.FDataType == TOtherDataType::odtNameList;
    if (isNameList)
        nameList = DecodeNameList(cfg.FOther.FData);
    const bool random =
        sdt == TSpecialDataType::sdtSequence && cfg.FSequenceType == TSequenceType::sqtRandom;
    std::unique_ptr<TRandomList> order;
    if (random)
        order = std::make_unique<TRandomList>(rowCount);

    for (int k = 0; k < rowCount; ++k) {
        if (Cancelled())
            return;
        const int row = random ? order->GetNext() : k;
        const int i = row < 0 ? -1 : FIn.Rows[row];
        if (i < 0)
            return;
        if (!Checked(i) || (!FMeta[i] && sdt == TSpecialDataType::sdtSequence) ||
            (IsFolder(i) && FUsesMetaData))
            continue;
        const TSourceInfo& item = Item(i);
        const QString& n = FN[i];
        const QString& e = FE[i];
        const QString& p = FP[i];

        bool metaOk = true;
        QString folderName;
        switch (sdt) {
        case TSpecialDataType::sdtMetaData: {
            const QString t = item.MetaInfo().GetTaggedStr(cfg.FMeta.FDataType, cfg.FMeta.FData);
            metaOk = item.MetaInfo().AreMetaDataAvailable(cfg.FMeta.FDataType) &&
                     t != IncompleteMetaDataText;
            patternText = cfg.FMeta.FPrefix + t;
            break;
        }
        case TSpecialDataType::sdtProperty: {
            QString value;
            switch (cfg.FProp.FDataType) {
            case TPropertyType::prtCreationDate:
            case TPropertyType::prtLastChangeDate:
                value = GetItemDateValue(
                    item, cfg.FProp.FDataType == TPropertyType::prtCreationDate, cfg.FProp.FData);
                break;
            case TPropertyType::prtParentFolder:
                value = GetParentFolderValue(moveBefore ? WorkNewPath(i) : p, cfg.FProp.FData,
                                             &folderName);
                break;
            case TPropertyType::prtFileSize:
                value = GetFileSizeValue(item, cfg.FProp.FData);
                break;
            }
            patternText = cfg.FProp.FPrefix + value;
            break;
        }
        case TSpecialDataType::sdtOtherData:
            switch (cfg.FOther.FDataType) {
            case TOtherDataType::odtTodaysDate:
                patternText = cfg.FOther.FPrefix + GetTodaysDateValue(cfg.FOther.FData);
                break;
            case TOtherDataType::odtRandomChars:
                patternText = cfg.FOther.FPrefix +
                              GetRandomChars(ParseRandomCharsSpec(cfg.FOther.FData)) +
                              cfg.FOther.FSuffix;
                break;
            case TOtherDataType::odtNameList: {
                if (lineCounter >= nameList.size())
                    continue;
                const QString line = nameList[lineCounter++].trimmed();
                if (line.isEmpty())
                    continue;
                patternText = cfg.FOther.FPrefix + line + cfg.FOther.FSuffix;
                break;
            }
            }
            break;
        default:
            break;
        }

        const bool isParentFolder = sdt == TSpecialDataType::sdtProperty &&
                                    cfg.FProp.FDataType == TPropertyType::prtParentFolder;
        const bool isFileSize = sdt == TSpecialDataType::sdtProperty &&
                                cfg.FProp.FDataType == TPropertyType::prtFileSize;
        if (rep && rep->FReplaceExt) {
            if (IsFolder(i))
                continue;
            QString x = rep->ReplaceExtension(n, p, e);
            if (!x.isEmpty() && !x.startsWith(u'.'))
                x.prepend(u'.');
            if (!FMeta[i])
                continue;
            bool accepted = true;
            if (sdt == TSpecialDataType::sdtMetaData)
                accepted = metaOk;
            else if (isParentFolder)
                accepted = !folderName.isEmpty();
            if (accepted)
                WriteExtension(i, x);
            else
                MarkMetaDataMissing(i, op);
            continue;
        }

        const QString r = rep ? rep->Replace(n, p, e) : ins->Insert(n, p, e);
        bool apply = true;
        if (sdt == TSpecialDataType::sdtMetaData) {
            apply = !IsFolder(i) && metaOk;
            if (!IsFolder(i) && !metaOk)
                MarkMetaDataMissing(i, op);
        } else if (isParentFolder) {
            apply = !folderName.isEmpty();
            if (!apply)
                MarkMetaDataMissing(i, op);
        } else if (isFileSize) {
            apply = !IsFolder(i);
        }
        if (apply && FMeta[i])
            WriteName(i, r);
    }
}

void TPreviewRun::RunMove(int, TXTStringMover& mover) {
    for (int i : FIn.Rows) {
        if (Cancelled() || i < 0)
            return;
        if (PassesCommonSkip(i))
            WriteName(i, mover.Move(FN[i]));
    }
}

void TPreviewRun::RunMultiReplace(int, TXTStringMultiReplacer& replacer) {
    for (int i : FIn.Rows) {
        if (Cancelled() || i < 0)
            return;
        if (PassesCommonSkip(i))
            WriteName(i, replacer.Apply(FN[i]));
    }
}

void TPreviewRun::RunRemove(int, TXTStringDeleter& deleter) {
    for (int i : FIn.Rows) {
        if (Cancelled() || i < 0)
            return;
        if (!PassesCommonSkip(i))
            continue;
        const QString& n = FN[i];
        switch (deleter.FOperation) {
        case TRemoveOperation::ropReplace:
            WriteName(i, deleter.Replace(n, FP[i], FE[i]));
            break;
        case TRemoveOperation::ropRemNameExt:
            if (deleter.FNameExt.FNameChecked && deleter.FNameExt.FExtChecked) {
                FN[i].clear();
                FE[i].clear();
            } else if (deleter.FNameExt.FNameChecked) {
                FN[i].clear();
            } else if (deleter.FNameExt.FExtChecked) {
                FE[i].clear();
            }
            break;
        case TRemoveOperation::ropTrim: {
            const TTrimType t = deleter.FTrimData.FTrimType;
            if (deleter.FTrimData.FNameChecked)
                FN[i] = TStringDeleter::Trim(n, t);
            if (deleter.FTrimData.FExtChecked) {
                QString& e = FE[i];
                if (e.startsWith(u'.'))
                    e = u'.' + TStringDeleter::Trim(e.mid(1), t);
                else
                    e = TStringDeleter::Trim(e, t);
            }
            break;
        }
        case TRemoveOperation::ropRemByList:
            WriteName(i, TStringDeleter::RemoveByList(n, deleter.FStringList));
            break;
        case TRemoveOperation::ropRemDupChars:
            WriteName(i, TStringDeleter::RemoveDupChars(n, deleter.FDupChars));
            break;
        }
    }
}

void TPreviewRun::RunNotation(int op, TXTStringNotationChanger& changer) {
    // An unreadable word list marks the action as not valid (its FListError says why).
    if (changer.FSpecialDataType == TSpecialDataType::sdtList && !changer.FillDict()) {
        FRes.OpValid[op] = false;
        FRes.OpErrors[std::size_t(op)] = changer.FListError;
    }
    for (int i : FIn.Rows) {
        if (Cancelled() || i < 0)
            return;
        if (!PassesCommonSkip(i))
            continue;
        if (changer.FChangeName)
            FN[i] = changer.Change(FN[i]);
        if (changer.FChangeExt && !IsFolder(i)) {
            QString& e = FE[i];
            if (e.startsWith(u'.'))
                e = u'.' + changer.Change(e.mid(1));
            else
                e = changer.Change(e);
        }
    }
}

void TPreviewRun::RunMoveFiles(int op, TXTPathAssembler& assembler) {
    // A target that is not an absolute path would be taken relative to the process's working
    // folder; it means the item's own new folder instead.
    const QString target = assembler.RootedTarget();
    for (int i : FIn.Rows) {
        if (Cancelled() || i < 0)
            return;
        if (!Checked(i) || !FMeta[i])
            continue;
        QString sub;
        if (assembler.BuildSubFolder(Item(i), WorkNewPath(i), sub)) {
            TMoveCopyInfo& move = FMove[i];
            move.FNewPath = target;
            move.FNewSubFolder = sub;
            move.FProceed = !QString(target + sub).trimmed().isEmpty();
        } else if (!QString(assembler.FData.FFileName + sub).trimmed().isEmpty()) {
            MarkMetaDataMissing(i, op);
        }
    }
}

} // namespace

TPreviewResult ComputePreview(TPreviewInput& AInput, const std::atomic<bool>& ACancel) {
    TPreviewResult result;
    TPreviewRun(AInput, ACancel, result).Run();
    return result;
}

void ApplyPreviewResult(const TPreviewInput& AInput, const TPreviewResult& AResult) {
    for (std::size_t i = 0; i < AInput.Flat.size() && i < AResult.Items.size(); ++i) {
        TSourceInfo& item = *AInput.Flat[i];
        const TPreviewItemResult& r = AResult.Items[i];
        item.FNewName = r.NewName;
        item.SetNewExtension(r.NewExtension);
        item.FMetaDataAvailable = r.MetaDataAvailable;
        if (i < AResult.Moves.size())
            item.SetMoveInfo(AResult.Moves[i]);
        else
            item.ResetMoveInfo();
    }
}

} // namespace quillon
