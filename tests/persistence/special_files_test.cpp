#include "core/items/item_list_file.h"
#include "core/operations/ser_data_defaults.h"
#include "core/operations/xt_operations.h"
#include "core/settings/config_xml.h"
#include "persistence/column_info.h"
#include "persistence/default_values_file.h"
#include "persistence/ser_info_list.h"
#include "translation/language_manager.h"

#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every file the program reads for the user, given something that is not a file: an endless
// device and a FIFO nobody writes to. Each must fail with a message (where it has one) instead
// of exhausting memory or waiting for ever.
TEST(SpecialFiles, EveryReaderRefusesDevicesAndFifos) {
    test::TempTree tree;
    const QString fifo = tree.path(u"fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Reader {
        const char* name;
        // False when the reader refused the file; `message` gets its text, if it has one.
        std::function<bool(const QString&, QString& message)> read;
        bool hasMessage;
    };
    const Reader readers[] = {
        {"action list",
         [](const QString& f, QString& m) {
             TSerInfoList list;
             return list.Load(f, &m) == TLoadResult::ldrOk;
         },
         true},
        {"default values",
         [](const QString& f, QString& m) {
             TDefaultSerValues values;
             return LoadDefaultSerValues(values, f, &m);
         },
         true},
        {"view profile",
         [](const QString& f, QString& m) {
             m = LoadColumnSet(f).Error;
             return m.isEmpty();
         },
         true},
        {"options and settings",
         [](const QString& f, QString& m) {
             TConfigDocument doc;
             TConfigLoadResult r;
             doc.Read(f, r);
             m = r.Message();
             return r.Ok();
         },
         true},
        {"languages",
         [](const QString& f, QString&) {
             TLanguageManager lm;
             return lm.Load(f);
         },
         false},
        {"item list",
         [](const QString& f, QString&) {
             QStringList lines;
             return ReadItemListFile(f, TListEncoding::lenUtf8, lines);
         },
         false},
        {"word list",
         [](const QString& f, QString& m) {
             TXTStringNotationChanger changer(nullptr, nullptr);
             changer.FList.FFileName = f;
             const bool ok = changer.FillDict();
             m = changer.FListError;
             return ok;
         },
         true},
    };
    for (const QString& file : {u"/dev/zero"_s, fifo}) {
        for (const Reader& r : readers) {
            SCOPED_TRACE(r.name + (" " + file.toStdString()));
            QString message;
            EXPECT_FALSE(r.read(file, message));
            if (r.hasMessage) {
                EXPECT_FALSE(message.isEmpty());
            }
        }
    }
}

} // namespace
