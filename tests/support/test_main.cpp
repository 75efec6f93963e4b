#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test binary runs with a private data folder so no test touches the user's own.
int main(int argc, char** argv) {
    QTemporaryDir dataDir;
    qputenv("QUILLON_DATA_DIR", dataDir.path().toUtf8());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
