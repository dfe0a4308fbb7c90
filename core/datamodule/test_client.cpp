// The test client's working folder (see test_client.h).

#include "core/datamodule/test_client.h"

#include "core/datamodule/bank_code_file.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

QString fixtureFolder()
{
    return QStringLiteral(ZELTO_DATAMODULE_FIXTURES);
}

QByteArray bankLine(const QByteArray &blz, const QByteArray &bic)
{
    QByteArray line = blz.leftJustified(139, ' ') + bic.leftJustified(11, ' ');
    return line + QByteArray(20, ' ') + "\r\n";
}

} // namespace

TestClient::TestClient(int slot) : m_folder(os::programFolder() + u"/Arbeit"_s), m_slot(slot)
{
    const QString reserve = m_folder + u"/reserve"_s;
    EXPECT_TRUE(QDir().mkpath(reserve));
    const QDir fixtures(fixtureFolder());
    const QStringList files = fixtures.entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty()) << "no fixtures in " << qPrintable(fixtureFolder());
    for (const QString &name : files)
        EXPECT_TRUE(QFile::copy(fixtures.filePath(name), reserve + u'/' + name));
    writeBankCodeFile();
    setClientSelection(this);
}

TestClient::~TestClient()
{
    setClientSelection(nullptr);
}

void TestClient::setDatenbankmodus(int mode) const
{
    os::IniFile ini(os::programFolder() + u"/ZELTO.INI"_s);
    EXPECT_TRUE(ini.writeInteger(QString::number(m_slot), u"Datenbankmodus"_s, mode));
}

void TestClient::writeBankCodeFile()
{
    QFile file(os::programFolder() + u'/' + bankCodeFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bankLine("10000000Bundesbank", "MARKDEF1100"));
    file.write(bankLine("10000000Bundesbank Filiale", "MARKDEF1XXX"));
    file.write(bankLine("20000000Ohne BIC", ""));
    file.write("30000000zu kurz\r\n");
}

void DataModuleTest::TearDown()
{
    for (const QString &name : {u"ZELTOV23"_s, u"ZELTOV23U"_s, u"PRUEFUNG"_s}) {
        if (db::Database *database = db::Database::find(name))
            database->close();
    }
    db::Database &memory = db::Database::memory();
    for (const QString &table : memory.tableNames())
        memory.deleteTable(table);
}

void OpenClientTest::SetUp()
{
    setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
    open();
}

void OpenClientTest::TearDown()
{
    close();
    unsetenv("XDG_CONFIG_HOME");
    DataModuleTest::TearDown();
}

void OpenClientTest::open()
{
    module = std::make_unique<TD_C1>();
    module->kontenrahmen = 3;
    module->oeffnen();
}

void OpenClientTest::close()
{
    if (!module)
        return;
    module->schliessen();
    module->schliessen2();
    module.reset();
}

void OpenClientTest::reopen()
{
    close();
    open();
}

int OpenClientTest::rowsOf(int art)
{
    return module->books()
        .selectValue(u"SELECT COUNT(*) FROM emd WHERE art = :a"_s, QVariantMap{{u"a"_s, art}})
        .toInt();
}

int rowsInFile(const QString &file, const QString &table)
{
    db::Database &check = db::Database::define(u"PRUEFUNG"_s, file);
    check.open();
    const int rows =
        check.tableExists(table)
            ? check.selectValue(u"SELECT COUNT(*) FROM "_s + db::quoteIdentifier(table)).toInt()
            : -1;
    check.close();
    return rows;
}

void prepareFile(const QString &file, const std::function<void(db::Database &)> &fill)
{
    db::Database &database = db::Database::define(u"PRUEFUNG"_s, file);
    if (!database.fileExists())
        database.createFile();
    database.open();
    fill(database);
    database.close();
}

} // namespace zelto::datamodule
