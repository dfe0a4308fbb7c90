/*
 * Swaps the bank-code file in the program folder for four made-up lines, checks the lookups
 * against them and puts the former file back. The lines cover a code with an own line between two
 * branches and a code with a branch only.
 */
#include "core/datamodule/bank_names.h"

#include "core/datamodule/bank_code_file.h"
#include "platform/os/program_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// A line of the Bundesbank file: code, feature, name, postcode and town, short name, BIC.
QByteArray bankNamesLine(const QByteArray &code, char feature, const QByteArray &shortName)
{
    // 8 + 1 + 58 + 5 + 35 bytes put the short name at offset 107, where the reader expects it.
    QByteArray line = code + feature + QByteArray("Bank").leftJustified(58, ' ') +
                      QByteArray("50447").leftJustified(5, ' ') +
                      QByteArray("K\xf6ln").leftJustified(35, ' ') +
                      shortName.leftJustified(27, ' ');
    return line.leftJustified(168, ' ') + "\r\n";
}

TEST(BankNames, TheShortNameOfTheBanksOwnLine)
{
    const QString datei = os::programFolder() + u'/' + bankCodeFileName();
    const QString gesichert = datei + u".gesichert"_s;
    // `QFile::rename` does not overwrite, so a leftover copy would make the next step fail.
    QFile::remove(gesichert);
    const bool vorhanden = QFile::rename(datei, gesichert);
    {
        // The inner block closes the file, so the lines are written out before the first lookup
        // reads them.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bankNamesLine("37040044", '2', "Commerzbank Bergisch-Gladb"));
        f.write(bankNamesLine("37040044", '1', "Commerzbank K\xf6ln"));
        f.write(bankNamesLine("37040044", '2', "Commerzbank Frechen"));
        f.write(bankNamesLine("10000000", '2', "Bundesbank Filiale"));
    }
    const struct {
        QString code;
        QString name;
    } faelle[] = {
        {u"37040044"_s, u"Commerzbank Köln"_s},
        {u"10000000"_s, u"Bundesbank Filiale"_s}, // no own line: the first
        {u"12345678"_s, QString()},
        {u"3704004"_s, QString()},
        {u"3704004x"_s, QString()},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(bankName(f.code), f.name) << f.code.toStdString();
    QFile::remove(datei);
    if (vorhanden)
        QFile::rename(gesichert, datei);
}

} // namespace
} // namespace zelto::datamodule
