/*
 * Prepares a client with known accounts for the export tests and checks what an export has
 * written. SetUp replaces the rows of the base fixture's books, after which a test adds bookings
 * and assets by direct SQL and reads the files back from the folder in ordner. The description
 * check runs xmllint on "index.xml", then parses the same file itself and compares each table with
 * its data file. It gathers its complaints in one text instead of stopping at the first, so one
 * run shows them together.
 */
#include "exchange/gdpdu/audit_test_client.h"

#include "assets/asset_schema.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/os/code_page.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu::testing {

namespace {

const QString dtd = QStringLiteral(ZELTO_DATA_FOLDER "/gdpdu-01-08-2002.dtd");

// A file that cannot be opened looks like an empty one, so callers that care about the difference
// have to test for existence first.
QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The values of a data line, ";" inside quotes not counted.
int wertanzahl(const QString &zeile)
{
    // Separators are counted, so the count starts at 1 and even an empty line has one value.
    int anzahl = 1;
    bool inText = false;
    for (QChar c : zeile) {
        if (c == u'"')
            inText = !inText;
        else if (c == u';' && !inText)
            ++anzahl;
    }
    return anzahl;
}

struct Beschrieben {
    QString url;
    QStringList spalten;
};

// Walks the elements in document order and remembers in eltern whether the last group opened was a
// column or a foreign key. A Name counts as a column only after a column element: the table's own
// name comes while eltern is empty, names inside a foreign key are passed over, and names before
// the first Table have no table to go to. A URL must follow a Table, because last() needs an
// entry.
QList<Beschrieben> beschriebeneTabellen(const QByteArray &xml)
{
    QList<Beschrieben> tabellen;
    QXmlStreamReader r(xml);
    QString eltern;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QString name = r.name().toString();
        if (name == u"Table"_s) {
            tabellen << Beschrieben{};
            eltern.clear();
        } else if (name == u"URL"_s)
            tabellen.last().url = r.readElementText();
        else if (name == u"VariablePrimaryKey"_s || name == u"VariableColumn"_s ||
                 name == u"ForeignKey"_s)
            eltern = name;
        else if (name == u"Name"_s && !tabellen.isEmpty() && eltern != u"ForeignKey"_s &&
                 !eltern.isEmpty())
            tabellen.last().spalten << r.readElementText();
    }
    return tabellen;
}

} // namespace

QString beschreibungPruefen(const QString &ordner)
{
    QStringList fehler;
    const QString index = ordner + u"/index.xml"_s;
    QProcess xmllint;
    xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--dtdvalid"_s, dtd, index});
    // Also false when xmllint could not be started, so a machine without it reports a complaint
    // rather than passing. The limit is 30 seconds.
    if (!xmllint.waitForFinished(30000))
        fehler << u"xmllint did not finish"_s;
    else if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        fehler << QString::fromUtf8(xmllint.readAllStandardError());
    const QByteArray xml = inhalt(index);
    for (char c : xml) {
        // The cast matters where char is signed: the byte 0xFC would be -4 there and never exceed
        // 127.
        if (uchar(c) > 127) {
            fehler << u"index.xml holds a character above 127"_s;
            break;
        }
    }
    for (const Beschrieben &t : beschriebeneTabellen(xml)) {
        if (!QFile::exists(ordner + u'/' + t.url)) {
            // Without the skip, the missing file would be read as empty and reported again for its
            // header.
            fehler << t.url + u" is described but missing"_s;
            continue;
        }
        // split returns at least one piece even for an empty file, so first() below always has an
        // element.
        const QStringList z = os::fromWindows1252(inhalt(ordner + u'/' + t.url)).split(u"\r\n"_s);
        if (z.first() != t.spalten.join(u';'))
            fehler << t.url + u": header "_s + z.first() + u" but described "_s +
                          t.spalten.join(u';');
        // Leaves out the header and the empty piece after the last CR LF. A header with two data
        // lines splits into four pieces, of which 1 and 2 are checked.
        for (qsizetype i = 1; i + 1 < z.size(); ++i) {
            if (wertanzahl(z[i]) != t.spalten.size())
                fehler << t.url + u": line "_s + z[i] + u" does not fit its columns"_s;
        }
    }
    return fehler.join(u'\n');
}

int AuditClientTest::tag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

void AuditClientTest::SetUp()
{
    // Has to run first, since the module used below belongs to the base fixture.
    OpenClientTest::SetUp();
    db::Database &books = module->books();
    for (const QString &tabelle : {u"K"_s, u"J"_s, u"KUMSATZ"_s, u"OP"_s})
        books.exec(u"DELETE FROM "_s + tabelle);
    // The rows cover special cases on purpose-built values: quotes and umlauts in names, an
    // address with an empty [ORT], a mail address in the VAT number field, and a bank account
    // whose two closing positions differ (101 and 201).
    const struct {
        int nr;
        int art;
        QString name;
        int aktiv;
        int passiv;
        int land;
        QString ustidnr;
        QString data;
    } konten[] = {
        {1200, 1, u"Bank"_s, 101, 201, 0, {}, {}},
        {1400, 1, u"Forderungen"_s, 102, 102, 0, {}, {}},
        {1406, 1, u"Vorsteuer 19 %"_s, 103, 103, 0, {}, {}},
        {3806, 1, u"Umsatzsteuer 19 %"_s, 203, 203, 0, {}, {}},
        {4400, 2, u"Erlöse 19 %"_s, 301, 301, 0, {}, {}},
        {4980, 2, u"Bürobedarf"_s, 302, 302, 0, {}, {}},
        {10000,
         3,
         u"Kunde \"Nord\""_s,
         102,
         102,
         0,
         {},
         u"[N1]Nord[STR]Hafenweg 1[ORT]20095  Hamburg[TEL]040"_s},
        {10001, 3, u"Kunde Wien"_s, 102, 102, 2, u"ATU12345678"_s, u"[STR]Ring 2[ORT][TEL]01"_s},
        {10002, 3, u"Kunde Post"_s, 102, 102, 2, u"post@example.de"_s, {}},
        {9999, 0, u"Saldenvorträge"_s, 0, 0, 0, {}, {}},
    };
    for (const auto &k : konten)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Aktivbilpos, Passivbilpos,"
                   u" Landstatus, Ustidnr, Data, Isvkto, Vkto, Ebwert) VALUES (?, ?, ?, ?, ?, ?, ?,"
                   u" ?, 0, 0, 0)"_s,
                   QVariantList{k.nr, k.art, k.name, k.aktiv, k.passiv, k.land, k.ustidnr, k.data});
    module->setwjstart(tag(2025, 1, 1));
    const QString reserve = client.tempvz() + u"/reserve/gdpdu-01-08-2002.dtd"_s;
    // QFile::copy does not overwrite, so a file left there would make the copy fail.
    QFile::remove(reserve);
    ASSERT_TRUE(QFile::copy(dtd, reserve));
    ordner = ausgabe.path() + u"/pruefcd"_s;
    QDir().mkpath(ordner);
}

int AuditClientTest::buchen(const Buchung &b)
{
    db::Database &books = module->books();
    // COALESCE turns the NULL of an empty table into 0, so the first row gets counter 1.
    const int zaehler = books.selectValue(u"SELECT COALESCE(MAX(Zaehler), 0) + 1 FROM J"_s).toInt();
    // The posting date is set one day after the document date, which lets a test tell the two
    // apart. Gross is derived: 100 net and 19 tax are stored as 119.
    books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
               u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
               u" Steuerbetrag, Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
               u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0, ?, 0, '')"_s,
               QVariantList{zaehler, b.datum, b.datum + 1, b.beleg, b.soll, b.haben, b.netto,
                            b.netto + b.steuer, b.satz, b.ustart, b.stsoll, b.sthaben, b.steuer,
                            b.kommentar});
    return zaehler;
}

void AuditClientTest::anlage(const Anlagenzeile &a)
{
    db::Database &books = module->books();
    // Comes before the inserts because the asset tables may not exist yet.
    assets::schema::createMissing(books);
    books.exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
               u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel, Restwert, EWert,"
               u" Bilpos, P15A, FiBuKto) VALUES (1, ?, ?, 1, ?, ?, ?, 2, 0, 1, 7, 100, 480)"_s,
               QVariantList{a.nummer, a.bezeichnung, a.anschaffung, a.preis, a.nutzungsdauer});
    books.exec(
        u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag) VALUES (1, ?, ?, 10, ?)"_s,
        QVariantList{a.nummer, a.anschaffung, a.preis});
    // The disposal takes out the full price: an asset bought for 1200 gets a second entry of
    // -1200.
    if (a.abgang != 0)
        books.exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag)"
                   u" VALUES (1, ?, ?, 30, ?)"_s,
                   QVariantList{a.nummer, a.abgang, -a.preis});
}

void AuditClientTest::spiegel(int nummer, int jahr, const QList<double> &werte)
{
    // werte must hold exactly ten amounts in the order of the columns from A_Vortrag to Rest; with
    // number and year they fill the twelve placeholders.
    QVariantList p{nummer, jahr};
    for (double w : werte)
        p << w;
    module->books().exec(u"INSERT INTO AnlSpieg (Betrieb, KtoNr, Jahr, A_Vortrag, A_Zugang,"
                         u" A_Abgang, A_Summe, Ab_Vortrag, Ab_DiesesJahr, Ab_Abgang, Ab_Summe,"
                         u" Rest_Vortrag, Rest) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                         p);
}

void AuditClientTest::setzen(int art, const QString &wert)
{
    module->seteinstellung(art, tag(2000, 1, 1), wert, u"Test"_s);
}

QStringList AuditClientTest::zeilen(const QString &name) const
{
    const QByteArray bytes = inhalt(ordner + u'/' + name);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
    QStringList z = os::fromWindows1252(bytes).split(u"\r\n"_s);
    // Drops the empty piece behind the final CR LF. For a missing file the expectation above has
    // already failed, and the one empty piece is removed here.
    z.removeLast();
    for (const QString &zeile : z)
        EXPECT_FALSE(zeile.contains(u'\n') || zeile.contains(u'\r')) << name.toStdString();
    return z;
}

bool AuditClientTest::vorhanden(const QString &name) const
{
    return QFile::exists(ordner + u'/' + name);
}

QStringList AuditClientTest::tabellen() const
{
    QStringList namen;
    QXmlStreamReader r(inhalt(ordner + u"/index.xml"_s));
    bool inTabelle = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Table"_s)
            inTabelle = true;
        else if (r.isStartElement() && r.name() == u"Name"_s && inTabelle) {
            // Only the first Name after each Table is taken; clearing the flag keeps column names
            // out of the list.
            namen << r.readElementText();
            inTabelle = false;
        }
    }
    return namen;
}

QString AuditClientTest::indexPruefen() const
{
    return beschreibungPruefen(ordner);
}

} // namespace zelto::exchange::gdpdu::testing
