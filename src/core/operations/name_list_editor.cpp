/*
 * Keeps the name list editor's model, rebuilding the result lines from the source lines in
 * UpdatePreview. Each checked action runs in list order: removal actions rewrite the text of each
 * line, and TXTLineChanger blanks out or doubles every n-th line. Source and result stay
 * row-aligned, because a line the changer deletes becomes LineDeletedMarker in the result and a
 * line it doubles gets LineInsertedMarker at the same row in the source. Each preview first strips
 * the inserted markers, so repeated calls start again from the loaded lines. The action entries
 * own their records, and SaveAction and SaveFrame copy values out of the frame held in FOpFrame.
 */
#include "core/operations/name_list_editor.h"

#include "core/operations/op_texts.h"
#include "core/operations/ser_data_defaults.h"

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

// German translation keys shown in place of marker rows; RegisterTexts registers them and OrigText
// and NewText translate them with OpTr.
const QString kInsertedText = u"eingefügte Zeile"_s;
const QString kDeletedText = u"gelöschte Zeile"_s;

bool IsMultiple(int lineNumber, int step) {
    return step >= 1 && lineNumber % step == 0;
}

} // namespace

// The values are copied only when SerDataAs yields a TLineChangeData; otherwise FLineChangeData
// keeps its defaults.
TXTLineChanger::TXTLineChanger(const TSerData* ASer) {
    if (const auto* d = SerDataAs<TLineChangeData>(ASer))
        FLineChangeData.Assign(*d);
}

void TXTLineChanger::UpdateList(QStringList& AOldStrings, QStringList& ANewStrings) const {
    const int step = FLineChangeData.FStep;
    switch (FLineChangeData.FLineChange) {
    // Lines holding only whitespace are marked deleted rather than removed, so rows stay aligned
    // with the source.
    case TLineChangeType::lctRemoveEmpty:
        for (QString& line : ANewStrings)
            if (line.trimmed().isEmpty())
                line = LineDeletedMarker;
        break;
    case TLineChangeType::lctRemoveXth:
        for (int i = 0; i < ANewStrings.size(); ++i)
            if (IsMultiple(i + 1, step))
                ANewStrings[i] = LineDeletedMarker;
        break;
    case TLineChangeType::lctDoubleXth:
        // Walks backwards so an inserted copy never shifts lines still to be checked, which means
        // line numbers refer to the list before doubling. Example with lines a,b,c,d and step 2:
        // i=3 puts a copy of d after d, then i=1 puts a copy of b after b, giving a,b,b,c,d,d. The
        // source becomes a,b,+,c,d,+ with the markers at the rows of the copies.
        for (int i = int(ANewStrings.size()) - 1; i >= 0; --i) {
            if (!IsMultiple(i + 1, step))
                continue;
            // qMin clamps the insert position to the source length when the source is shorter than
            // the result.
            AOldStrings.insert(qMin<qsizetype>(i + 1, AOldStrings.size()), LineInsertedMarker);
            ANewStrings.insert(i + 1, ANewStrings[i]);
        }
        break;
    }
}

TLEOpActionList::TLEOpActionList(TDefaultSerValues& defaults, std::function<void()> saveDefaults)
    : FDefaults(defaults), FSaveDefaults(std::move(saveDefaults)) {}

// Built once on first call; RegisterTexts and the action menu read this same list.
const std::vector<std::pair<QString, TOperationPartType>>& TLEOpActionList::OfferedActions() {
    using PT = TOperationPartType;
    static const std::vector<std::pair<QString, TOperationPartType>> actions = {
        {u"Text entfernen"_s, PT::optRemoveOcs},
        {u"Bereich entfernen (...Suchwort)"_s, PT::optRemoveTextPartWord},
        {u"Bereich entfernen (...Position)"_s, PT::optRemoveRelCharPos},
        {u"Bereich entfernen (...Typ)"_s, PT::optRemoveTextPartType},
        {u"Zeilenanzahl ändern"_s, PT::optChangeLineCount},
    };
    return actions;
}

// Registers every offered caption plus the editor's fixed texts, so that OpTr can translate them
// later.
void TLEOpActionList::RegisterTexts() {
    for (const auto& [caption, type] : OfferedActions())
        OpRegister(caption);
    for (const QString& text :
         {u"Aktion wählen"_s, kInsertedText, kDeletedText, u"Namenslisten-Editor"_s,
          u"Namensliste bearbeiten"_s, u"Original"_s, u"Vorschau"_s})
        OpRegister(text);
}

void TLEOpActionList::AddAction(TOperationPartType AOpPartType, const QString& ACaption) {
    // The record starts as the stored default of this part type; without a default, no entry is
    // added.
    auto entry = std::make_unique<TEdSerInfo>();
    entry->FFrame = FDefaults.GetDefaultSer(AOpPartType);
    if (!entry->FFrame)
        return;
    // UpdatePreview chooses the operation class from this type.
    entry->FFrame->FOpPartType = AOpPartType;
    entry->FCaption = ACaption;
    FEdSerInfoList.push_back(std::move(entry));
}

void TLEOpActionList::DeleteAction(int AItemIndex) {
    if (AItemIndex >= 0 && AItemIndex < int(FEdSerInfoList.size()))
        FEdSerInfoList.erase(FEdSerInfoList.begin() + AItemIndex);
}

void TLEOpActionList::MoveAction(int AItemIndex, TVertDirection ADir) {
    // Swaps with the neighbour above or below; moving the first entry up or the last one down does
    // nothing.
    const int other = ADir == TVertDirection::vdUp ? AItemIndex - 1 : AItemIndex + 1;
    const int n = int(FEdSerInfoList.size());
    if (AItemIndex < 0 || AItemIndex >= n || other < 0 || other >= n)
        return;
    std::swap(FEdSerInfoList[AItemIndex], FEdSerInfoList[other]);
}

void TLEOpActionList::ClearLists() {
    FEdSerInfoList.clear();
}

void TLEOpActionList::SaveAction(int AItemIndex) {
    if (!FOpFrame || AItemIndex < 0 || AItemIndex >= int(FEdSerInfoList.size()))
        return;
    if (TSerData* record = FEdSerInfoList[AItemIndex]->FFrame.get())
        FOpFrame->Save(*record);
}

void TLEOpActionList::SaveFrame() {
    if (!FOpFrame)
        return;
    const TOperationPartType type = FOpFrame->GetOpPartType();
    // A new record, not an entry's record, becomes the default, and the store takes ownership of
    // it. Without a record of this type nothing is stored and the callback is not called.
    std::unique_ptr<TSerData> record = CreateSerData(type);
    if (!record)
        return;
    record->FOpPartType = type;
    FOpFrame->Save(*record);
    FDefaults.SetDefaultSer(type, std::move(record));
    if (FSaveDefaults)
        FSaveDefaults();
}

void TLEOpActionList::RemoveRow(int AIndex) {
    if (AIndex >= 0 && AIndex < FOrigStrings.size())
        FOrigStrings.removeAt(AIndex);
}

void TLEOpActionList::CleanUpOrigStrings() {
    // Characters from this set become '-' and code points below 0x20 a blank. Tabs are replaced
    // first, so they survive as {TAB} instead of turning into blanks.
    static const QString invalid = u"\"*/:<>?\\|"_s;
    for (QString& line : FOrigStrings) {
        line.replace(u'\t', u"{TAB}"_s);
        for (QChar& c : line) {
            if (c.unicode() < 0x20)
                c = u' ';
            else if (invalid.contains(c))
                c = u'-';
        }
        line = line.trimmed();
    }
}

void TLEOpActionList::UpdatePreview() {
    std::vector<std::unique_ptr<IAmOperation>> ops;
    using PT = TOperationPartType;
    for (const auto& entry : FEdSerInfoList) {
        if (!entry->FChecked || !entry->FFrame)
            continue;
        switch (entry->FFrame->FOpPartType) {
        case PT::optRemoveOcs:
        case PT::optRemoveTextPartWord:
        case PT::optRemoveTextPartType:
        case PT::optRemoveRelCharPos:
            ops.push_back(std::make_unique<TXTStringDeleter>(entry->FFrame.get()));
            break;
        case PT::optChangeLineCount:
            ops.push_back(std::make_unique<TXTLineChanger>(entry->FFrame.get()));
            break;
        default:
            break;
        }
    }
    // Drops the inserted markers of the previous preview, so the source again holds only loaded
    // lines before the result is copied from it.
    FOrigStrings.removeAll(LineInsertedMarker);
    FNewStrings = FOrigStrings;
    for (const auto& op : ops) {
        if (auto* deleter = dynamic_cast<TXTStringDeleter*>(op.get())) {
            // Marker lines are left as they are, so a line deleted by an earlier changer keeps its
            // marker.
            for (QString& line : FNewStrings)
                if (line != LineInsertedMarker && line != LineDeletedMarker)
                    line = deleter->Replace(line, {}, {});
        } else if (auto* changer = dynamic_cast<TXTLineChanger*>(op.get())) {
            // A changer sees the result of all earlier actions and may grow both lists.
            changer->UpdateList(FOrigStrings, FNewStrings);
        }
    }
}

QStringList TLEOpActionList::ResultLines() const {
    QStringList lines;
    // Deleted markers are dropped, while doubled lines appear twice.
    for (const QString& line : FNewStrings)
        if (line != LineDeletedMarker)
            lines.append(line);
    return lines;
}

// Rows past a list's end give an empty text; this matters because RowCount follows the longer
// list.
QString TLEOpActionList::OrigText(int ARow) const {
    if (ARow < 0 || ARow >= FOrigStrings.size())
        return {};
    return IsOrigMarker(ARow) ? OpTr(kInsertedText) : FOrigStrings[ARow];
}

QString TLEOpActionList::NewText(int ARow) const {
    if (ARow < 0 || ARow >= FNewStrings.size())
        return {};
    return IsNewMarker(ARow) ? OpTr(kDeletedText) : FNewStrings[ARow];
}

bool TLEOpActionList::IsOrigMarker(int ARow) const {
    return ARow >= 0 && ARow < FOrigStrings.size() && FOrigStrings[ARow] == LineInsertedMarker;
}

bool TLEOpActionList::IsNewMarker(int ARow) const {
    return ARow >= 0 && ARow < FNewStrings.size() && FNewStrings[ARow] == LineDeletedMarker;
}

} // namespace quillon
