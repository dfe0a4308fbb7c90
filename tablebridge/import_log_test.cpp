#include "tablebridge/import_log.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::tablebridge;

TEST(ImportLog, NameCarriesTheClockToTheMillisecond)
{
    EXPECT_EQ(importLogName(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 41, 234))),
              u"BDE-Import_2024_03_05_09h07m(41234).Log"_s);
    EXPECT_EQ(importLogName(QDateTime(QDate(2024, 12, 24), QTime(18, 0, 0, 5))),
              u"BDE-Import_2024_12_24_18h00m(5).Log"_s);
}

TEST(ImportLog, LinesInWindows1252WithCrLf)
{
    const QString folder = qEnvironmentVariable("ZELTO_HOME");
    const QString path =
        writeImportLog(folder, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 41, 234)),
                       {u"Erste Zeile"_s, u"Datensätze übertragen,\r\n 0 verworfen"_s, u"Ende"_s});
    EXPECT_EQ(path, folder + u"/BDE-Import_2024_03_05_09h07m(41234).Log"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "Erste Zeile\r\nDatens\xe4tze \xfc"
                           "bertragen,\r\n 0 verworfen\r\nEnde\r\n"_ba);
}
