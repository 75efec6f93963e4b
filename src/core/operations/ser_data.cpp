/*
 * Maps each action part type to a record class, creates records by part type or by stored class
 * name, and reads and writes their fields as named text properties. Each record class has a static
 * property list: the base class's OpPartType and read-only SpecialDataType, followed by that
 * class's own fields. Each field property converts one member between its C++ value and text
 * according to the member's type. Clone builds a blank record of the same class through
 * NewInstance and then copies it with Assign. Every property object lives in one shared store, so
 * the lists can keep plain pointers to them.
 */
#include "core/operations/ser_data.h"

#include <QHash>

#include <mutex>

#include <type_traits>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

// The base answer is null: the property has no string list that can be edited in place.
// TFieldProperty overrides this for QStringList members.
QStringList* TSerProperty::List(TSerData&) const {
    return nullptr;
}

// Writes a capitalised word; SerBooleanFromText reads it back in any case.
QString SerBooleanToText(bool AValue) {
    return AValue ? u"True"_s : u"False"_s;
}

// Accepts "true" or "false" in any letter case, or any whole number, where nonzero means true. For
// example, "TRUE" gives true, "0" gives false and "-3" gives true. Empty or other text gives
// nullopt, so the caller can keep its old value.
std::optional<bool> SerBooleanFromText(QStringView AText) {
    if (AText.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (AText.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong n = AText.toLongLong(&ok);
    if (ok)
        return n != 0;
    return std::nullopt;
}

namespace {

// Detects a TEnumSet<E> and exposes E, so that KindOf and FromText can treat set members apart
// from plain enums.
template <class T> struct IsEnumSet : std::false_type {};
template <class E> struct IsEnumSet<TEnumSet<E>> : std::true_type { using Element = E; };

// Chooses the property kind from the member's C++ type at compile time. Any type other than these
// six makes the static_assert fail wherever a Field is declared with it.
template <class T> constexpr TSerPropertyKind KindOf() {
    if constexpr (std::is_same_v<T, QString>)
        return TSerPropertyKind::spkString;
    else if constexpr (std::is_same_v<T, QStringList>)
        return TSerPropertyKind::spkList;
    else if constexpr (std::is_same_v<T, bool>)
        return TSerPropertyKind::spkBoolean;
    else if constexpr (std::is_same_v<T, int>)
        return TSerPropertyKind::spkInteger;
    else if constexpr (std::is_enum_v<T>)
        return TSerPropertyKind::spkEnumeration;
    else {
        static_assert(IsEnumSet<T>::value, "unsupported property type");
        return TSerPropertyKind::spkSet;
    }
}

// String lists are joined with '\n', enums are written by name and sets by their set name, which
// keeps the text forms symmetric with FromText.
template <class T> QString ToText(const T& v) {
    if constexpr (std::is_same_v<T, QString>)
        return v;
    else if constexpr (std::is_same_v<T, QStringList>)
        return v.join(u'\n');
    else if constexpr (std::is_same_v<T, bool>)
        return SerBooleanToText(v);
    else if constexpr (std::is_same_v<T, int>)
        return QString::number(v);
    else if constexpr (std::is_enum_v<T>)
        return EnumToName(v);
    else
        return EnumSetToName(v);
}

// On failure it returns false and leaves v unchanged. Strings and lists always succeed.
template <class T> bool FromText(QStringView text, T& v) {
    if constexpr (std::is_same_v<T, QString>) {
        v = text.toString();
        return true;
    } else if constexpr (std::is_same_v<T, QStringList>) {
        QStringList lines;
        // Empty text gives an empty list rather than one empty line. Splitting "" would otherwise
        // give {""}.
        if (!text.isEmpty()) {
            QString t = text.toString();
            // CRLF is replaced first; if lone CRs were replaced first, "a\r\nb" would split into
            // {"a", "", "b"} instead of {"a", "b"}.
            t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
            lines = t.split(u'\n');
        }
        v = lines;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        const auto b = SerBooleanFromText(text);
        if (b)
            v = *b;
        return b.has_value();
    } else if constexpr (std::is_same_v<T, int>) {
        bool ok = false;
        // Surrounding whitespace is trimmed, so " 12 " parses as 12.
        const int n = text.trimmed().toInt(&ok);
        if (ok)
            v = n;
        return ok;
    } else if constexpr (std::is_enum_v<T>) {
        const auto e = EnumFromName<T>(text);
        if (e)
            v = *e;
        return e.has_value();
    } else {
        const auto s = EnumSetFromName<typename IsEnumSet<T>::Element>(text);
        if (s)
            v = *s;
        return s.has_value();
    }
}

// Binds one member pointer of record class C. The dynamic_cast rejects a record of another class:
// GetText then gives empty text, SetText gives false and List gives null.
template <class C, class T> class TFieldProperty final : public TSerProperty {
public:
    TFieldProperty(const char* AName, T C::*AField)
        : TSerProperty(AName, KindOf<T>(), false), FField(AField) {}
    QString GetText(const TSerData& ARecord) const override {
        const auto* r = dynamic_cast<const C*>(&ARecord);
        return r ? ToText(r->*FField) : QString();
    }
    bool SetText(TSerData& ARecord, QStringView AText) const override {
        auto* r = dynamic_cast<C*>(&ARecord);
        return r && FromText(AText, r->*FField);
    }
    // For list members it returns a pointer into the record itself, which stays valid only as long
    // as that record lives.
    QStringList* List(TSerData& ARecord) const override {
        if constexpr (std::is_same_v<T, QStringList>) {
            auto* r = dynamic_cast<C*>(&ARecord);
            return r ? &(r->*FField) : nullptr;
        } else {
            return nullptr;
        }
    }

private:
    T C::*FField;
};

// The value is computed from OpPartType and is never stored, so SetText always fails and a file
// cannot override it.
class TSpecialDataTypeProperty final : public TSerProperty {
public:
    TSpecialDataTypeProperty()
        : TSerProperty("SpecialDataType", TSerPropertyKind::spkEnumeration, true) {}
    QString GetText(const TSerData& ARecord) const override {
        return EnumToName(ARecord.SpecialDataType());
    }
    bool SetText(TSerData&, QStringView) const override { return false; }
};

// Owns every property object; the class lists refer to them for the whole run.
const TSerProperty* Keep(std::unique_ptr<TSerProperty> property) {
    // The lock guards the shared vector when several classes' static lists are first built at the
    // same time. The vector holds unique_ptrs, so the returned pointers stay valid when it grows.
    static std::mutex lock;
    static std::vector<std::unique_ptr<TSerProperty>> all;
    const std::lock_guard guard(lock);
    all.push_back(std::move(property));
    return all.back().get();
}

template <class C, class T> const TSerProperty* Field(const char* name, T C::*field) {
    return Keep(std::make_unique<TFieldProperty<C, T>>(name, field));
}

// Base properties come first, then the class's own. For example, TTextData lists OpPartType,
// SpecialDataType and Text, in that order.
TSerPropertyList Extend(const TSerPropertyList& base,
                        std::initializer_list<const TSerProperty*> own) {
    TSerPropertyList all = base;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

} // namespace

// TSerData

const TSerPropertyList& TSerData::StaticProperties() {
    // Built once on first call and shared by every class list that extends it.
    static const TSerPropertyList list{Field("OpPartType", &TSerData::FOpPartType),
                                       Keep(std::make_unique<TSpecialDataTypeProperty>())};
    return list;
}

// Linear search with an exact, case-sensitive name; the first match in Properties() wins. An
// unknown name gives null.
const TSerProperty* TSerData::FindProperty(QStringView AName) const {
    for (const TSerProperty* p : Properties())
        if (AName == p->Name())
            return p;
    return nullptr;
}

// Copies only the part type at this level.
void TSerData::Assign(const TSerData& ASource) {
    FOpPartType = ASource.FOpPartType;
}

std::unique_ptr<TSerData> TSerData::NewInstance() const {
    return std::make_unique<TSerData>();
}

// NewInstance decides the class of the copy and Assign fills it; both are needed for the copy to
// carry the source's field values.
std::unique_ptr<TSerData> TSerData::Clone() const {
    auto copy = NewInstance();
    copy->Assign(*this);
    return copy;
}

// Not stored: it follows the part type, so changing FOpPartType changes it too.
TSpecialDataType TSerData::SpecialDataType() const {
    return GetPartTypeKinds(FOpPartType).SpecialDataType;
}

// Defines C::StaticProperties as the base list extended by the given fields. Self lets P name
// members of C without repeating the class name.
#define QUILLON_PROPS(C, ...)                                                                      \
    const TSerPropertyList& C::StaticProperties() {                                                \
        using Self = C;                                                                            \
        static const TSerPropertyList list = Extend(TSerData::StaticProperties(), {__VA_ARGS__});  \
        return list;                                                                               \
    }
// The stored name is the first argument and can differ from the member. For example, PosType reads
// FOcrType, StartPosType reads FStartOcrType and Path reads FFileName, and files keep the stored
// names.
#define P(Name, Field_) Field(#Name, &Self::Field_)

QUILLON_PROPS(TTextData, P(Text, FText))
QUILLON_PROPS(TTextOcsData, P(Text, FText), P(IgnoreCase, FIgnoreCase), P(OcrType, FOcrType),
              P(OcrIndex, FOcrIndex))
QUILLON_PROPS(TTextTypeData, P(CharType, FCharType), P(OcrType, FOcrType), P(OcrIndex, FOcrIndex))
QUILLON_PROPS(TTextPartWordData, P(SearchWord, FSearchWord), P(IgnoreCase, FIgnoreCase),
              P(OcrType, FOcrType), P(OcrIndex, FOcrIndex), P(RelativePos, FRelativePos))
QUILLON_PROPS(TTextPartTypeData, P(CharType, FCharType), P(OcrType, FOcrType),
              P(OcrIndex, FOcrIndex), P(RelativePos, FRelativePos))
QUILLON_PROPS(TSimplePosData, P(Pos, FPos), P(PosType, FOcrType))
QUILLON_PROPS(TShiftData, P(Value, FValue), P(MoveToType, FMoveToType))
QUILLON_PROPS(TSequenceData, P(Increment, FIncrement), P(RestartFlags, FRestartFlags),
              P(StartValue, FStartValue), P(Prefix, FPrefix), P(Suffix, FSuffix),
              P(SequenceType, FSequenceType))
QUILLON_PROPS(TRelCharPosData, P(StartPos, FStartPos), P(StartPosType, FStartOcrType),
              P(EndPos, FEndPos), P(EndPosType, FEndOcrType), P(RelativePos, FRelativePos))
QUILLON_PROPS(TNameExtData, P(NameChecked, FNameChecked), P(ExtChecked, FExtChecked))
QUILLON_PROPS(TNotationData, P(CaseType, FCaseType), P(Operation, FOperation))
QUILLON_PROPS(TMetaData, P(DataType, FDataType), P(Data, FData), P(Prefix, FPrefix))
QUILLON_PROPS(TListData, P(FileName, FFileName), P(Prefix, FPrefix), P(Suffix, FSuffix),
              P(Trim, FTrim))
QUILLON_PROPS(TTrimData, P(TrimType, FTrimType), P(NameChecked, FNameChecked),
              P(ExtChecked, FExtChecked))
QUILLON_PROPS(TPropertyData, P(DataType, FDataType), P(Data, FData), P(Prefix, FPrefix))
QUILLON_PROPS(TOtherData, P(DataType, FDataType), P(Data, FData), P(Prefix, FPrefix),
              P(Suffix, FSuffix))
QUILLON_PROPS(TLineChangeData, P(LineChange, FLineChange), P(Step, FStep))
QUILLON_PROPS(TStringListData, P(List, FList))
QUILLON_PROPS(TMoveCopyData, P(List, FList), P(Path, FFileName))

#undef P
#undef QUILLON_PROPS

// The record class table

namespace {

using PT = TOperationPartType;

// Factory used by the class table; each entry creates a default-constructed record of its class.
template <class C> std::unique_ptr<TSerData> Make() {
    return std::make_unique<C>();
}
using Factory = std::unique_ptr<TSerData> (*)();

struct ClassEntry {
    QLatin1StringView Name;
    Factory Create;
};

template <class C> ClassEntry Entry() {
    return {C::StaticClassName(), &Make<C>};
}

// Lists each record class once. Its order is the order of SerDataClassNames and the search order
// of CreateSerDataByClassName.
const std::vector<ClassEntry>& ClassTable() {
    static const std::vector<ClassEntry> table{
        Entry<TSerData>(),        Entry<TTextData>(),         Entry<TTextOcsData>(),
        Entry<TTextTypeData>(),   Entry<TTextPartWordData>(), Entry<TTextPartTypeData>(),
        Entry<TSimplePosData>(),  Entry<TShiftData>(),        Entry<TSequenceData>(),
        Entry<TRelCharPosData>(), Entry<TNameExtData>(),      Entry<TNotationData>(),
        Entry<TMetaData>(),       Entry<TListData>(),         Entry<TTrimData>(),
        Entry<TPropertyData>(),   Entry<TOtherData>(),        Entry<TLineChangeData>(),
        Entry<TStringListData>(), Entry<TMoveCopyData>()};
    return table;
}

// Several part types share one record class. For example, optInsertOnPos and optMoveToPos both get
// TSimplePosData, and each Replace, Insert or Remove variant of a text part word gets
// TTextPartWordData. The switch has no default, so a new enumerator left out here can be reported
// by compiler warnings instead of silently getting no class.
ClassEntry EntryOf(PT t) {
    switch (t) {
    case PT::optReplaceOcs:
    case PT::optInsertOnBeforeText:
    case PT::optInsertOnAfterText:
    case PT::optMoveText:
    case PT::optRemoveOcs:
        return Entry<TTextOcsData>();
    case PT::optReplaceType:
    case PT::optRemoveType:
        return Entry<TTextTypeData>();
    case PT::optReplaceTextPartWord:
    case PT::optReplaceWithTextPartWord:
    case PT::optInsertOnBeforeOrAfterText:
    case PT::optInsertOnBeforeOrAfterChars:
    case PT::optInsertTextPartWord:
    case PT::optMoveTextPartWord:
    case PT::optMoveToBeforeOrAfterText:
    case PT::optRemoveTextPartWord:
        return Entry<TTextPartWordData>();
    case PT::optReplaceTextPartType:
    case PT::optReplaceWithTextPartType:
    case PT::optInsertOnBeforeOrAfterType:
    case PT::optInsertTextPartType:
    case PT::optMoveTextPartType:
    case PT::optMoveToBeforeOrAfterType:
    case PT::optRemoveTextPartType:
        return Entry<TTextPartTypeData>();
    case PT::optReplaceRelCharPos:
    case PT::optReplaceWithRelCharPos:
    case PT::optInsertRelCharPos:
    case PT::optMoveRelCharPos:
    case PT::optRemoveRelCharPos:
        return Entry<TRelCharPosData>();
    case PT::optReplaceNameOrExt:
    case PT::optRemoveNameExt:
    case PT::optChangeNotationOfNameExt:
        return Entry<TNameExtData>();
    // These part types have no settings beyond the part type itself, so the bare base record is
    // enough.
    case PT::optReplaceName:
    case PT::optReplaceExtension:
        return Entry<TSerData>();
    case PT::optReplaceWithText:
    case PT::optInsertText:
    case PT::optRemoveDuplicateChars:
        return Entry<TTextData>();
    case PT::optReplaceWithSequence:
    case PT::optReplaceWithSequenceOrdered:
    case PT::optReplaceWithSequenceRandom:
    case PT::optInsertSequence:
    case PT::optInsertSequenceOrdered:
    case PT::optInsertSequenceRandom:
        return Entry<TSequenceData>();
    case PT::optReplaceWithList:
    case PT::optInsertFromList:
    case PT::optChangeNotationToList:
        return Entry<TListData>();
    case PT::optReplaceWithMetaData:
    case PT::optReplaceWithMetaDataExifDate:
    case PT::optReplaceWithMetaDataExif:
    case PT::optReplaceWithMetaDataImage:
    case PT::optReplaceWithMetaDataAudio:
    case PT::optReplaceWithMetaDataIptc:
    case PT::optInsertMetaData:
    case PT::optInsertMetaDataExifDate:
    case PT::optInsertMetaDataExif:
    case PT::optInsertMetaDataImage:
    case PT::optInsertMetaDataAudio:
    case PT::optInsertMetaDataIptc:
        return Entry<TMetaData>();
    case PT::optReplaceWithProperty:
    case PT::optReplaceWithPropertyCreationDate:
    case PT::optReplaceWithPropertyLastChangeDate:
    case PT::optReplaceWithPropertyParentFolder:
    case PT::optReplaceWithPropertyFileSize:
    case PT::optInsertProperty:
    case PT::optInsertPropertyCreationDate:
    case PT::optInsertPropertyLastChangeDate:
    case PT::optInsertPropertyParentFolder:
    case PT::optInsertPropertyFileSize:
        return Entry<TPropertyData>();
    case PT::optReplaceWithOtherData:
    case PT::optReplaceWithOtherDataNameList:
    case PT::optReplaceWithOtherDataTodaysDate:
    case PT::optReplaceWithOtherDataRandomChars:
    case PT::optInsertOtherData:
    case PT::optInsertOtherDataNameList:
    case PT::optInsertOtherDataTodaysDate:
    case PT::optInsertOtherDataRandomChars:
        return Entry<TOtherData>();
    case PT::optInsertOnPos:
    case PT::optMoveToPos:
        return Entry<TSimplePosData>();
    case PT::optMoveToLeftOrRight:
        return Entry<TShiftData>();
    case PT::optRemoveMultipleTerms:
    case PT::optMultiReplace:
        return Entry<TStringListData>();
    case PT::optRemoveSpaces:
        return Entry<TTrimData>();
    case PT::optChangeNotationToCriteria:
        return Entry<TNotationData>();
    case PT::optChangeLineCount:
        return Entry<TLineChangeData>();
    case PT::optMoveData:
        return Entry<TMoveCopyData>();
    case PT::optUnKnown:
        break;
    }
    // optUnKnown and any value outside the enum end here, with an empty name and no factory.
    return {QLatin1StringView(), nullptr};
}

} // namespace

QLatin1StringView SerDataClassName(TOperationPartType APartType) {
    return EntryOf(APartType).Name;
}

// Gives null when the part type has no record class.
std::unique_ptr<TSerData> CreateSerData(TOperationPartType APartType) {
    const ClassEntry e = EntryOf(APartType);
    return e.Create ? e.Create() : nullptr;
}

// Compares the name exactly and case-sensitively against the table; an unknown name gives null.
std::unique_ptr<TSerData> CreateSerDataByClassName(QStringView AClassName) {
    for (const ClassEntry& e : ClassTable())
        if (AClassName == e.Name)
            return e.Create();
    return nullptr;
}

const QStringList& SerDataClassNames() {
    // Built once from the class table in the same order.
    static const QStringList names = [] {
        QStringList n;
        for (const ClassEntry& e : ClassTable())
            n << QString(e.Name);
        return n;
    }();
    return names;
}

} // namespace quillon
