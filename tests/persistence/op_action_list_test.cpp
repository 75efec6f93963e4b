/*
 * Tests TOpActionList against a private data folder: editing actions in memory, saving a list with
 * its filter, sort and column settings, loading it back with or without those settings, and the
 * load results for empty, incompatible and missing files. Each list is built over the fixture's
 * FDefaults and FCriteria, so values a load writes into the criteria can be checked on that object
 * directly. Saved files are looked for below data/TemplatesV2/Default inside the folder that
 * DataFolderTest sets up.
 */
#include "persistence/op_action_list.h"
#include "persistence_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;

class OpActionListTest : public test::DataFolderTest {
protected:
    // Per-part-type default records; the first test shows that a new insert action's right frame
    // carries the text registered here.
    TDefaultSerValues FDefaults;
    TCriteria FCriteria;
    // Fills only category and name, so Append and LoadTypes keep their defaults; the load at 101
    // relies on that to apply no settings.
    TActionListLoadInfo Info(const QString& category, const QString& name) {
        TActionListLoadInfo info;
        info.Category = category;
        info.Name = name;
        return info;
    }
};

TEST_F(OpActionListTest, EditingActions) {
    auto prefix = std::make_unique<TTextData>();
    prefix->FText = u"IMG_"_s;
    // Registered before the list exists and before AddAction, so the new insert action can pick up
    // "IMG_" as its right-frame text.
    FDefaults.SetDefaultSer(PT::optInsertText, std::move(prefix));

    TOpActionList list(FDefaults, FCriteria);
    EXPECT_EQ(list.ListName(), u"Neue Aktionsliste"_s);
    EXPECT_FALSE(list.Changed());

    // AddAction returns a reference to the new entry and marks the list changed; an insert gets
    // optInsertOnPos on the left and the registered default on the right.
    TSerInfo& insert = list.AddAction(TOperationType::otInsert);
    EXPECT_EQ(insert.FCaption, u"Einfügen"_s);
    EXPECT_EQ(insert.FrameLeft()->FOpPartType, PT::optInsertOnPos);
    ASSERT_TRUE(SerDataAs<TTextData>(insert.FrameRight()));
    EXPECT_EQ(insert.FrameRight()->FOpPartType, PT::optInsertText);
    EXPECT_EQ(SerDataAs<TTextData>(insert.FrameRight())->FText, u"IMG_"_s);
    EXPECT_TRUE(list.Changed());

    TSerInfo& remove = list.AddAction(TOperationType::otRemove);
    EXPECT_EQ(remove.FrameLeft()->FOpPartType, PT::optRemoveOcs);
    // A remove action has only a left frame, so FrameRight is null.
    EXPECT_EQ(remove.FrameRight(), nullptr);

    // Replaces the right frame of action 0 (the insert) with a TSequenceData record of the given
    // part type.
    list.ChangeRightAction(PT::optInsertSequenceRandom, 0);
    auto* seq = SerDataAs<TSequenceData>(list.SerList()[0]->FrameRight());
    ASSERT_TRUE(seq);
    EXPECT_EQ(seq->FOpPartType, PT::optInsertSequenceRandom);

    // Moving index 1 up swaps the two actions, so the remove comes first.
    list.MoveAction(1, TListMoveDirection::lmdUp);
    EXPECT_EQ(list.SerList()[0]->FOpType, TOperationType::otRemove);
    list.MoveAction(0, TListMoveDirection::lmdUp); // stays in range
    // The caption is stored exactly as given, leading and trailing spaces included.
    list.RenameAction(u" neu "_s, 0);
    EXPECT_EQ(list.SerList()[0]->FCaption, u" neu "_s);

    // The operation type set on the list decides which text types OpTxtTypeLeft and OpTxtTypeRight
    // report.
    list.SetOpType(TOperationType::otNotation);
    EXPECT_EQ(list.OpTxtTypeLeft(), TOperationTextType::ottChangeNotationOf);
    EXPECT_EQ(list.OpTxtTypeRight(), TOperationTextType::ottChangeNotationTo);

    // Deleting index 0 twice empties the two-action list; the name stays the default because the
    // list was never saved.
    list.DeleteAction(0);
    list.DeleteAction(0);
    EXPECT_EQ(list.SerList().size(), 0u);
    EXPECT_EQ(list.ListName(), u"Neue Aktionsliste"_s);
    // GetImageIndex is static; otUnknown yields -1.
    EXPECT_EQ(TOpActionList::GetImageIndex(TOperationType::otMoveData), 2);
    EXPECT_EQ(TOpActionList::GetImageIndex(TOperationType::otUnknown), -1);
}

TEST_F(OpActionListTest, SaveAndLoadWithSettings) {
    TOpActionList list(FDefaults, FCriteria);
    // Supplies the columns stored at save time; this single size column comes back through
    // OnApplyColumns at 115.
    list.OnGetCurrentColumns = [] {
        TColumnInfoList c;
        c.Add(TSortKind::sokSize);
        return c;
    };
    list.AddAction(TOperationType::otReplace);
    // The criteria change after the action is added but before SaveList, so the save must read the
    // criteria as they are at save time.
    FCriteria.TextFilter().SetIncludeText(u"jpg"_s);
    FCriteria.DisplayFilter().SetIncludeDirs(false);
    FCriteria.Sort().SetKind(TSortKind::sokModificationDate);
    // Category "Allgemein" and name "Fotos" give Fotos.arl in the Default folder; saving renames
    // the list and clears Changed.
    ASSERT_TRUE(list.SaveList(Info(u"Allgemein"_s, u"Fotos"_s)));
    EXPECT_TRUE(FTree.exists(u"data/TemplatesV2/Default/Fotos.arl"_s));
    EXPECT_EQ(list.ListName(), u"Fotos"_s);
    EXPECT_FALSE(list.Changed());

    QString error;
    // A name that climbs out of the folder with "../" is refused, and the reason is put into
    // error.
    EXPECT_FALSE(list.SaveList(Info(u"Allgemein"_s, u"../Fotos"_s), &error));
    EXPECT_FALSE(error.isEmpty());

    // Load into fresh criteria: nothing applied without load types.
    TCriteria other;
    // A second list over separate criteria, so only values applied by a load can show up in other.
    TOpActionList loaded(FDefaults, other);
    TColumnInfoList applied;
    int scheduled = 0;
    loaded.OnApplyColumns = [&](const TColumnInfoList& c) {
        applied = c;
    };
    loaded.OnScheduleListUpdate = [&] {
        ++scheduled;
    };
    // Without LoadTypes the actions load, but filter, sort and columns are not applied and no list
    // update is scheduled.
    ASSERT_EQ(loaded.LoadList(Info(u"Allgemein"_s, u"Fotos"_s)), TLoadResult::ldrOk);
    EXPECT_EQ(loaded.SerList().size(), 1u);
    EXPECT_EQ(loaded.ListCat(), u"Allgemein"_s);
    EXPECT_TRUE(other.TextFilter().IncludeText().isEmpty());
    EXPECT_EQ(scheduled, 0);

    TActionListLoadInfo all = Info(u"Allgemein"_s, u"Fotos"_s);
    // Append keeps the action loaded at 101, giving two; the three load types apply the saved
    // filter, sort and columns and schedule one update.
    all.Append = true;
    all.LoadTypes = {TAclLoadType::lotFilter, TAclLoadType::lotSort, TAclLoadType::lotView};
    ASSERT_EQ(loaded.LoadList(all), TLoadResult::ldrOk);
    EXPECT_EQ(loaded.SerList().size(), 2u);
    EXPECT_EQ(other.TextFilter().IncludeText(), u"jpg"_s);
    EXPECT_FALSE(other.DisplayFilter().IncludeDirs());
    EXPECT_EQ(other.Sort().Kind(), TSortKind::sokModificationDate);
    ASSERT_EQ(applied.Count(), 1);
    EXPECT_EQ(applied[0].FKind, TSortKind::sokSize);
    EXPECT_EQ(scheduled, 1);
}

TEST_F(OpActionListTest, EmptyAndIncompatibleFiles) {
    TOpActionList list(FDefaults, FCriteria);
    // A file with a Filter element but no items.
    FTree.writeFile(u"data/TemplatesV2/Default/Leer.arl"_s,
                    "<Items><Filter><Kind>sokSize</Kind></Filter></Items>");
    TActionListLoadInfo info = Info(u"Allgemein"_s, u"Leer"_s);
    info.LoadTypes = {TAclLoadType::lotFilter};
    // The load succeeds, yet the name stays the default and the filter kind stays sokCurrentName
    // even though lotFilter was requested.
    EXPECT_EQ(list.LoadList(info), TLoadResult::ldrOk);
    EXPECT_EQ(list.ListName(), u"Neue Aktionsliste"_s);
    EXPECT_EQ(FCriteria.TextFilter().Kind(), TSortKind::sokCurrentName); // nothing applied

    list.AddAction(TOperationType::otMove);
    // otRename makes the file incompatible; although Append is set, the action added at 130 is
    // gone afterwards as well.
    FTree.writeFile(u"data/TemplatesV2/Default/Alt.arl"_s,
                    "<Items><Item0><OpType>otRename</OpType></Item0></Items>");
    TActionListLoadInfo append = Info(u"Allgemein"_s, u"Alt"_s);
    append.Append = true;
    EXPECT_EQ(list.LoadList(append), TLoadResult::ldrIncompatible);
    EXPECT_TRUE(list.SerList().empty());
    EXPECT_FALSE(IncompatibleListMessage().isEmpty());

    // A file that does not exist gives ldrError, not ldrIncompatible.
    EXPECT_EQ(list.LoadList(Info(u"Allgemein"_s, u"Fehlt"_s)), TLoadResult::ldrError);
}

} // namespace
} // namespace quillon
