// Shared fixture of the database layer's tests: a fresh database file in the test's ZELTO_HOME,
// closed again (and the memory database emptied) after each test.
#pragma once

#include "platform/db/database.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

namespace zelto::db::testing {

inline QString testFile(const QString &name)
{
    return QDir(qEnvironmentVariable("ZELTO_HOME")).filePath(name);
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db =
            &Database::define(QStringLiteral("ZELTOV23"), testFile(QStringLiteral("zeltov23.abs")));
        db->createFile();
        db->open();
    }
    void TearDown() override
    {
        db->close();
        Database &memory = Database::memory();
        memory.close();
        for (const QString &table : memory.tableNames())
            memory.deleteTable(table);
    }

    Database *db = nullptr;
};

} // namespace zelto::db::testing
