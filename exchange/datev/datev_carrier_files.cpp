/*
 * Exports bookings, and on request account labels, as files of fixed-size blocks, plus an
 * administration file describing them. Kopf turns the dialog's entries into fixed-width fields
 * shared by the three. The data files are built in memory first, because the administration
 * records need their block counts and the bytes used in their last blocks. Writing starts once the
 * period is known to hold bookings and stops at the first file that fails.
 */
#include "exchange/datev/datev_carrier_files.h"

#include "accounts/account_sheet_export.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "exchange/datev/datev_tax_keys.h"
#include "platform/db/query.h"
#include "platform/os/code_page.h"

#include <QHash>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

using namespace routines;

namespace {

constexpr int blockgroesse = 256;
// The last 6 bytes of a block stay zero.
constexpr int blockinhalt = 250;
constexpr char trenner = '\x1E';
constexpr char ende = '\x1C';

// A data file of 256-byte blocks; a record never spans two blocks.
class Blockdatei {
public:
    // With 240 bytes in the block, a record of 15 would reach 255, so the block is closed and the
    // record opens the next; exactly 250 still fits. A record itself must not exceed 250 bytes.
    void satz(const QByteArray &s)
    {
        if (block_.size() + s.size() > blockinhalt)
            abschliessen();
        block_ += s;
    }
    // Writes the last block; call once after the end mark.
    void abschliessen()
    {
        // Taken before the padding; after the final call it is the fill of the last block, which
        // verwaltung() reports.
        benutzt_ = int(block_.size());
        daten_ += block_.leftJustified(blockgroesse, '\0');
        block_.clear();
    }
    const QByteArray &daten() const { return daten_; }
    int bloecke() const { return int(daten_.size() / blockgroesse); }
    int benutztImLetzten() const { return benutzt_; }

private:
    QByteArray daten_;
    QByteArray block_;
    int benutzt_ = 0;
};

QByteArray ansi(const QString &s)
{
    return os::toWindows1252(s);
}

// Labels and booking texts use code page 850, whereas the header fields go through ansi().
QByteArray oem(const QString &s)
{
    return os::CodePage::cp850().fromUnicode(s);
}

// Two bytes, low byte first: 300 (0x012C) becomes 2C 01. The value has to lie within 0 to 65535.
QByteArray binaer(int wert)
{
    QByteArray b(2, '\0');
    b[0] = char(wert & 0xFF);
    b[1] = char((wert >> 8) & 0xFF);
    return b;
}

// "1234" with 7 places gives "0001234"; text that is no number gives zeros. Padding does not
// shorten, so the entry may have no more digits than the field.
QString ziffern(const QString &text, int stellen)
{
    return u"%1"_s.arg(text.trimmed().toLongLong(), stellen, 10, QChar(u'0'));
}

QString ttmmjj(int datum)
{
    return u"%1%2%3"_s.arg(tagvon(datum), 2, 10, QChar(u'0'))
        .arg(monatvon(datum), 2, 10, QChar(u'0'))
        .arg(jahrvon(datum) % 100, 2, 10, QChar(u'0'));
}

// The fixed fields of the records, from the dialog's entries.
struct Kopf {
    explicit Kopf(const DatevAltAuftrag &a)
    {
        traeger = a.datentraegerNummer.trimmed().rightJustified(3, u'0').left(3);
        QString k = grossumlaut(a.namenskuerzel.left(2)).left(2).toUpper();
        kuerzel = k.leftJustified(2, u' ');
        berater = ziffern(a.beraterNummer, 7);
        mandant = ziffern(a.mandantenNummer, 5);
        const QString jj = u"%1"_s.arg(jahrvon(a.von) % 100, 2, 10, QChar(u'0'));
        // Number and year form one six-character field: "12" in 2001 becomes "001201". The label
        // file uses the fixed number 0099 in its place.
        abrechnung = ziffern(a.abrechnungsNummer, 4) + jj;
        beschriftungsAbrechnung = u"0099"_s + jj;
        von = ttmmjj(a.von);
        bis = ttmmjj(a.bis);
        name = a.beraterName.left(9).leftJustified(9, u' ');
    }
    QString traeger, kuerzel, berater, mandant, abrechnung, beschriftungsAbrechnung, von, bis, name;
};

QByteArray vorlauf(const Kopf &k, bool buchungen)
{
    // The literal is split because "1" is a hex digit and would otherwise be read as part of the
    // \x18 escape.
    QByteArray s("\x1D\x18"
                 "1");
    s += ansi(k.traeger) + (buchungen ? "11" : "13") + ansi(k.kuerzel + k.berater + k.mandant);
    if (buchungen)
        s += ansi(k.abrechnung + k.von + k.bis) + "001";
    else
        s += ansi(k.beschriftungsAbrechnung);
    return s + QByteArray(36, ' ') + "y";
}

struct Konto {
    bool gefunden = false;
    bool automatik = false;
    int gruppe = 0;
    int klasse = 1;
    QString ustidnr;
};

class Konten {
public:
    explicit Konten(datamodule::TD_C1 &c1) : c1_(c1) {}
    const Konto &operator()(int nr, bool soll)
    {
        // The side belongs to the key, as an unknown account gets a different group on each: 1200
        // is cached as 2401 for debit and 2400 for credit.
        const qint64 schluessel = qint64(nr) * 2 + (soll ? 1 : 0);
        auto it = konten_.find(schluessel);
        if (it != konten_.end())
            return *it;
        Konto k;
        db::Query q(c1_.books(), u"SELECT Bilpos, Datev, Ustidnr FROM K WHERE Ktonr = :k"_s);
        q.setParam(u"k"_s, nr);
        q.open();
        if (q.isEmpty()) {
            // Both groups lie between 8 and 41, so an unknown account cannot be the one whose
            // class determines the tax key in buchungen().
            k.gruppe = soll ? 16 : 40;
        } else {
            k.gefunden = true;
            k.gruppe = c1_.getstandard(q.field(0).asInteger());
            k.automatik = q.field(1).asString().contains(u'A');
            k.ustidnr = q.field(2).asString();
            k.klasse = c1_.getktoustschl(nr);
        }
        return *konten_.insert(schluessel, k);
    }

private:
    datamodule::TD_C1 &c1_;
    QHash<qint64, Konto> konten_;
};

QByteArray kontenbeschriftungen(datamodule::TD_C1 &c1, const Kopf &k, Blockdatei &d)
{
    d.satz(vorlauf(k, false));
    db::Query q(c1.books(), u"SELECT Ktonr, Bezeichnung FROM K ORDER BY Ktonr"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString bezeichnung = q.field(1).asString();
        d.satz("t" + QByteArray::number(q.field(0).asInteger()) + trenner +
               oem(bezeichnung.isEmpty() ? u"NICHT BENANNT"_s : bezeichnung.left(40)) + ende + "y");
    }
    d.satz("z");
    d.abschliessen();
    return d.daten();
}

// Digits "0042" become "42" and "000" becomes "0"; a number without digits also gives "0".
QString belegnummer(const QString &beleg)
{
    QString z = nurziffern(beleg);
    while (z.size() > 1 && z.startsWith(u'0'))
        z.remove(0, 1);
    return z.isEmpty() ? u"0"_s : z;
}

// The booking records; false when the period holds none.
bool buchungen(datamodule::TD_C1 &c1, const DatevAltAuftrag &a, const Kopf &kopf, Blockdatei &d)
{
    // COALESCE keeps rows whose Art is NULL, which the comparison with 1024 would otherwise drop.
    db::Query q(c1.books(),
                u"SELECT Belegdatum, Beleg, Soll, Haben, Bruttobetrag, Ustsatz, Ustart, Art,"
                u" Kommentar FROM J WHERE Belegdatum BETWEEN :von AND :bis"
                u" AND Bruttobetrag <> 0 AND COALESCE(Art, 0) <> 1024 ORDER BY Zaehler"_s);
    q.setParam(u"von"_s, a.von);
    q.setParam(u"bis"_s, a.bis);
    q.open();
    if (q.isEmpty())
        return false;
    d.satz(vorlauf(kopf, true));
    Konten konten(c1);
    DatevSatzCache saetze(c1);
    // True when the whole period lies within 1999 to 2001; the records then carry a currency mark.
    const bool euroUebergang =
        a.von > sicheresdatum(1998, 12, 31) && a.bis < sicheresdatum(2002, 1, 1);
    // Starting at "0" means a first booking without a document number writes no "b" field.
    QString vorherBeleg = u"0"_s;
    int vorherDatum = 0;
    int vorherKonto = 0;
    qint64 summe = 0;
    for (; !q.eof(); q.next()) {
        const int datum = q.field(0).asInteger();
        int soll = q.field(2).asInteger();
        int haben = q.field(3).asInteger();
        // Account 0 is exchanged for the substitute; if that is 0 too, the row is skipped below.
        soll = soll == 0 ? a.nullsubstitut : soll;
        haben = haben == 0 ? a.nullsubstitut : haben;
        if ((q.field(7).asInteger() & (4 | 8)) != 0 || soll == 0 || haben == 0)
            continue;
        // Copied, not referenced: the second lookup may insert into the hash and move the first
        // entry.
        const Konto ks = konten(soll, true);
        const Konto kh = konten(haben, false);
        const double r = q.field(5).asFloat();
        const int t = q.field(6).asInteger();
        const int gs = ks.gruppe;
        const int gh = kh.gruppe;

        int konto = soll;
        int gegen = haben;
        bool negativ = false;
        int klasse = -1; // no key
        // Decides which side becomes the record's account. With groups 10 debit and 50 credit, the
        // debit account leads, the amount stays positive and the credit account supplies the
        // class; with 50 and 10 the sides swap and the sign turns. If neither case applies, the
        // sides swap just to continue the previous record's account, and no tax key is set.
        if ((gs < 42 && gh > 41) || (gs < 42 && gh < 8 && r > 0.001)) {
            klasse = kh.klasse;
        } else if ((gs > 41 && gh < 42) || (gh < 42 && gs < 8 && r > 0.001)) {
            konto = haben;
            gegen = soll;
            negativ = true;
            klasse = ks.klasse;
        } else if (haben == vorherKonto) {
            konto = haben;
            gegen = soll;
            negativ = true;
        }
        int schluessel = 0;
        if (klasse >= 0) {
            schluessel =
                alterSteuerschluessel(ks.automatik || kh.automatik, klasse, t, r, saetze(datum));
        }
        // Converted before rounding: 23.80 at factor 0.51129 is 1216.87 and becomes 1217 cents.
        // The total adds these rounded values, so it matches the records.
        qint64 cent = qint64(std::nearbyint(q.field(4).asFloat() * 100 * a.waehrungsfaktor));
        if (negativ)
            cent = -cent;
        summe += cent;

        QByteArray s = cent > 0 ? "+" + QByteArray::number(cent) : QByteArray::number(cent);
        // The key sits in front of a five-digit account: key 3 with account 8400 gives 308400. The
        // 64-bit sum leaves room for long keys.
        s += "a" + QByteArray::number(qint64(gegen) + qint64(schluessel) * 100000);
        const QString beleg = belegnummer(q.field(1).asString());
        // Document number, date and account are written on change alone; the date is repeated when
        // the account changes.
        if (beleg != vorherBeleg)
            s += "b" + beleg.toLatin1();
        if (datum != vorherDatum || konto != vorherKonto)
            s += "d" + ansi(datumttmmjjjj(datum).left(5).remove(u'.'));
        if (konto != vorherKonto)
            s += "e" + QByteArray::number(konto);
        const QString kommentar = q.field(8).asString();
        if (!kommentar.isEmpty())
            s += trenner + oem(kommentar.left(30)) + ende;
        QString ustid = ks.ustidnr;
        ustid.remove(u' ');
        if (ustid.isEmpty())
            ustid = kh.ustidnr;
        if ((t == 6 || t == 16 || t == 18 || t == 58 || t == 59) && !ustid.isEmpty())
            s += '\xBA' + ansi(ustid) + ende;
        if (euroUebergang)
            s += a.waehrungsfaktor >= 0.9 ? "o2" : "o1";
        d.satz(s + "y");
        // Reached by written records alone, so a skipped row does not disturb what the next one is
        // compared with.
        vorherBeleg = beleg;
        vorherDatum = datum;
        vorherKonto = konto;
    }
    // The sum carries its sign in the letter: "x" for zero or more, "w" for a negative sum given
    // as its absolute value.
    d.satz((summe >= 0 ? "x" + QByteArray::number(summe) : "w" + QByteArray::number(-summe)) +
           "yz");
    d.abschliessen();
    return true;
}

QByteArray verwaltung(const DatevAltAuftrag &a, const Kopf &k, const Blockdatei *beschriftung,
                      const Blockdatei &buchung)
{
    const int anzahl = beschriftung ? 2 : 1;
    QByteArray kopfsatz =
        ansi(k.traeger) + "   " +
        ansi(QString::number(a.beraterNummer.trimmed().toLongLong())).leftJustified(7, ' ', true) +
        ansi(k.name) + " " + binaer(anzahl) + binaer(anzahl);
    // The header is padded to 64 bytes, and one record per data file follows.
    QByteArray v = kopfsatz.leftJustified(64, ' ');
    const auto datei = [&](int nummer, bool buchungen, const Blockdatei &d) {
        QByteArray s = "V" + binaer(nummer) + (buchungen ? "11" : "13") +
                       ansi(k.kuerzel + k.berater + k.mandant) +
                       ansi(buchungen ? k.abrechnung : k.beschriftungsAbrechnung);
        // The blanks replace 4 + 6 + 6 + 3 characters, so the later fields keep their position in
        // both kinds of record.
        s += buchungen ? "0000" + ansi(k.von + k.bis) + "001" : QByteArray(19, ' ');
        s += QByteArray(4, ' ') + binaer(d.bloecke()) + binaer(d.benutztImLetzten()) + binaer(1) +
             QByteArray(9, ' ') + "1";
        v += s;
    };
    if (beschriftung)
        datei(1, false, *beschriftung);
    // The booking file takes the last number, 2 after a label file and otherwise 1, which agrees
    // with its name DE002 or DE001.
    datei(anzahl, true, buchung);
    return v;
}

} // namespace

DatevAltErgebnis writedatevalt(datamodule::TD_C1 &c1, const DatevAltAuftrag &a,
                               const DatevDateischreiber &schreiber)
{
    DatevAltErgebnis e;
    const Kopf kopf(a);
    Blockdatei buchungsdatei;
    // Comes first so that an empty period returns before a file is written.
    if (!buchungen(c1, a, kopf, buchungsdatei)) {
        e.fehler = u"Im angegebenen Zeitraum sind keine exportierbaren Buchungen vorhanden"_s;
        return e;
    }
    Blockdatei beschriftungsdatei;
    if (a.kontenbeschriftungen)
        kontenbeschriftungen(c1, kopf, beschriftungsdatei);

    const DatevDateischreiber schreiben = schreiber ? schreiber : accounts::dateiSchreiben;
    const auto datei = [&](const QString &name, const QByteArray &inhalt) {
        // After a failure the remaining files are skipped; those already written stay listed in
        // the result.
        if (!e.fehler.isEmpty())
            return;
        if (schreiben(a.ordner + u'/' + name, inhalt))
            e.fehler = u"Die Datei "_s + name + u" konnte nicht vollständig geschrieben werden."_s;
        else
            e.dateien << name;
    };
    if (a.kontenbeschriftungen)
        datei(u"DE001."_s, beschriftungsdatei.daten());
    datei(a.kontenbeschriftungen ? u"DE002."_s : u"DE001."_s, buchungsdatei.daten());
    datei(u"DV01."_s, verwaltung(a, kopf, a.kontenbeschriftungen ? &beschriftungsdatei : nullptr,
                                 buchungsdatei));
    return e;
}

} // namespace zelto::exchange
