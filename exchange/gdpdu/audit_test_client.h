// The client of the tax-audit export tests: a small chart with revenue, purchase, bank, tax,
// customer and EU-customer accounts, journal rows written straight into `J`, assets straight into
// the register's tables, the document type definition among the client's reference files, and
// the checks every written description must pass: valid under the shipped DTD (xmllint), pure
// ASCII, every file it names present, and each table's columns equal to its file's header line
// with every data line holding exactly that many values.
#pragma once

#include "core/datamodule/test_client.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zelto::exchange::gdpdu::testing {

struct Buchung {
    int datum = 0;
    int soll = 0;
    int haben = 0;
    double netto = 0;
    double satz = 0;
    int ustart = 0;
    int stsoll = 0;
    int sthaben = 0;
    double steuer = 0;
    QString kommentar = {};
    QString beleg = {};
};

struct Anlagenzeile {
    int nummer = 0;
    QString bezeichnung = {};
    int anschaffung = 0;
    double preis = 0;
    int nutzungsdauer = 60;
    int abgang = 0; // date of the disposal entry; 0: none
};

class AuditClientTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override;

    static int tag(int y, int m, int d);
    // Appends the row; its counter.
    int buchen(const Buchung &b);
    // The master row, the acquisition entry and (with a date) the disposal entry.
    void anlage(const Anlagenzeile &a);
    void spiegel(int nummer, int jahr, const QList<double> &werte);
    void setzen(int art, const QString &wert);

    // The lines of a written file (decoded from Windows-1252, split at CR LF); fails the test
    // when a line ends otherwise.
    QStringList zeilen(const QString &name) const;
    bool vorhanden(const QString &name) const;
    // The names of the tables "index.xml" describes, in order.
    QStringList tabellen() const;
    // Empty when "index.xml" passes every check named above; the complaints otherwise.
    QString indexPruefen() const;

    QTemporaryDir ausgabe;
    QString ordner;
};

// The checks of the description in `ordner`; empty when it passes.
QString beschreibungPruefen(const QString &ordner);

} // namespace zelto::exchange::gdpdu::testing
