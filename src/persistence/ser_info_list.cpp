/*
 * Turns an action list to and from its XML file. ToBytes writes a root Items element holding Info
 * (always version 2), Edit, Filter, Sort, Columns and one ItemN element per action in list order;
 * Load parses such a file back with the reading helpers in the unnamed namespace. Settings go into
 * FCriteria and actions are appended to FList. Each action's FrameL and FrameR elements carry the
 * record of that side through WriteSerData and ReadFrame, and records from version-1 files pass
 * through UpgradePartType. A damaged file stops the load, keeping what was read so far; an unknown
 * action or record type makes Load empty FList.
 */
#include "persistence/ser_info_list.h"

#include "persistence/persistence_files.h"
#include "persistence/ser_data_xml.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

// Any side other than 0 or 1 gives nullptr.
TSerData* TSerInfo::GetFrame(int ASide) const {
    return ASide == 0 ? FFrameLeft.get() : ASide == 1 ? FFrameRight.get() : nullptr;
}

// A side other than 0 or 1 changes nothing; the record passed in is then freed when ARecord goes
// out of scope.
void TSerInfo::SetFrame(int ASide, std::unique_ptr<TSerData> ARecord) {
    if (ASide == 0)
        FFrameLeft = std::move(ARecord);
    else if (ASide == 1)
        FFrameRight = std::move(ARecord);
}

void TSerFilterInfo::SetFilterType(TFilterType AType) {
    switch (AType) {
    case TFilterType::fitPath:
    case TFilterType::fitPathAndName:
        SetKind(TSortKind::sokCurrentPath);
        break;
    case TFilterType::fitName:
    case TFilterType::fitSortCriterion:
        SetKind(TSortKind::sokCurrentName);
        break;
    case TFilterType::fitNone:
        break;
    }
}

// The returned reference stays valid while the entry is in the list, because the vector holds
// pointers and growing it does not move the TSerInfo itself.
TSerInfo& TSerInfoList::Add(std::unique_ptr<TSerInfo> AInfo) {
    FList.push_back(std::move(AInfo));
    return *FList.back();
}

// An index outside 0..Count()-1 is ignored; a valid one frees that entry and shifts the later ones
// down by one.
void TSerInfoList::Delete(int AIndex) {
    if (AIndex >= 0 && AIndex < Count())
        FList.erase(FList.begin() + AIndex);
}

// Writing

QByteArray TSerInfoList::ToBytes() const {
    TXmlWriter w;
    w.Begin(u"Items");
    w.Begin(u"Info");
    // Always version 2, so a saved file is never read as version 1 and its records are not passed
    // through UpgradePartType.
    w.Element(u"Version", u"2");
    w.End();

    const TDisplayFilter& display = FCriteria.DisplayFilter;
    w.Begin(u"Edit");
    w.Element(u"Files", SerBooleanToText(display.IncludeFiles()));
    w.Element(u"Folders", SerBooleanToText(display.IncludeDirs()));
    w.Element(u"InclSubFolders", SerBooleanToText(display.IncludeSubDirs()));
    w.End();

    // FilterType is not written, so ReadFilter only meets it in a file that has one; IncludeText
    // and ExcludeText are written even when empty.
    const TSerFilterInfo& filter = FCriteria.TextFilter;
    w.Begin(u"Filter");
    w.Element(u"Kind", EnumToName(filter.Kind()));
    w.Element(u"IncludeText", filter.IncludeText());
    w.Element(u"ExcludeText", filter.ExcludeText());
    w.End();

    // Of the sort kinds only Kind is written; ReadSort also accepts MainKind and SubKind, but they
    // are not stored here.
    const TSerSortSettings& sort = FCriteria.Sort;
    w.Begin(u"Sort");
    w.Element(u"Kind", EnumToName(sort.Kind()));
    w.Element(u"Direction", EnumToName(sort.Direction()));
    w.Element(u"SubDirsSeparately", SerBooleanToText(sort.SubDirsSeparately()));
    w.Element(u"NumbersByValue", SerBooleanToText(sort.NumbersByValue()));
    w.Element(u"IgnoreLeadingZeros", SerBooleanToText(sort.IgnoreLeadingZeros()));
    w.End();

    // Each column is wrapped in its own Item element; Load takes an Item as a column only when it
    // has exactly one child.
    w.Begin(u"Columns");
    for (const TColumnInfo& c : FCriteria.Columns.Items()) {
        w.Begin(u"Item");
        WriteColumnInfo(w, c);
        w.End();
    }
    w.End();

    for (int i = 0; i < Count(); ++i) {
        const TSerInfo& info = *FList[i];
        // Names follow list positions (Item0, Item1, ...); Load looks them up in increasing
        // number, which restores the list order.
        w.Begin(QString(u"Item"_s + QString::number(i)));
        w.Element(u"OpType", EnumToName(info.FOpType));
        w.Element(u"Caption", info.FCaption);
        w.Element(u"Checked", SerBooleanToText(info.FChecked));
        // A side without a record gets no frame element, and Load then leaves that side null.
        if (const TSerData* left = info.FrameLeft()) {
            w.Begin(u"FrameL");
            WriteSerData(w, *left);
            w.End();
        }
        if (const TSerData* right = info.FrameRight()) {
            w.Begin(u"FrameR");
            WriteSerData(w, *right);
            w.End();
        }
        w.End();
    }
    w.End();
    return w.Bytes();
}

bool TSerInfoList::Save(const QString& AFileName) const {
    return WriteFileAtomically(AFileName, ToBytes());
}

// Reading

namespace {

// The file version: no Info is 0, Info without Version is 2; only 1 is told apart from 2.
int FileVersion(const TXmlElement& root) {
    const TXmlElement* info = root.Child(u"Info");
    if (!info)
        return 0;
    const TXmlElement* version = info->Child(u"Version");
    if (!version)
        return 2;
    // The text is trimmed first, so " 1 " gives 1; "3", "x" or an empty text all give 2.
    bool ok = false;
    const int v = version->Text().trimmed().toInt(&ok);
    return ok && v == 1 ? 1 : 2;
}

// A present, lenient Boolean; text it cannot read gives the element's default.
void ReadBool(const TXmlElement& parent, QStringView name, bool defaultValue,
              const std::function<void(bool)>& set) {
    // An absent element leaves the value untouched; a present one whose text SerBooleanFromText
    // cannot read sets defaultValue.
    if (const TXmlElement* e = parent.Child(name))
        set(SerBooleanFromText(e->Text()).value_or(defaultValue));
}

// Reads an enumeration from Filter or Sort: empty text counts as absent; an unknown name is a
// read error.
template <typename E>
bool ReadEnum(const TXmlElement& parent, QStringView name, const std::function<void(E)>& set,
              QString& error) {
    const TXmlElement* e = parent.Child(name);
    // Empty text returns true without calling set, so the current value stays.
    if (!e || e->Text().isEmpty())
        return true;
    const auto v = EnumFromName<E>(e->Text());
    if (!v) {
        // The message names the text and the path parent/name, for example Sort/Direction.
        error = PersistenceText(u"Unbekannter Wert \"%s1\" im Element \"%s2\"."_s, e->Text(),
                                parent.Name() + u'/' + name.toString());
        return false;
    }
    set(*v);
    return true;
}

bool ReadFilter(const TXmlElement& filter, TSerFilterInfo& info, QString& error) {
    // Reset comes before reading, so values whose elements this file lacks are whatever Reset
    // gives, not those of an earlier load.
    info.Reset();
    // FilterType is read after Kind, so it decides when both are present: Kind plus FilterType
    // fitName ends as sokCurrentName, while fitNone keeps the Kind that was read.
    if (!ReadEnum<TSortKind>(
            filter, u"Kind", [&](TSortKind k) { info.SetKind(k); }, error) ||
        !ReadEnum<TSerFilterInfo::TFilterType>(
            filter, u"FilterType", [&](TSerFilterInfo::TFilterType t) { info.SetFilterType(t); },
            error))
        return false;
    // A present but empty IncludeText sets an empty text; an absent one keeps the value after
    // Reset.
    if (const TXmlElement* e = filter.Child(u"IncludeText"))
        info.SetIncludeText(e->Text());
    if (const TXmlElement* e = filter.Child(u"ExcludeText"))
        info.SetExcludeText(e->Text());
    return true;
}

bool ReadSort(const TXmlElement& sort, TSerSortSettings& settings, QString& error) {
    // The kinds start from their defaults, so that an older file's MainKind/SubKind are not
    // overridden by a Kind left from an earlier load.
    const TSerSortSettings defaults;
    settings.SetKind(defaults.StoredKind());
    settings.SetMainKind(defaults.MainKind());
    settings.SetSubKind(defaults.SubKind());
    // Reading stops at the first unknown name, with the setters before it already applied; Kind
    // comes after MainKind and SubKind, so a Kind element is applied last.
    if (!ReadEnum<TSortKind>(
            sort, u"MainKind", [&](TSortKind k) { settings.SetMainKind(k); }, error) ||
        !ReadEnum<TSortKind>(
            sort, u"SubKind", [&](TSortKind k) { settings.SetSubKind(k); }, error) ||
        !ReadEnum<TSortKind>(
            sort, u"Kind", [&](TSortKind k) { settings.SetKind(k); }, error) ||
        !ReadEnum<TSortDirection>(
            sort, u"Direction", [&](TSortDirection d) { settings.SetDirection(d); }, error))
        return false;
    // Unlike the kinds, these Booleans are not reset first, so an absent element keeps the value
    // held before the load; unreadable text gives false.
    ReadBool(sort, u"SubDirsSeparately", false, [&](bool b) { settings.SetSubDirsSeparately(b); });
    ReadBool(sort, u"NumbersByValue", false, [&](bool b) { settings.SetNumbersByValue(b); });
    ReadBool(sort, u"IgnoreLeadingZeros", false,
             [&](bool b) { settings.SetIgnoreLeadingZeros(b); });
    return true;
}

// Ok sets the record; Incompatible means the frame names no known part type or record class;
// Damaged leaves the decoding message in error.
enum class TFrameRead { Ok, Incompatible, Damaged };

TFrameRead ReadFrame(const TXmlElement* frame, int version, std::unique_ptr<TSerData>& record,
                     QString& error) {
    // The record is the frame's first child. A frame with no child, a child without OpPartType, an
    // unknown name or optUnKnown all count as Incompatible, not as damage.
    const TXmlElement* node = frame ? frame->FirstChild() : nullptr;
    const TXmlElement* partType = node ? node->Child(u"OpPartType") : nullptr;
    const auto type = partType ? EnumFromName<TOperationPartType>(partType->Text()) : std::nullopt;
    if (!type || *type == TOperationPartType::optUnKnown)
        return TFrameRead::Incompatible;
    TSerDataFromNode read = CreateSerDataFromNode(*node);
    // The error is checked before the null record, so a damaged block is reported even when no
    // record came back.
    if (!read.Error.isEmpty()) {
        error = read.Error;
        return TFrameRead::Damaged;
    }
    if (!read.Record)
        return TFrameRead::Incompatible;
    // Only version-1 files are upgraded; version 0 (no Info) and version 2 keep the record as
    // read.
    record = version == 1 ? UpgradePartType(std::move(read.Record)) : std::move(read.Record);
    return TFrameRead::Ok;
}

} // namespace

TLoadResult TSerInfoList::Load(const QString& AFileName, QString* AErrorMessage) {
    if (AErrorMessage)
        AErrorMessage->clear();
    // Every failure with a detail goes through here and is wrapped with the file name; the missing
    // and empty cases return without it, leaving the message empty.
    auto fail = [&](const QString& detail) {
        if (AErrorMessage)
            *AErrorMessage = ReadErrorMessage(AFileName, detail);
        return TLoadResult::ldrError;
    };

    QByteArray bytes;
    switch (ReadWholeFile(AFileName, bytes)) {
    case TReadFileStatus::rfsOk:
        break;
    case TReadFileStatus::rfsMissing:
    case TReadFileStatus::rfsEmpty:
        return TLoadResult::ldrError;
    case TReadFileStatus::rfsTooLarge:
        return fail(PersistenceText(u"Die Datei ist zu groß."_s));
    case TReadFileStatus::rfsUnreadable:
        return fail(PersistenceText(u"Die Datei kann nicht geöffnet werden."_s));
    case TReadFileStatus::rfsNotAFile:
        return fail(PersistenceText(u"Das ist keine gewöhnliche Datei."_s));
    }
    const TXmlParseResult doc = ParseXml(bytes);
    // doc.Error already carries the parser's line and column.
    if (!doc.Root)
        return fail(doc.Error);
    const TXmlElement& root = *doc.Root;
    if (root.Name() != u"Items"_s)
        return fail(PersistenceText(u"Die Datei enthält keine Aktionsliste."_s));
    const int version = FileVersion(root);

    // Each Edit Boolean falls back to true when its text cannot be read; without an Edit element
    // the display filter keeps its current values.
    if (const TXmlElement* edit = root.Child(u"Edit")) {
        TDisplayFilter& d = FCriteria.DisplayFilter;
        ReadBool(*edit, u"Files", true, [&](bool b) { d.SetIncludeFiles(b); });
        ReadBool(*edit, u"Folders", true, [&](bool b) { d.SetIncludeDirs(b); });
        ReadBool(*edit, u"InclSubFolders", true, [&](bool b) { d.SetIncludeSubDirs(b); });
    }
    QString error;
    // A Filter or Sort failure returns before Columns and the items are touched, but after Edit
    // has been applied.
    if (const TXmlElement* filter = root.Child(u"Filter")) {
        if (!ReadFilter(*filter, FCriteria.TextFilter, error))
            return fail(error);
    }
    if (const TXmlElement* sort = root.Child(u"Sort")) {
        if (!ReadSort(*sort, FCriteria.Sort, error))
            return fail(error);
    }
    // Columns are cleared even when the file has no Columns element, so a successful read always
    // replaces them; an item with zero or several children is skipped.
    FCriteria.Columns.Clear();
    if (const TXmlElement* columns = root.Child(u"Columns")) {
        for (const auto& item : columns->Children()) {
            if (item->ChildCount() != 1)
                continue;
            TColumnInfo info;
            ReadColumnInfo(*item->FirstChild(), info);
            FCriteria.Columns.Append(info);
        }
    }

    // The first child of each name, found once: looking each "ItemN" up among all children would
    // make loading quadratic in the number of elements.
    QHash<QStringView, const TXmlElement*> firstByName;
    // The key views point into names owned by doc, which lives until Load returns, so the hash
    // must not outlive it.
    firstByName.reserve(root.ChildCount());
    for (auto it = root.Children().rbegin(); it != root.Children().rend(); ++it)
        firstByName.insert(QStringView((*it)->Name()), it->get()); // the first one is left
    // Numbers run only up to the root's child count, so an ItemN with N not below that count is
    // never read; a file from ToBytes always has five more children than actions, so each of its
    // items is covered.
    const int n = root.ChildCount();
    for (int i = 0; i < n; ++i) {
        const QString name = u"Item"_s + QString::number(i);
        const TXmlElement* item = firstByName.value(QStringView(name), nullptr);
        // A missing number is skipped, so Item0 and Item2 without Item1 load as two consecutive
        // entries.
        if (!item)
            continue;
        auto info = std::make_unique<TSerInfo>();
        const TXmlElement* opType = item->Child(u"OpType");
        const auto type = opType ? EnumFromName<TOperationType>(opType->Text()) : std::nullopt;
        // An absent OpType, an unknown name or otUnknown make the action incompatible.
        bool compatible = type && *type != TOperationType::otUnknown;
        if (compatible) {
            info->FOpType = *type;
            if (const TXmlElement* caption = item->Child(u"Caption"))
                info->FCaption = caption->Text();
            // Checked falls back to true, the same as a new TSerInfo.
            ReadBool(*item, u"Checked", true, [&](bool b) { info->FChecked = b; });
            // The loop stops at the first incompatible frame; a missing frame element only leaves
            // that side null.
            for (int side = 0; side < 2 && compatible; ++side) {
                const TXmlElement* frame = item->Child(side == 0 ? u"FrameL" : u"FrameR");
                if (!frame)
                    continue;
                std::unique_ptr<TSerData> record;
                switch (ReadFrame(frame, version, record, error)) {
                case TFrameRead::Ok:
                    info->SetFrame(side, std::move(record));
                    break;
                case TFrameRead::Incompatible:
                    compatible = false;
                    break;
                case TFrameRead::Damaged:
                    // The entries appended earlier in this load stay in FList, and this unfinished
                    // one is freed.
                    return fail(error);
                }
            }
        }
        if (!compatible) {
            // Clear drops every entry, including those present before the load, while the criteria
            // read above stay changed.
            Clear();
            return TLoadResult::ldrIncompatible;
        }
        FList.push_back(std::move(info));
    }
    return TLoadResult::ldrOk;
}

} // namespace quillon
