#pragma once

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quillon::test {

// Gives each test a data folder of its own (QUILLON_DATA_DIR) and restores the previous one.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        FOld = qgetenv("QUILLON_DATA_DIR");
        qputenv("QUILLON_DATA_DIR", FTree.path(QStringLiteral("data")).toUtf8());
    }
    void TearDown() override { qputenv("QUILLON_DATA_DIR", FOld); }
    // Path below the data folder.
    QString Data(const QString& relative) const {
        return FTree.path(QStringLiteral("data/") + relative);
    }
    TempTree FTree;

private:
    QByteArray FOld;
};

} // namespace quillon::test
