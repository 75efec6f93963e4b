#include "persistence/engine_texts.h"
#include "support/test_support.h"
#include "translation/language_manager.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// Every German text the engine registers must have an English entry in the shipped
// languages.xml, or English users see German. RegisterEngineTexts reaches every module's
// table, including those otherwise registered only on first use (renaming, moving, settings).
TEST(Translations, EveryRegisteredTextHasEnglish) {
    TLanguageManager& lm = LanguageManager();
    ASSERT_TRUE(lm.Load(QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/languages.xml"_s));

    RegisterEngineTexts();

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
