#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Widget tests: a QApplication (run with QT_QPA_PLATFORM=offscreen) and a private data folder.
int main(int argc, char** argv) {
    QTemporaryDir dataDir;
    qputenv("QUILLON_DATA_DIR", dataDir.path().toUtf8());
    // Headless by default: the build lists the cases by running the executable, without
    // CTest's environment and often without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
