// A client to open in tests: a working folder "Arbeit" in the test's program folder (ZELTO_HOME)
// with the reference files of testdata/datamodule/reserve and a small bank-code file, registered
// as the client selection for as long as the object lives.
#pragma once

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/client_selection.h"
#include "platform/db/database.h"

#include <functional>
#include <memory>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::datamodule {

class TestClient : public ClientSelection {
public:
    explicit TestClient(int slot = 1);
    ~TestClient() override;
    TestClient(const TestClient &) = delete;
    TestClient &operator=(const TestClient &) = delete;

    QString tempvz() const override { return m_folder; }
    int aktuell() const override { return m_slot; }
    bool openfertig() const override { return m_openfertig; }
    void setOpenfertig(bool fertig) { m_openfertig = fertig; }

    // Writes "Datenbankmodus" of the slot into "ZELTO.INI" (1 = memory mode).
    void setDatenbankmodus(int mode) const;
    // Lets tempvz() name the folder differently (e.g. with a trailing "/").
    void setTempvz(const QString &folder) { m_folder = folder; }

    QString clientFile() const { return m_folder + QStringLiteral("/zeltov23.abs"); }
    QString userFile() const { return m_folder + QStringLiteral("/zeltov23u.abs"); }

    // The bank-code file lines: "10000000" twice (BICs "MARKDEF1100" then "MARKDEF1XXX") and
    // "20000000" without a BIC.
    static void writeBankCodeFile();

private:
    QString m_folder;
    int m_slot;
    bool m_openfertig = false;
};

// The fixture of the data-module tests: a test client, and afterwards no database left open and
// nothing left in "MEMORY" (a failing test must not leak into the next one).
class DataModuleTest : public ::testing::Test {
protected:
    void TearDown() override;

    TestClient client;
};

// The fixture of tests on an opened client of chart "04" (kontenrahmen 3): `module` is open after
// SetUp. Sealed passwords use a key file of this test only.
class OpenClientTest : public DataModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void open();
    void close();
    void reopen();
    // Rows of the client setting number `art` in `EMD`.
    int rowsOf(int art);

    QTemporaryDir configHome;
    std::unique_ptr<TD_C1> module;
};

// Rows of `table` in a database file, read through a database of its own; -1 when the file has
// no such table.
int rowsInFile(const QString &file, const QString &table);
// Runs `fill` on the database file `file` (created when missing), then closes it: a client file
// as an older program version left it.
void prepareFile(const QString &file, const std::function<void(db::Database &)> &fill);

} // namespace zelto::datamodule
