/*
 * Computes a rename preview without threads or program-wide state. TPreviewRun takes a
 * TPreviewInput of items, display rows, check marks and built operations, and fills a
 * TPreviewResult through references to its vectors. Run first reads metadata when an operation
 * needs it. Each operation then walks the display rows in action order, keeping working names and
 * extensions in the result's slots and tracking them with the NameSet and NameFinal marks. Finish
 * turns each working name into the full new name. ComputePreview wraps one run, and
 * ApplyPreviewResult later copies names, extensions, metadata flags and move requests into the
 * items.
 */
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
QStringView TrimBlanks(QStringView s, bool front, bool back) {
    // Any code unit up to 0x20 counts, so tabs and other control characters go as well as spaces:
    // "\t a b " with both ends set gives "a b".
    if (front)
        while (!s.isEmpty() && s.front().unicode() <= 0x20)
            s = s.sliced(1);
    if (back)
        while (!s.isEmpty() && s.back().unicode() <= 0x20)
            s.chop(1);
    return s;
}

QString TrimBlanks(const QString& s, bool front, bool back) {
    const QStringView v = TrimBlanks(QStringView(s), front, back);
    // When nothing was removed, the original string is returned rather than a new copy of the
    // view, so an untouched name keeps sharing its data.
    return v.size() == s.size() ? s : v.toString();
}

// Whether any operation takes values from the files' metadata (and so needs them read).
bool NeedsMetaData(const std::vector<TPreviewOp>& ops) {
    for (const TPreviewOp& op : ops) {
        const auto* ins = dynamic_cast<const TXTStringInserter*>(op.Operation.get());
        const auto* rep = dynamic_cast<const TXTStringReplacer*>(op.Operation.get());
        if ((ins && ins->FSpecialDataType == TSpecialDataType::sdtMetaData) ||
            (rep && rep->FSpecialDataType == TSpecialDataType::sdtMetaData))
            return true;
        // A Move files pattern counts when any of its lines, other than one that is exactly "||",
        // names a metadata part by the text before its last colon.
        if (const auto* mover = dynamic_cast<const TXTPathAssembler*>(op.Operation.get()))
            for (const QString& line : mover->FData.FList)
                if (line != u"||"_s &&
                    IsMetaDataPartKind(GetPartKindByName(CopyBeforeLastDelim(line, u':'))))
                    return true;
    }
    return false;
}

// Work marks beside the result's own flags; cleared before the result is handed over.
constexpr unsigned char NameSet = 4;   // Names holds the working name without extension
// Both marks lie above TPreviewResult's MetaDataMissing (1) and HasNewExtension (2), so one byte
// per item carries both kinds; Run clears 4 and 8 before returning.
constexpr unsigned char NameFinal = 8; // Names holds the new name already

// The sequence counter is the only reader of the folder path it is given.
bool KeysByFolder(const TInsertPatternInfo& pattern) {
    // No other sequence setting reads the path, so callers pass an empty string unless this holds
    // and skip building folder paths.
    return pattern.IsSequence() &&
           pattern.FSequenceInfo.FSequenceRestart.Contains(TSequenceRestartFlag::srFolder);
}

// One run over one input: it holds references into the result's vectors, so it must not outlive
// that result. ComputePreview builds one per result and calls Run once.
class TPreviewRun {
public:
    TPreviewRun(TPreviewInput& in, const std::atomic<bool>& cancel, TPreviewResult& res)
        : FIn(in), FCancel(cancel), FRes(res), FNames(res.Names), FExts(res.Extensions),
          FFlags(res.ItemFlags) {}

    void Run();

private:
    // Polled before each item; once the flag is set, the cancel is recorded in the result so the
    // caller can tell a partial result apart.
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
    bool MetaOk(int i) const { return !(FFlags[i] & TPreviewResult::MetaDataMissing); }
    // An item is passed by when it is unchecked, when its metadata already failed, or when it is a
    // folder and any operation uses metadata.
    bool PassesCommonSkip(int i) const {
        return Checked(i) && MetaOk(i) && !(IsFolder(i) && FUsesMetaData);
    }
    QString Name(int i) const;
    QString Ext(int i);
    QString FolderPath(int i);
    void SetName(int i, const QString& nameWithoutExt) {
        FNames[i] = nameWithoutExt;
        FFlags[i] |= NameSet;
    }
    void WriteName(int i, const QString& nameWithoutExt) {
        if (FFinishOnWrite)
            Finish(i, nameWithoutExt);
        else
            SetName(i, nameWithoutExt);
    }
    void WriteExtension(int i, const QString& ext);
    void Finish(int i, const QString& nameWithoutExt);
    void MarkMetaDataMissing(int i, int op);
    QString WorkNewPath(int i);
    QString AssembledNewPath(int i);
    QString NewFolderName(const TSourceInfo* node);

    void RunReplaceOrInsert(int op, bool moveBefore);
    void RunMove(int op, TXTStringMover& mover);
    void RunMultiReplace(int op, TXTStringMultiReplacer& replacer);
    void RunRemove(int op, TXTStringDeleter& deleter);
    void RunNotation(int op, TXTStringNotationChanger& changer);
    void RunMoveFiles(int op, TXTPathAssembler& assembler);

    TPreviewInput& FIn;
    const std::atomic<bool>& FCancel;
    TPreviewResult& FRes;
    // Working texts live in the result's own slots until each item's new name replaces them.
    std::vector<QString>& FNames;
    std::vector<QString>& FExts; // made on the first new extension
    std::vector<unsigned char>& FFlags;
    std::vector<TMoveCopyInfo> FMove;
    QHash<const TSourceInfo*, int> FIndex;
    QHash<const TSourceInfo*, QString> FFolderPaths;
    QString FExtText; // neighbours mostly share their extension, and so one text
    bool FUsesMetaData = false;
    // Set while the last action runs, when what it writes for an item is that item's last
    // change and nothing reads another item's name: the new name is made at once, and the
    // action's own text goes before the next item's is made.
    bool FFinishOnWrite = false;
};

// A name set by an earlier operation wins. Otherwise the current name is cut at its last dot,
// except for folders, where the whole name counts. Finish removes NameSet, so after it this
// returns the current name again.
QString TPreviewRun::Name(int i) const {
    if (FFlags[i] & NameSet)
        return FNames[i];
    const TSourceInfo& item = Item(i);
    const QString& name = item.CurrName();
    const qsizetype dot = item.FIsFolder ? -1 : name.lastIndexOf(u'.');
    if (dot < 0)
        return name;
    // A view of the item's own text, not a copy: the names stay as they are while the run
    // lasts, and such a view never becomes a result (Finish makes or shares every new name).
    return QString::fromRawData(name.constData(), dot);
}

// Returns the extension with its dot, e.g. ".jpg" for "a.b.jpg", or an empty string for folders
// and dotless names.
QString TPreviewRun::Ext(int i) {
    if (FFlags[i] & TPreviewResult::HasNewExtension)
        return FExts[i];
    if (IsFolder(i))
        return {};
    const QString& name = Item(i).CurrName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    // Consecutive items with the same extension get the same cached text, so "a.jpg" followed by
    // "b.jpg" builds ".jpg" only once.
    if (QStringView(name).mid(dot) != FExtText)
        FExtText = name.mid(dot);
    return FExtText;
}

QString TPreviewRun::FolderPath(int i) {
    // Siblings share their folder's path text instead of assembling it each.
    const TSourceInfo& item = Item(i);
    const TSourceInfo* parent = item.Parent();
    if (!parent)
        return item.CurrPath();
    // The cache is keyed by the parent, and the first child's CurrPath is returned for every later
    // sibling; items without a parent are never cached.
    auto it = FFolderPaths.find(parent);
    if (it == FFolderPaths.end())
        it = FFolderPaths.insert(parent, item.CurrPath());
    return *it;
}

void TPreviewRun::WriteExtension(int i, const QString& ext) {
    if (IsFolder(i))
        return;
    // Extensions stays empty until some item gets a new extension, then takes one slot per item;
    // readers test HasNewExtension or emptiness before indexing it.
    if (FExts.empty())
        FExts.resize(FIn.Flat.size());
    FExts[i] = ext;
    FFlags[i] |= TPreviewResult::HasNewExtension;
}

// Trailing blanks of a file name before its extension stay (they are part of the name the user
// built); the extension and a folder name are cleaned.
void TPreviewRun::Finish(int i, const QString& nameWithoutExt) {
    const QString& curr = Item(i).CurrName();
    unsigned char& flags = FFlags[i];
    if (IsFolder(i)) {
        // Folders have no extension, so both ends of the whole name are trimmed.
        const QString name = TrimBlanks(nameWithoutExt, true, true);
        // An unchanged name keeps sharing the item's text instead of a copy of it.
        FNames[i] = name == curr ? curr : name;
    } else {
        const QString ext = Ext(i);
        // Leading blanks go from the joined name, so from the extension too where the name is
        // all blanks.
        const QStringView n = TrimBlanks(QStringView(nameWithoutExt), true, false);
        const QStringView e = n.isEmpty() ? TrimBlanks(QStringView(ext), true, false) : ext;
        const QStringView c(curr);
        // When the trimmed name and extension spell the current name, e.g. "photo" + ".jpg" for
        // "photo.jpg", the current text is reused.
        if (c.size() == n.size() + e.size() && c.first(n.size()) == n && c.sliced(n.size()) == e) {
            FNames[i] = curr;
        } else {
            // Joined at its exact size: the item keeps this text as its new name.
            QString joined;
            joined.reserve(n.size() + e.size());
            joined.append(n).append(e);
            FNames[i] = std::move(joined);
        }
        // A stored new extension loses its trailing blanks. A kept current extension is stored as
        // new only when it ends in a blank, e.g. ".txt " becomes ".txt".
        if (flags & TPreviewResult::HasNewExtension) {
            FExts[i] = TrimBlanks(FExts[i], false, true);
        } else if (!ext.isEmpty() && ext.back().unicode() <= 0x20) {
            WriteExtension(i, TrimBlanks(ext, false, true));
        }
    }
    // From here Names holds the full new name with its extension. Removing NameSet keeps Name()
    // from treating this full text as a working name without extension.
    flags = (flags & ~NameSet) | NameFinal;
}

// Drops the item's working name and any new extension, so the final pass builds its name from the
// current one, and marks the operation invalid; the MetaOk checks then keep later operations from
// writing to the item.
void TPreviewRun::MarkMetaDataMissing(int i, int op) {
    // Back to the current name and extension.
    FFlags[i] = (FFlags[i] & ~(NameSet | TPreviewResult::HasNewExtension)) |
                TPreviewResult::MetaDataMissing;
    FNames[i] = QString();
    if (!FExts.empty())
        FExts[i] = QString();
    FRes.OpValid[op] = false;
}

// Folders outside the run's list fall back to the new name already stored on the item.
QString TPreviewRun::NewFolderName(const TSourceInfo* node) {
    // Only the parent-folder values look ancestors up, so the index is built on first use.
    if (FIndex.isEmpty()) {
        FIndex.reserve(qsizetype(FIn.Flat.size()));
        for (int i = 0; i < int(FIn.Flat.size()); ++i)
            FIndex.insert(FIn.Flat[i], i);
    }
    const auto it = FIndex.constFind(node);
    if (it == FIndex.constEnd())
        return node->FNewName;
    // A listed folder contributes its working name plus extension. This is why a parent-folder
    // value after Move files keeps FFinishOnWrite off: a finished ancestor would read as its
    // current name here.
    return Name(*it) + Ext(*it);
}

// Example: for an item whose parents are b and then the root a, the result is a's own path joined
// with b's new name, ending in a delimiter; the item's own name is not part of it.
QString TPreviewRun::AssembledNewPath(int i) {
    std::vector<const TSourceInfo*> ancestors;
    const TSourceInfo* top = FIn.Flat[i];
    // ancestors ends with the root, which the loop below skips because its own path is the base.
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

QString TPreviewRun::WorkNewPath(int i) {
    // Folders and items without an accepted move request take the path built from their ancestors'
    // new names.
    if (FMove.empty() || !FMove[i].FProceed || IsFolder(i))
        return AssembledNewPath(i);
    const TMoveCopyInfo& move = FMove[i];
    // An empty target means the item's own new folder; the subfolder is then appended below it.
    QString r = IncludeTrailingDelim(move.FNewPath.isEmpty() ? AssembledNewPath(i) : move.FNewPath);
    if (!move.FNewSubFolder.isEmpty())
        r = IncludeTrailingDelim(r + move.FNewSubFolder);
    return r;
}

void TPreviewRun::Run() {
    const int count = int(FIn.Flat.size());
    FNames.resize(count);
    FFlags.assign(count, 0);
    // Every operation starts valid (1) with no error text; the Run methods clear an entry when an
    // item's data or a word list fails.
    FRes.OpValid.assign(FIn.Ops.size(), 1);
    FRes.OpErrors.assign(FIn.Ops.size(), QString());
    // Move requests are kept only when a Move files action can make them (most runs have none).
    for (const TPreviewOp& op : FIn.Ops)
        if (FIn.Active && dynamic_cast<const TXTPathAssembler*>(op.Operation.get()))
            FMove.resize(count);

    // Only checked files are gathered, so folders and unchecked items are never opened.
    if (FIn.Active && NeedsMetaData(FIn.Ops)) {
        // Files not read yet are read now, on this worker and helpers, before any value is
        // taken; a file read earlier (loading, an earlier run) is not opened again.
        std::vector<TSourceInfo*> files;
        for (int i = 0; i < count; ++i)
            if (Checked(i) && !IsFolder(i))
                files.push_back(FIn.Flat[i]);
        ReadMetaData(files, &FCancel);
        // A cancel during reading ends the run before any operation, leaving every name empty and
        // the result flagged Cancelled.
        if (Cancelled())
            return;
    }

    // An inactive run skips every operation, so the final loop gives each item its current name
    // back.
    if (FIn.Active) {
        // This is computed before the first operation, so folders are passed over by every
        // operation, not only by those after the metadata one.
        for (const TPreviewOp& op : FIn.Ops) {
            const auto* ins = dynamic_cast<const TXTStringInserter*>(op.Operation.get());
            const auto* rep = dynamic_cast<const TXTStringReplacer*>(op.Operation.get());
            if ((ins && ins->FSpecialDataType == TSpecialDataType::sdtMetaData) ||
                (rep && rep->FSpecialDataType == TSpecialDataType::sdtMetaData))
                FUsesMetaData = true;
        }
        // Set after Move files, so later parent-folder values come from the item's new path rather
        // than its current one.
        bool moveBefore = false;
        const int last = int(FIn.Ops.size()) - 1;
        for (int op = 0; op <= last && !FRes.Cancelled; ++op) {
            IAmOperation* operation = FIn.Ops[op].Operation.get();
            // An item listed in two rows is visited twice: its working name must stay.
            const bool lastOnce = op == last && !FIn.RowsRepeat;
            if (dynamic_cast<TXTStringReplacer*>(operation) ||
                dynamic_cast<TXTStringInserter*>(operation)) {
                FFinishOnWrite = lastOnce;
                RunReplaceOrInsert(op, moveBefore);
            } else if (auto* mover = dynamic_cast<TXTStringMover*>(operation)) {
                FFinishOnWrite = lastOnce;
                RunMove(op, *mover);
            } else if (auto* multi = dynamic_cast<TXTStringMultiReplacer*>(operation)) {
                FFinishOnWrite = lastOnce;
                RunMultiReplace(op, *multi);
            } else if (auto* deleter = dynamic_cast<TXTStringDeleter*>(operation)) {
                FFinishOnWrite = lastOnce;
                RunRemove(op, *deleter);
            } else if (auto* changer = dynamic_cast<TXTStringNotationChanger*>(operation)) {
                // RunNotation changes the extension after the name, so finishing at the name write
                // would join the old extension.
                FFinishOnWrite = lastOnce && !changer->FChangeExt;
                RunNotation(op, *changer);
            } else if (auto* assembler = dynamic_cast<TXTPathAssembler*>(operation)) {
                // Move files writes move requests, not names, and later actions read the
                // ancestors' working names.
                FFinishOnWrite = false;
                RunMoveFiles(op, *assembler);
                moveBefore = true;
            }
        }
        FFinishOnWrite = false;
    }

    // Each item not finished during the last operation is finished now from its working or current
    // name. The work marks are then removed, so only MetaDataMissing and HasNewExtension reach the
    // caller.
    for (int i = 0; i < count; ++i) {
        if (!(FFlags[i] & NameFinal))
            Finish(i, Name(i));
        FFlags[i] &= ~(NameSet | NameFinal);
    }
    FRes.Moves = std::move(FMove);

    // Like the operation passes, this stops at the first row without an item.
    for (int k = 0; k < FIn.RowCount(); ++k) {
        const int row = FIn.RowItem(k);
        if (Cancelled() || row < 0)
            break;
        if (Checked(row) && !MetaOk(row))
            if (!FRes.Moves.empty())
                FRes.Moves[row].Reset();
    }
}

// For each item, writes a special value (metadata, property, today's date, random characters or a
// name list line) into the operation's pattern before calling Replace or Insert, so the pattern is
// rebuilt per item. Other kinds leave the pattern as built.
void TPreviewRun::RunReplaceOrInsert(int op, bool moveBefore) {
    IAmOperation* operation = FIn.Ops[op].Operation.get();
    auto* rep = dynamic_cast<TXTStringReplacer*>(operation);
    auto* ins = dynamic_cast<TXTStringInserter*>(operation);
    // Run calls this only for a replacer or an inserter, and both share TSpecialValueConfig, so
    // one reference serves either.
    TSpecialValueConfig& cfg =
        rep ? static_cast<TSpecialValueConfig&>(*rep) : static_cast<TSpecialValueConfig&>(*ins);
    // This is a reference into the operation's own pattern. Assigning it below changes what
    // Replace or Insert reads for the current item, and the operation was built for this run.
    QString& patternText = rep ? rep->FInsertPatternInfo.FText : ins->FInsertPatternInfo.FText;
    const TSpecialDataType sdt = cfg.FSpecialDataType;

    const int rowCount = FIn.RowCount();
    QStringList nameList;
    int lineCounter = 0;
    const bool isNameList = sdt == TSpecialDataType::sdtOtherData &&
                            cfg.FOther.FDataType == TOtherDataType::odtNameList;
    // The name list is decoded once per operation; lineCounter then hands out its lines in
    // visiting order.
    if (isNameList)
        nameList = DecodeNameList(cfg.FOther.FData);
    const bool random =
        sdt == TSpecialDataType::sdtSequence && cfg.FSequenceType == TSequenceType::sqtRandom;
    std::unique_ptr<TRandomList> order;
    // Random numbering visits rows in the order TRandomList gives.
    if (random)
        order = std::make_unique<TRandomList>(rowCount);
    const bool isParentFolder = sdt == TSpecialDataType::sdtProperty &&
                                cfg.FProp.FDataType == TPropertyType::prtParentFolder;
    const bool isFileSize =
        sdt == TSpecialDataType::sdtProperty && cfg.FProp.FDataType == TPropertyType::prtFileSize;
    // After a Move files action the parent folder is the item's new one, assembled instead.
    const bool readsPath = (isParentFolder && !moveBefore) ||
                           KeysByFolder(rep ? rep->FInsertPatternInfo : ins->FInsertPatternInfo);
    if (isParentFolder && moveBefore)
        FFinishOnWrite = false; // the new folder is read from the ancestors' new names

    for (int k = 0; k < rowCount; ++k) {
        if (Cancelled())
            return;
        const int row = random ? order->GetNext() : k;
        const int i = row < 0 ? -1 : FIn.RowItem(row);
        // A negative row or a row with no item ends this operation's pass, so items in later rows
        // keep what they had.
        if (i < 0)
            return;
        // Items whose metadata already failed are skipped here only for sequences; others reach
        // the writes below, which check MetaOk again.
        if (!Checked(i) || (!MetaOk(i) && sdt == TSpecialDataType::sdtSequence) ||
            (IsFolder(i) && FUsesMetaData))
            continue;
        const TSourceInfo& item = Item(i);
        const QString n = Name(i);
        const QString e = Ext(i);
        const QString p = readsPath ? FolderPath(i) : QString();

        bool metaOk = true;
        QString folderName;
        switch (sdt) {
        case TSpecialDataType::sdtMetaData: {
            const QString t = item.MetaInfo().GetTaggedStr(cfg.FMeta.FDataType, cfg.FMeta.FData);
            // The value counts only when the metadata type is available and the text is not
            // IncompleteMetaDataText; otherwise the item is marked below.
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
                // After Move files, the folder comes from the work path. folderName receives the
                // folder found, and an empty one marks the item as missing data.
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
                // The continue statements here continue the row loop. Example: the list "A", "",
                // "B" over three items gives A to the first, skips the second (its line is blank),
                // gives B to the third, and skips any further items.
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

        // The extension is replaced instead of the name: "jpg" becomes ".jpg", and an empty result
        // stays empty, which removes the extension.
        if (rep && rep->FReplaceExt) {
            if (IsFolder(i))
                continue;
            QString x = rep->ReplaceExtension(n, p, e);
            if (!x.isEmpty() && !x.startsWith(u'.'))
                x.prepend(u'.');
            // Checked after the replacement, so an item marked by an earlier operation keeps its
            // current extension.
            if (!MetaOk(i))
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

        // Replace or Insert gets the working name without extension, the folder path only when it
        // is needed, and the current extension.
        const QString r = rep ? rep->Replace(n, p, e) : ins->Insert(n, p, e);
        bool apply = true;
        if (sdt == TSpecialDataType::sdtMetaData) {
            // Metadata is never written to folders, and a folder does not mark the operation
            // invalid.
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
        // MetaOk is tested again because MarkMetaDataMissing may have just run for this item.
        if (apply && MetaOk(i))
            WriteName(i, r);
    }
}

// This pass, like the multi-replace pass, sees only the working name; the extension is left as it
// is.
void TPreviewRun::RunMove(int, TXTStringMover& mover) {
    for (int k = 0; k < FIn.RowCount(); ++k) {
        const int i = FIn.RowItem(k);
        if (Cancelled() || i < 0)
            return;
        if (PassesCommonSkip(i))
            WriteName(i, mover.Move(Name(i)));
    }
}

void TPreviewRun::RunMultiReplace(int, TXTStringMultiReplacer& replacer) {
    for (int k = 0; k < FIn.RowCount(); ++k) {
        const int i = FIn.RowItem(k);
        if (Cancelled() || i < 0)
            return;
        if (PassesCommonSkip(i))
            WriteName(i, replacer.Apply(Name(i)));
    }
}

void TPreviewRun::RunRemove(int, TXTStringDeleter& deleter) {
    // These two change name and extension of one item: its new name waits for both.
    if (deleter.FOperation == TRemoveOperation::ropRemNameExt ||
        deleter.FOperation == TRemoveOperation::ropTrim)
        FFinishOnWrite = false;
    // The folder path is built only for sequences that restart per folder.
    const bool readsPath = KeysByFolder(deleter.FInsertPatternInfo);
    for (int k = 0; k < FIn.RowCount(); ++k) {
        const int i = FIn.RowItem(k);
        if (Cancelled() || i < 0)
            return;
        if (!PassesCommonSkip(i))
            continue;
        switch (deleter.FOperation) {
        case TRemoveOperation::ropReplace:
            WriteName(i, deleter.Replace(Name(i), readsPath ? FolderPath(i) : QString(), Ext(i)));
            break;
        case TRemoveOperation::ropRemNameExt:
            // SetName is used instead of WriteName, so the item is not finished with only one part
            // changed. An emptied name with a kept extension finishes as ".jpg" for "photo.jpg".
            if (deleter.FNameExt.FNameChecked)
                SetName(i, QString());
            if (deleter.FNameExt.FExtChecked)
                WriteExtension(i, QString());
            break;
        case TRemoveOperation::ropTrim: {
            const TTrimType t = deleter.FTrimData.FTrimType;
            if (deleter.FTrimData.FNameChecked)
                SetName(i, TStringDeleter::Trim(Name(i), t));
            if (deleter.FTrimData.FExtChecked) {
                const QString e = Ext(i);
                // Only the text after a leading dot is trimmed and the dot is put back. An
                // unchanged result is not stored, so the item keeps its current extension.
                const QString trimmed = e.startsWith(u'.')
                                            ? u'.' + TStringDeleter::Trim(e.mid(1), t)
                                            : TStringDeleter::Trim(e, t);
                if (trimmed != e)
                    WriteExtension(i, trimmed);
            }
            break;
        }
        case TRemoveOperation::ropRemByList:
            WriteName(i, TStringDeleter::RemoveByList(Name(i), deleter.FStringList));
            break;
        case TRemoveOperation::ropRemDupChars:
            WriteName(i, TStringDeleter::RemoveDupChars(Name(i), deleter.FDupChars));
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
    for (int k = 0; k < FIn.RowCount(); ++k) {
        const int i = FIn.RowItem(k);
        if (Cancelled() || i < 0)
            return;
        if (!PassesCommonSkip(i))
            continue;
        if (changer.FChangeName)
            WriteName(i, changer.Change(Name(i)));
        if (changer.FChangeExt && !IsFolder(i)) {
            const QString e = Ext(i);
            // The dot is kept out of the change and put back in front.
            const QString changed =
                e.startsWith(u'.') ? u'.' + changer.Change(e.mid(1)) : changer.Change(e);
            if (changed != e)
                WriteExtension(i, changed);
        }
    }
}

void TPreviewRun::RunMoveFiles(int op, TXTPathAssembler& assembler) {
    // A target that is not an absolute path would be taken relative to the process's working
    // folder; it means the item's own new folder instead.
    const QString target = assembler.RootedTarget();
    for (int k = 0; k < FIn.RowCount(); ++k) {
        const int i = FIn.RowItem(k);
        if (Cancelled() || i < 0)
            return;
        if (!Checked(i) || !MetaOk(i))
            continue;
        QString sub;
        // BuildSubFolder fills sub from the item and its work path. On success the request is
        // stored, and it proceeds only when target plus subfolder is not blank.
        if (assembler.BuildSubFolder(Item(i), WorkNewPath(i), sub)) {
            // FMove has one slot per item here, because Run sizes it whenever an active run has a
            // Move files action.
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
    // TPreviewRun keeps references into result, so the run completes before result is returned.
    TPreviewRun(AInput, ACancel, result).Run();
    return result;
}

void ApplyPreviewResult(const TPreviewInput& AInput, const TPreviewResult& AResult) {
    // Bounded by Names, so a result whose names were never sized changes no item.
    for (std::size_t i = 0; i < AInput.Flat.size() && i < AResult.Names.size(); ++i) {
        TSourceInfo& item = *AInput.Flat[i];
        item.FNewName = AResult.Names[i];
        // Without HasNewExtension the item keeps its current extension, so Extensions is read only
        // for flagged items and may be empty.
        if (AResult.ItemFlags[i] & TPreviewResult::HasNewExtension) {
            item.SetNewExtension(AResult.Extensions[i]);
        } else {
            item.KeepCurrentExtension();
        }
        item.FMetaDataAvailable = AResult.MetaDataAvailable(i);
        // Moves is empty when no Move files action ran, and then each item's move request is
        // reset.
        if (i < AResult.Moves.size())
            item.SetMoveInfo(AResult.Moves[i]);
        else
            item.ResetMoveInfo();
    }
}

} // namespace quillon
