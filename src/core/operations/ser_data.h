#pragma once

#include "core/operations/operation_types.h"
#include "core/text/text_enums.h"
#include "metadata/meta_base.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Parameter records: the values of one half of an action. A record has exactly one owner (the
// action entry, the default store, an editor) and is passed around by reference; copies are
// explicit (Assign, Clone).
//
// Records are written to and read from files property by property, by name, in declaration
// order (base class first). TSerProperty is that reflection: each class lists its published
// properties once, each able to render its value as stored text and to set it from such text.
namespace quillon {

class TSerData;

enum class TSerPropertyKind { spkEnumeration, spkInteger, spkBoolean, spkString, spkSet, spkList };

class TSerProperty {
public:
    TSerProperty(const char* AName, TSerPropertyKind AKind, bool AReadOnly)
        : FName(AName), FKind(AKind), FReadOnly(AReadOnly) {}
    virtual ~TSerProperty() = default;
    TSerProperty(const TSerProperty&) = delete;
    TSerProperty& operator=(const TSerProperty&) = delete;

    QLatin1StringView Name() const { return FName; }
    TSerPropertyKind Kind() const { return FKind; }
    bool IsReadOnly() const { return FReadOnly; }

    // The stored text: enumerations by value name, sets as "[a,b]", Booleans "True"/"False",
    // integers in decimal; a string list as its lines joined by line feeds. Empty for a record
    // of another class.
    virtual QString GetText(const TSerData& ARecord) const = 0;
    // Sets the value from stored text (enumerations case-insensitively, Booleans leniently).
    // Returns false and leaves the record unchanged when the text names no valid value, the
    // property is read-only, or the record is of another class.
    virtual bool SetText(TSerData& ARecord, QStringView AText) const = 0;
    // The lines of a string-list property; nullptr for any other kind.
    virtual QStringList* List(TSerData& ARecord) const;
    const QStringList* List(const TSerData& ARecord) const {
        return List(const_cast<TSerData&>(ARecord));
    }

private:
    QLatin1StringView FName;
    TSerPropertyKind FKind;
    bool FReadOnly;
};

using TSerPropertyList = std::vector<const TSerProperty*>;

// "True" / "False".
QString SerBooleanToText(bool AValue);
// "true"/"false" in any case, or a whole number (0 = False, anything else True); nullopt else.
std::optional<bool> SerBooleanFromText(QStringView AText);

// Base of all records; on its own it is the record of part types without parameters
// (optReplaceName, optReplaceExtension).
class TSerData {
public:
    TSerData() = default;
    virtual ~TSerData() = default;

    static QLatin1StringView StaticClassName() { return QLatin1StringView("TSerData"); }
    static const TSerPropertyList& StaticProperties();
    virtual QLatin1StringView ClassName() const { return StaticClassName(); }
    // Published properties in declaration order, base class first.
    virtual const TSerPropertyList& Properties() const { return StaticProperties(); }
    const TSerProperty* FindProperty(QStringView AName) const;

    // Copies OpPartType and every own field when ASource is of this record's class (or a
    // descendant); otherwise changes nothing.
    virtual void Assign(const TSerData& ASource);
    // A fresh record of the same class with the class defaults.
    virtual std::unique_ptr<TSerData> NewInstance() const;
    std::unique_ptr<TSerData> Clone() const;

    TSpecialDataType SpecialDataType() const;

    TOperationPartType FOpPartType = TOperationPartType::optUnKnown;
    QUILLON_PUBLISHED(OpPartType, FOpPartType)

protected:
    TSerData(const TSerData&) = default;
    TSerData& operator=(const TSerData&) = default;
};

// The handle by which records are passed around; it does not own.
using IAmSerializable = TSerData;

// Gives a record class its name, property list, Assign and NewInstance.
template <class C> class TSerDataOf : public TSerData {
public:
    QLatin1StringView ClassName() const override { return C::StaticClassName(); }
    const TSerPropertyList& Properties() const override { return C::StaticProperties(); }
    void Assign(const TSerData& ASource) override {
        if (const auto* source = dynamic_cast<const C*>(&ASource))
            static_cast<C&>(*this) = *source;
    }
    std::unique_ptr<TSerData> NewInstance() const override { return std::make_unique<C>(); }
};

#define QUILLON_SER_CLASS(C)                                                                       \
    static QLatin1StringView StaticClassName() {                                                   \
        return QLatin1StringView(#C);                                                              \
    }                                                                                              \
    static const TSerPropertyList& StaticProperties();

class TTextData : public TSerDataOf<TTextData> {
public:
    QUILLON_SER_CLASS(TTextData)
    QString FText;
    QUILLON_PUBLISHED(Text, FText)
};

class TTextOcsData : public TSerDataOf<TTextOcsData> {
public:
    QUILLON_SER_CLASS(TTextOcsData)
    QString FText;
    bool FIgnoreCase = true;
    TOccurrenceType FOcrType = TOccurrenceType::octIndexFromStart;
    int FOcrIndex = 1;
    QUILLON_PUBLISHED(Text, FText)
    QUILLON_PUBLISHED(IgnoreCase, FIgnoreCase)
    QUILLON_PUBLISHED(OcrType, FOcrType)
    QUILLON_PUBLISHED(OcrIndex, FOcrIndex)
};

class TTextTypeData : public TSerDataOf<TTextTypeData> {
public:
    QUILLON_SER_CLASS(TTextTypeData)
    TCharType FCharType = TCharType::chtDigit;
    TOccurrenceType FOcrType = TOccurrenceType::octIndexFromStart;
    int FOcrIndex = 1;
    QUILLON_PUBLISHED(CharType, FCharType)
    QUILLON_PUBLISHED(OcrType, FOcrType)
    QUILLON_PUBLISHED(OcrIndex, FOcrIndex)
};

class TTextPartWordData : public TSerDataOf<TTextPartWordData> {
public:
    QUILLON_SER_CLASS(TTextPartWordData)
    QString FSearchWord;
    bool FIgnoreCase = true;
    TOccurrenceType FOcrType = TOccurrenceType::octIndexFromStart;
    int FOcrIndex = 1;
    TRelativePosition FRelativePos = TRelativePosition::repBefore;
    QUILLON_PUBLISHED(SearchWord, FSearchWord)
    QUILLON_PUBLISHED(IgnoreCase, FIgnoreCase)
    QUILLON_PUBLISHED(OcrType, FOcrType)
    QUILLON_PUBLISHED(OcrIndex, FOcrIndex)
    QUILLON_PUBLISHED(RelativePos, FRelativePos)
};

class TTextPartTypeData : public TSerDataOf<TTextPartTypeData> {
public:
    QUILLON_SER_CLASS(TTextPartTypeData)
    TCharType FCharType = TCharType::chtDigit;
    TOccurrenceType FOcrType = TOccurrenceType::octIndexFromStart;
    int FOcrIndex = 1;
    TRelativePosition FRelativePos = TRelativePosition::repBefore;
    QUILLON_PUBLISHED(CharType, FCharType)
    QUILLON_PUBLISHED(OcrType, FOcrType)
    QUILLON_PUBLISHED(OcrIndex, FOcrIndex)
    QUILLON_PUBLISHED(RelativePos, FRelativePos)
};

class TSimplePosData : public TSerDataOf<TSimplePosData> {
public:
    QUILLON_SER_CLASS(TSimplePosData)
    int FPos = 1;
    TOccurrenceType FOcrType = TOccurrenceType::octIndexFromStart;
    QUILLON_PUBLISHED(Pos, FPos)
    QUILLON_PUBLISHED(PosType, FOcrType)
};

class TShiftData : public TSerDataOf<TShiftData> {
public:
    QUILLON_SER_CLASS(TShiftData)
    int FValue = 1;
    TMoveToOperation FMoveToType = TMoveToOperation::mtoMoveToLeft;
    QUILLON_PUBLISHED(Value, FValue)
    QUILLON_PUBLISHED(MoveToType, FMoveToType)
};

class TSequenceData : public TSerDataOf<TSequenceData> {
public:
    QUILLON_SER_CLASS(TSequenceData)
    int FIncrement = 1;
    TSequenceRestartFlags FRestartFlags;
    QString FStartValue = QStringLiteral("001");
    QString FPrefix;
    QString FSuffix;
    TSequenceType FSequenceType = TSequenceType::sqtOrdered;
    QUILLON_PUBLISHED(Increment, FIncrement)
    QUILLON_PUBLISHED(RestartFlags, FRestartFlags)
    QUILLON_PUBLISHED(StartValue, FStartValue)
    QUILLON_PUBLISHED(Prefix, FPrefix)
    QUILLON_PUBLISHED(Suffix, FSuffix)
    QUILLON_PUBLISHED(SequenceType, FSequenceType)
};

class TRelCharPosData : public TSerDataOf<TRelCharPosData> {
public:
    QUILLON_SER_CLASS(TRelCharPosData)
    int FStartPos = 1;
    TOccurrenceType FStartOcrType = TOccurrenceType::octIndexFromStart;
    int FEndPos = 1;
    TOccurrenceType FEndOcrType = TOccurrenceType::octIndexFromStart;
    TRelativePosition FRelativePos = TRelativePosition::repUntil;
    QUILLON_PUBLISHED(StartPos, FStartPos)
    QUILLON_PUBLISHED(StartPosType, FStartOcrType)
    QUILLON_PUBLISHED(EndPos, FEndPos)
    QUILLON_PUBLISHED(EndPosType, FEndOcrType)
    QUILLON_PUBLISHED(RelativePos, FRelativePos)
};

class TNameExtData : public TSerDataOf<TNameExtData> {
public:
    QUILLON_SER_CLASS(TNameExtData)
    bool FNameChecked = true;
    bool FExtChecked = false;
    QUILLON_PUBLISHED(NameChecked, FNameChecked)
    QUILLON_PUBLISHED(ExtChecked, FExtChecked)
};

class TNotationData : public TSerDataOf<TNotationData> {
public:
    QUILLON_SER_CLASS(TNotationData)
    TCaseType FCaseType = TCaseType::catUpperCase;
    TNotationOperation FOperation = TNotationOperation::nooUpAfterSpaces;
    QUILLON_PUBLISHED(CaseType, FCaseType)
    QUILLON_PUBLISHED(Operation, FOperation)
};

class TMetaData : public TSerDataOf<TMetaData> {
public:
    QUILLON_SER_CLASS(TMetaData)
    TMetaDataType FDataType = TMetaDataType::mdtExifDate;
    QString FData;
    QString FPrefix;
    QUILLON_PUBLISHED(DataType, FDataType)
    QUILLON_PUBLISHED(Data, FData)
    QUILLON_PUBLISHED(Prefix, FPrefix)
};

class TListData : public TSerDataOf<TListData> {
public:
    QUILLON_SER_CLASS(TListData)
    QString FFileName;
    QString FPrefix;
    QString FSuffix;
    bool FTrim = true;
    QUILLON_PUBLISHED(FileName, FFileName)
    QUILLON_PUBLISHED(Prefix, FPrefix)
    QUILLON_PUBLISHED(Suffix, FSuffix)
    QUILLON_PUBLISHED(Trim, FTrim)
};

class TTrimData : public TSerDataOf<TTrimData> {
public:
    QUILLON_SER_CLASS(TTrimData)
    TTrimType FTrimType = TTrimType::trtBoth;
    bool FNameChecked = true;
    bool FExtChecked = true;
    QUILLON_PUBLISHED(TrimType, FTrimType)
    QUILLON_PUBLISHED(NameChecked, FNameChecked)
    QUILLON_PUBLISHED(ExtChecked, FExtChecked)
};

class TPropertyData : public TSerDataOf<TPropertyData> {
public:
    QUILLON_SER_CLASS(TPropertyData)
    TPropertyType FDataType = TPropertyType::prtCreationDate;
    QString FData;
    QString FPrefix;
    QUILLON_PUBLISHED(DataType, FDataType)
    QUILLON_PUBLISHED(Data, FData)
    QUILLON_PUBLISHED(Prefix, FPrefix)
};

class TOtherData : public TSerDataOf<TOtherData> {
public:
    QUILLON_SER_CLASS(TOtherData)
    TOtherDataType FDataType = TOtherDataType::odtNameList;
    QString FData;
    QString FPrefix;
    QString FSuffix;
    QUILLON_PUBLISHED(DataType, FDataType)
    QUILLON_PUBLISHED(Data, FData)
    QUILLON_PUBLISHED(Prefix, FPrefix)
    QUILLON_PUBLISHED(Suffix, FSuffix)
};

class TLineChangeData : public TSerDataOf<TLineChangeData> {
public:
    QUILLON_SER_CLASS(TLineChangeData)
    TLineChangeType FLineChange = TLineChangeType::lctRemoveEmpty;
    int FStep = 1;
    QUILLON_PUBLISHED(LineChange, FLineChange)
    QUILLON_PUBLISHED(Step, FStep)
};

class TStringListData : public TSerDataOf<TStringListData> {
public:
    QUILLON_SER_CLASS(TStringListData)
    QStringList FList;
    QUILLON_PUBLISHED(List, FList)
};

class TMoveCopyData : public TSerDataOf<TMoveCopyData> {
public:
    QUILLON_SER_CLASS(TMoveCopyData)
    QStringList FList;
    QString FFileName;
    QUILLON_PUBLISHED(List, FList)
    QUILLON_PUBLISHED(Path, FFileName)
};

#undef QUILLON_SER_CLASS

// A holder recovers the class of a record with a checked cast: nullptr when it is another one.
template <class C> C* SerDataAs(TSerData* ARecord) {
    return dynamic_cast<C*>(ARecord);
}
template <class C> const C* SerDataAs(const TSerData* ARecord) {
    return dynamic_cast<const C*>(ARecord);
}

// The record class of a part type ("TTextOcsData", ...); empty for optUnKnown.
QLatin1StringView SerDataClassName(TOperationPartType APartType);
// A fresh record of the part type's class with its class defaults; nullptr for optUnKnown. The
// caller sets OpPartType.
std::unique_ptr<TSerData> CreateSerData(TOperationPartType APartType);
// A fresh record of a class named exactly AClassName; nullptr for any other name.
std::unique_ptr<TSerData> CreateSerDataByClassName(QStringView AClassName);
// The names of all twenty record classes.
const QStringList& SerDataClassNames();

// The contract of a parameter editor frame (the windows implement it).
class IAmOpFrame {
public:
    virtual ~IAmOpFrame() = default;
    // Shows a record's values; a record of another class is ignored.
    virtual void Load(const TSerData& ARecord) = 0;
    // Writes the values into a record of the frame's class and sets its OpPartType.
    virtual void Save(TSerData& ARecord) = 0;
    virtual void Reset() = 0;
    virtual TOperationPartType GetOpPartType() const = 0;
    virtual std::function<void(IAmOpFrame&)> GetOnChange() const = 0;
    virtual void SetOnChange(std::function<void(IAmOpFrame&)> AOnChange) = 0;
};

} // namespace quillon
