/*
 * Holds the static tables behind operations: the special kind of data a part type carries, the
 * text types an operation shows, the question and category texts of each text type, the part-type
 * captions, and the nested menus from which a part type is picked. Each table is built once in a
 * function-local static on first use and only read after that. GetOperationTextTypes maps an
 * operation to its two text types, OperationTexts and GetOpTypeMenu answer per text type, and
 * PartTypeCaption answers per part type. RegisterOperationTypeTexts hands every German text of
 * these tables to the language manager.
 */
#include "core/operations/operation_types.h"

#include "translation/language_manager.h"

#include <QHash>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using P = TOperationPartType;

// The Replace-with and Insert variants of each special value map to the same kinds. Any part type
// not listed, including plain text and range types, returns a default-constructed TPartTypeKinds.
TPartTypeKinds GetPartTypeKinds(TOperationPartType APartType) {
    TPartTypeKinds k;
    // Each helper sets the category and the one sub-kind field that belongs to it, while the other
    // sub-kind fields keep their defaults.
    auto seq = [&](TSequenceType t) {
        k.SpecialDataType = TSpecialDataType::sdtSequence;
        k.SequenceType = t;
    };
    auto meta = [&](TMetaDataType t) {
        k.SpecialDataType = TSpecialDataType::sdtMetaData;
        k.MetaDataType = t;
    };
    auto prop = [&](TPropertyType t) {
        k.SpecialDataType = TSpecialDataType::sdtProperty;
        k.PropertyType = t;
    };
    auto other = [&](TOtherDataType t) {
        k.SpecialDataType = TSpecialDataType::sdtOtherData;
        k.OtherDataType = t;
    };
    switch (APartType) {
    case P::optReplaceWithSequenceOrdered:
    case P::optInsertSequenceOrdered:
        seq(TSequenceType::sqtOrdered);
        break;
    case P::optReplaceWithSequenceRandom:
    case P::optInsertSequenceRandom:
        seq(TSequenceType::sqtRandom);
        break;
    case P::optReplaceWithMetaDataExifDate:
    case P::optInsertMetaDataExifDate:
        meta(TMetaDataType::mdtExifDate);
        break;
    case P::optReplaceWithMetaDataExif:
    case P::optInsertMetaDataExif:
        meta(TMetaDataType::mdtExif);
        break;
    case P::optReplaceWithMetaDataImage:
    case P::optInsertMetaDataImage:
        meta(TMetaDataType::mdtImage);
        break;
    case P::optReplaceWithMetaDataAudio:
    case P::optInsertMetaDataAudio:
        meta(TMetaDataType::mdtAudio);
        break;
    case P::optReplaceWithMetaDataIptc:
    case P::optInsertMetaDataIptc:
        meta(TMetaDataType::mdtIptc);
        break;
    case P::optReplaceWithPropertyCreationDate:
    case P::optInsertPropertyCreationDate:
        prop(TPropertyType::prtCreationDate);
        break;
    case P::optReplaceWithPropertyLastChangeDate:
    case P::optInsertPropertyLastChangeDate:
        prop(TPropertyType::prtLastChangeDate);
        break;
    case P::optReplaceWithPropertyParentFolder:
    case P::optInsertPropertyParentFolder:
        prop(TPropertyType::prtParentFolder);
        break;
    case P::optReplaceWithPropertyFileSize:
    case P::optInsertPropertyFileSize:
        prop(TPropertyType::prtFileSize);
        break;
    case P::optReplaceWithOtherDataNameList:
    case P::optInsertOtherDataNameList:
        other(TOtherDataType::odtNameList);
        break;
    case P::optReplaceWithOtherDataTodaysDate:
    case P::optInsertOtherDataTodaysDate:
        other(TOtherDataType::odtTodaysDate);
        break;
    case P::optReplaceWithOtherDataRandomChars:
    case P::optInsertOtherDataRandomChars:
        other(TOtherDataType::odtRandomChars);
        break;
    // A list has no sub-kind, so only the category is set.
    case P::optChangeNotationToList:
        k.SpecialDataType = TSpecialDataType::sdtList;
        break;
    default:
        break;
    }
    return k;
}

// True only for the thirteen listed types. None of them gets a caption in CaptionDict or an item
// in any menu built here.
bool IsLegacyPartType(TOperationPartType APartType) {
    switch (APartType) {
    case P::optReplaceNameOrExt:
    case P::optInsertOnBeforeText:
    case P::optInsertOnAfterText:
    case P::optReplaceWithList:
    case P::optInsertFromList:
    case P::optReplaceWithSequence:
    case P::optReplaceWithMetaData:
    case P::optReplaceWithProperty:
    case P::optReplaceWithOtherData:
    case P::optInsertSequence:
    case P::optInsertMetaData:
    case P::optInsertProperty:
    case P::optInsertOtherData:
        return true;
    default:
        return false;
    }
}

// The first value is the text type of the operation's first half and the second that of its second
// half. Operations with a single half get ottUnknown as the second value, and otUnknown gives
// ottUnknown twice.
std::pair<TOperationTextType, TOperationTextType> GetOperationTextTypes(TOperationType AOpType) {
    using T = TOperationTextType;
    switch (AOpType) {
    case TOperationType::otReplace:
        return {T::ottReplace, T::ottReplaceWith};
    case TOperationType::otInsert:
        return {T::ottInsertOn, T::ottInsert};
    case TOperationType::otMove:
        return {T::ottMove, T::ottMoveTo};
    case TOperationType::otRemove:
        return {T::ottRemove, T::ottUnknown};
    case TOperationType::otNotation:
        return {T::ottChangeNotationOf, T::ottChangeNotationTo};
    case TOperationType::otMultiReplace:
        return {T::ottMultiReplace, T::ottUnknown};
    case TOperationType::otMoveData:
        return {T::ottMoveData, T::ottUnknown};
    case TOperationType::otUnknown:
        break;
    }
    return {T::ottUnknown, T::ottUnknown};
}

// FDict has one slot per text type, indexed by the type's integer value. The types set below get a
// question and a cbCat text; any other type keeps a default-constructed entry.
TOperationTexts::TOperationTexts() : FDict(EnumCount<TOperationTextType>()) {
    using T = TOperationTextType;
    auto set = [this](T t, QString caption, QString cbCat) {
        FDict[static_cast<int>(t)] = {std::move(caption), std::move(cbCat)};
    };
    set(T::ottReplace, u"Was soll ersetzt werden?"_s, u"Ersetze"_s);
    set(T::ottReplaceWith, u"Womit soll ersetzt werden?"_s, u"Ersetze durch"_s);
    set(T::ottInsertOn, u"Wo soll eingefügt werden?"_s, u"Füge ein"_s);
    set(T::ottInsert, u"Was soll eingefügt werden?"_s, u"Füge ein"_s);
    set(T::ottMove, u"Was soll verschoben werden?"_s, u"Verschiebe"_s);
    set(T::ottMoveTo, u"Wohin soll verschoben werden?"_s, u"Verschiebe"_s);
    set(T::ottRemove, u"Was soll entfernt werden?"_s, u"Entferne"_s);
    set(T::ottChangeNotationOf, u"Was soll geändert werden?"_s, QString());
    set(T::ottChangeNotationTo, u"Wie soll geschrieben werden?"_s, u"Schreibweise"_s);
    set(T::ottMultiReplace, u"Mehrfach-Ersetzen"_s, QString());
    set(T::ottMoveData, u"Dateien verschieben"_s, QString());
}

// Out-of-range values fall back to entry 0 instead of reading past the end; this includes negative
// ones, which wrap when cast to size_t.
const TOperationTextInfo& TOperationTexts::Get(TOperationTextType AType) const {
    const auto i = static_cast<std::size_t>(AType);
    return i < FDict.size() ? FDict[i] : FDict[0];
}

// Built once on the first call and shared afterwards.
const TOperationTexts& OperationTexts() {
    static const TOperationTexts texts;
    return texts;
}

namespace {

// Several part types share one caption. Types never added, such as those IsLegacyPartType accepts,
// are absent, so contains() is false and value() returns an empty QString. optUnKnown and
// optChangeNotationOfNameExt are present with an empty caption, so HasPartTypeCaption is true for
// them while PartTypeCaption is still empty.
const QHash<TOperationPartType, QString>& CaptionDict() {
    static const QHash<TOperationPartType, QString> dict = [] {
        QHash<TOperationPartType, QString> d;
        auto add = [&d](std::initializer_list<P> types, const QString& caption) {
            for (P t : types)
                d.insert(t, caption);
        };
        add({P::optReplaceOcs, P::optReplaceWithText, P::optInsertText, P::optMoveText,
             P::optRemoveOcs},
            u"einen Text"_s);
        add({P::optReplaceType, P::optRemoveType}, u"einen Zeichentyp"_s);
        add({P::optReplaceRelCharPos, P::optReplaceWithRelCharPos, P::optInsertRelCharPos,
             P::optMoveRelCharPos, P::optRemoveRelCharPos},
            u"einen Bereich (... Position)"_s);
        add({P::optReplaceTextPartWord, P::optReplaceWithTextPartWord, P::optInsertTextPartWord,
             P::optMoveTextPartWord, P::optRemoveTextPartWord},
            u"einen Bereich (... Suchwort)"_s);
        add({P::optReplaceTextPartType, P::optReplaceWithTextPartType, P::optInsertTextPartType,
             P::optMoveTextPartType, P::optRemoveTextPartType},
            u"einen Bereich (... Zeichentyp)"_s);
        add({P::optReplaceName}, u"den gesamten Namen"_s);
        add({P::optReplaceExtension}, u"die Dateiendung"_s);
        add({P::optReplaceWithSequenceOrdered, P::optInsertSequenceOrdered},
            u"fortlaufende Nummerierung"_s);
        add({P::optReplaceWithSequenceRandom, P::optInsertSequenceRandom},
            u"zufällige Nummerierung"_s);
        add({P::optReplaceWithMetaDataExifDate, P::optInsertMetaDataExifDate},
            u"Foto-Aufnahmedatum"_s);
        add({P::optReplaceWithMetaDataExif, P::optInsertMetaDataExif}, u"Exif-Daten"_s);
        add({P::optReplaceWithMetaDataImage, P::optInsertMetaDataImage}, u"Bild-Daten"_s);
        add({P::optReplaceWithMetaDataAudio, P::optInsertMetaDataAudio}, u"Audio-Daten"_s);
        add({P::optReplaceWithMetaDataIptc, P::optInsertMetaDataIptc}, u"IPTC-Daten"_s);
        add({P::optReplaceWithPropertyCreationDate, P::optInsertPropertyCreationDate},
            u"Erstelldatum"_s);
        add({P::optReplaceWithPropertyLastChangeDate, P::optInsertPropertyLastChangeDate},
            u"Änderungsdatum"_s);
        add({P::optReplaceWithPropertyParentFolder, P::optInsertPropertyParentFolder},
            u"Namen des Elternordners"_s);
        add({P::optReplaceWithPropertyFileSize, P::optInsertPropertyFileSize}, u"Dateigröße"_s);
        add({P::optReplaceWithOtherDataNameList, P::optInsertOtherDataNameList}, u"Namensliste"_s);
        add({P::optReplaceWithOtherDataTodaysDate, P::optInsertOtherDataTodaysDate},
            u"heutiges Datum"_s);
        add({P::optReplaceWithOtherDataRandomChars, P::optInsertOtherDataRandomChars},
            u"zufällige Zeichen"_s);
        add({P::optInsertOnPos}, u"an Position"_s);
        add({P::optInsertOnBeforeOrAfterText}, u"vor/hinter einem Text"_s);
        add({P::optInsertOnBeforeOrAfterType}, u"vor/hinter einem Zeichentyp"_s);
        add({P::optInsertOnBeforeOrAfterChars}, u"vor/hinter jedem der Zeichen"_s);
        add({P::optMoveToLeftOrRight}, u"nach links/rechts"_s);
        add({P::optMoveToPos}, u"an eine Position"_s);
        add({P::optMoveToBeforeOrAfterText}, u"vor/hinter einen Text"_s);
        add({P::optMoveToBeforeOrAfterType}, u"vor/hinter einen Zeichentyp"_s);
        add({P::optRemoveNameExt}, u"Name/Endung"_s);
        add({P::optRemoveMultipleTerms}, u"mehrere Begriffe"_s);
        add({P::optRemoveDuplicateChars}, u"doppelte Zeichen"_s);
        add({P::optRemoveSpaces}, u"Leerzeichen am Anfang/Ende"_s);
        add({P::optChangeNotationToCriteria}, u"Schreibe klein/groß"_s);
        add({P::optChangeNotationToList}, u"Verwende Wortliste"_s);
        add({P::optMultiReplace}, u"Mehrfach-Ersetzen"_s);
        add({P::optMoveData}, u"Dateien verschieben"_s);
        add({P::optUnKnown, P::optChangeNotationOfNameExt}, QString());
        return d;
    }();
    return dict;
}

using Menu = std::vector<TOpTypeMenuItem>;

// A leaf that carries the part type chosen with it and has no children.
TOpTypeMenuItem Item(const QString& caption, P type) {
    return {caption, type, {}};
}
// A submenu carries optUnKnown as its type and holds the children.
TOpTypeMenuItem Sub(const QString& caption, Menu children) {
    return {caption, P::optUnKnown, std::move(children)};
}

// Every operation that offers ranges gets the same three items; only the part types differ.
TOpTypeMenuItem RangeMenu(P byPos, P byWord, P byType) {
    return Sub(u"einen Bereich"_s, {Item(u"definiert durch Position"_s, byPos),
                                    Item(u"definiert durch Suchwort"_s, byWord),
                                    Item(u"definiert durch Zeichentyp"_s, byType)});
}

// The right half of Replace and Insert offer the same special values.
Menu SpecialValueMenus(const std::array<P, 14>& t) {
    // The array order is fixed: 0 to 1 numbering, 2 to 6 metadata, 7 to 10 properties, 11 to 13
    // other data. Callers must pass their part types in exactly this order, or captions and types
    // will not match.
    return {
        Sub(u"Nummerierung"_s, {Item(u"fortlaufend"_s, t[0]), Item(u"zufällig"_s, t[1])}),
        Sub(u"Metadaten"_s, {Item(u"Foto-Aufnahmedatum"_s, t[2]), Item(u"Exif-Daten"_s, t[3]),
                             Item(u"Bild-Daten"_s, t[4]), Item(u"Audio-Daten"_s, t[5]),
                             Item(u"IPTC-Daten"_s, t[6])}),
        Sub(u"Eigenschaften"_s,
            {Item(u"Erstelldatum"_s, t[7]), Item(u"Änderungsdatum"_s, t[8]),
             Item(u"Namen des Elternordners"_s, t[9]), Item(u"Dateigröße"_s, t[10])}),
        Sub(u"sonstige Daten"_s, {Item(u"Namensliste"_s, t[11]), Item(u"heutiges Datum"_s, t[12]),
                                  Item(u"zufällige Zeichen"_s, t[13])})};
}

// ottUnknown, ottMultiReplace and ottMoveData have no menu and get an empty list.
Menu BuildMenu(TOperationTextType type) {
    using T = TOperationTextType;
    switch (type) {
    case T::ottReplace:
        return {Item(u"einen Text"_s, P::optReplaceOcs),
                Item(u"einen Zeichentyp"_s, P::optReplaceType),
                RangeMenu(P::optReplaceRelCharPos, P::optReplaceTextPartWord,
                          P::optReplaceTextPartType),
                Item(u"den gesamten Namen"_s, P::optReplaceName),
                Item(u"die Dateiendung"_s, P::optReplaceExtension)};
    case T::ottReplaceWith: {
        // The text and range items come first, followed by the four special-value submenus
        // appended in order.
        Menu m{Item(u"einen Text"_s, P::optReplaceWithText),
               RangeMenu(P::optReplaceWithRelCharPos, P::optReplaceWithTextPartWord,
                         P::optReplaceWithTextPartType)};
        for (auto& i : SpecialValueMenus(
                 {P::optReplaceWithSequenceOrdered, P::optReplaceWithSequenceRandom,
                  P::optReplaceWithMetaDataExifDate, P::optReplaceWithMetaDataExif,
                  P::optReplaceWithMetaDataImage, P::optReplaceWithMetaDataAudio,
                  P::optReplaceWithMetaDataIptc, P::optReplaceWithPropertyCreationDate,
                  P::optReplaceWithPropertyLastChangeDate, P::optReplaceWithPropertyParentFolder,
                  P::optReplaceWithPropertyFileSize, P::optReplaceWithOtherDataNameList,
                  P::optReplaceWithOtherDataTodaysDate, P::optReplaceWithOtherDataRandomChars}))
            m.push_back(std::move(i));
        return m;
    }
    case T::ottInsertOn:
        return {Item(u"an Position"_s, P::optInsertOnPos),
                Item(u"vor/hinter einem Text"_s, P::optInsertOnBeforeOrAfterText),
                Item(u"vor/hinter einem Zeichentyp"_s, P::optInsertOnBeforeOrAfterType),
                Item(u"vor/hinter jedem der Zeichen"_s, P::optInsertOnBeforeOrAfterChars)};
    case T::ottInsert: {
        Menu m{
            Item(u"einen Text"_s, P::optInsertText),
            RangeMenu(P::optInsertRelCharPos, P::optInsertTextPartWord, P::optInsertTextPartType)};
        for (auto& i : SpecialValueMenus(
                 {P::optInsertSequenceOrdered, P::optInsertSequenceRandom,
                  P::optInsertMetaDataExifDate, P::optInsertMetaDataExif, P::optInsertMetaDataImage,
                  P::optInsertMetaDataAudio, P::optInsertMetaDataIptc,
                  P::optInsertPropertyCreationDate, P::optInsertPropertyLastChangeDate,
                  P::optInsertPropertyParentFolder, P::optInsertPropertyFileSize,
                  P::optInsertOtherDataNameList, P::optInsertOtherDataTodaysDate,
                  P::optInsertOtherDataRandomChars}))
            m.push_back(std::move(i));
        return m;
    }
    case T::ottMove:
        return {Item(u"einen Text"_s, P::optMoveText),
                RangeMenu(P::optMoveRelCharPos, P::optMoveTextPartWord, P::optMoveTextPartType)};
    case T::ottMoveTo:
        return {Item(u"nach links/rechts"_s, P::optMoveToLeftOrRight),
                Item(u"an eine Position"_s, P::optMoveToPos),
                Item(u"vor/hinter einen Text"_s, P::optMoveToBeforeOrAfterText),
                Item(u"vor/hinter einen Zeichentyp"_s, P::optMoveToBeforeOrAfterType)};
    case T::ottRemove:
        return {
            Item(u"einen Text"_s, P::optRemoveOcs),
            Item(u"einen Zeichentyp"_s, P::optRemoveType),
            RangeMenu(P::optRemoveRelCharPos, P::optRemoveTextPartWord, P::optRemoveTextPartType),
            Item(u"Name/Endung"_s, P::optRemoveNameExt),
            Item(u"mehrere Begriffe"_s, P::optRemoveMultipleTerms),
            Item(u"doppelte Zeichen"_s, P::optRemoveDuplicateChars),
            Item(u"Leerzeichen am Anfang/Ende"_s, P::optRemoveSpaces)};
    case T::ottChangeNotationOf:
        // A single item with an empty caption, the only choice for this half.
        return {Item(QString(), P::optChangeNotationOfNameExt)};
    case T::ottChangeNotationTo:
        return {Item(u"Schreibe klein/groß"_s, P::optChangeNotationToCriteria),
                Item(u"Verwende Wortliste"_s, P::optChangeNotationToList)};
    case T::ottUnknown:
    case T::ottMultiReplace:
    case T::ottMoveData:
        break;
    }
    return {};
}

// Depth first: each caption, then the captions of its submenu.
void RegisterMenuTexts(const Menu& menu) {
    for (const auto& item : menu) {
        LanguageManager().Add(item.Caption);
        RegisterMenuTexts(item.Children);
    }
}

} // namespace

QString PartTypeCaption(TOperationPartType APartType) {
    return CaptionDict().value(APartType);
}

bool HasPartTypeCaption(TOperationPartType APartType) {
    return CaptionDict().contains(APartType);
}

// All menus are built once, and a menu's position in the vector must equal the text type's integer
// value, which holds when EnumValues lists every value in order from 0. AType must be a valid
// value, because the index goes unchecked.
const std::vector<TOpTypeMenuItem>& GetOpTypeMenu(TOperationTextType AType) {
    static const std::vector<Menu> menus = [] {
        std::vector<Menu> all;
        for (auto t : EnumValues<TOperationTextType>())
            all.push_back(BuildMenu(t));
        return all;
    }();
    return menus[static_cast<std::size_t>(AType)];
}

// Registers, for each text type, its question, its cbCat text and all its menu captions, then
// every part-type caption. Texts shared by several tables are passed to Add more than once.
void RegisterOperationTypeTexts() {
    auto& lm = LanguageManager();
    for (auto t : EnumValues<TOperationTextType>()) {
        lm.Add(OperationTexts().Get(t).Caption());
        lm.Add(OperationTexts().Get(t).CbCatText());
        RegisterMenuTexts(GetOpTypeMenu(t));
    }
    // Iterating the QHash visits its values in no fixed order.
    for (const QString& caption : CaptionDict())
        lm.Add(caption);
}

} // namespace quillon
