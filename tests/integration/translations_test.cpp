#include "core/engine/conflicts_engine.h"
#include "core/items/action_handler.h"
#include "core/items/item_list_file.h"
#include "core/operations/name_list_editor.h"
#include "core/operations/name_parts.h"
#include "core/operations/operation_types.h"
#include "core/ordering/sort_kind.h"
#include "metadata/meta_info.h"
#include "persistence/persistence_files.h"
#include "support/test_support.h"
#include "translation/language_manager.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// Every German text the engine registers must have an English entry in the shipped
// languages.xml, or English users see German.
TEST(Translations, EveryRegisteredTextHasEnglish) {
    TLanguageManager& lm = LanguageManager();
    ASSERT_TRUE(lm.Load(QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/languages.xml"_s));

    RegisterMetaDataTexts();
    RegisterPersistenceTexts();
    RegisterConflictTexts();
    RegisterItemListTexts();
    RegisterNamePartTexts();
    RegisterOperationTypeTexts();
    TLEOpActionList::RegisterTexts();
    (void)SortGroups();
    (void)ActionStates();

    QStringList missing;
    for (const QString& de : lm.KnownTexts()) {
        QString en;
        if (!lm.TryGetText(TLanguageType::lngEn, de, en) || en.isEmpty())
            missing << de;
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " without English:\n"
                                   << missing.join(u'\n').toStdString();
}

} // namespace
} // namespace quillon
