#include "exchange/text/text_import_run.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/import_questions.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/amounts.h"
#include "platform/db/db_error.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"
#include "platform/os/code_page.h"
#include "platform/ui/message_box.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// Keeps a data set's grids quiet while a run lasts; they catch up once at its end, also when
// the run ends with an error.
class Angehalten {
public:
    explicit Angehalten(db::DataSet &daten) : daten_(daten) { daten_.disableControls(); }
    ~Angehalten() { daten_.enableControls(); }
    Angehalten(const Angehalten &) = delete;
    Angehalten &operator=(const Angehalten &) = delete;

private:
    db::DataSet &daten_;
};

// A compound booking being read: its lines are booked under one savepoint, which is kept only
// when they balance.
struct Sammelbuchung {
    std::unique_ptr<db::Transaction> sicherung;
    QStringList zeilen;
    double differenz = 0;
    bool offen() const { return sicherung != nullptr; }
};

// A line of a compound booking names an account on one side only.
bool sammelzeile(const ImportEinstellungen &e, const QString &zeile)
{
    bool sollOk = false;
    bool habenOk = false;
    const int soll = zielwert(e, zeile, 3).trimmed().toInt(&sollOk);
    const int haben = zielwert(e, zeile, 4).trimmed().toInt(&habenOk);
    return sollOk && habenOk && (soll == 0) != (haben == 0);
}

// What the row just posted adds to its compound booking's difference: debit-only rows add,
// credit-only rows subtract.
double gebuchterBetrag(db::Database &buecher)
{
    db::Rows zeile(buecher, u"SELECT Soll, Nettobetrag + Steuerbetrag FROM J ORDER BY Zaehler "
                            u"DESC LIMIT 1"_s);
    if (!zeile.next())
        return 0;
    return zeile.integer(0) == 0 ? -zeile.number(1) : zeile.number(1);
}

QString unausgeglichen(double differenz)
{
    return u"Die zusammengesetzte Buchung ist nicht ausgeglichen (Differenz %1); keine ihrer "
           u"Zeilen wurde gebucht."_s.arg(routines::betragtext(std::abs(differenz)));
}

// One line under its own savepoint: a refused line, also one refused by a question it would have
// needed, leaves nothing behind.
bool zeileEinlesen(datamodule::TD_B1 &b1, const ImportLauf &lauf, const QString &zeile,
                   QString &grund, QList<Bankaenderung> &bankaenderungen)
{
    const qsizetype gemeldet = b1.einlesefehler.size();
    const qsizetype geaendert = bankaenderungen.size();
    db::Transaction schritt(b1.c1().books());
    try {
        const bool genommen =
            lauf.klasse == Dateiklasse::Buchungen
                ? buchungeinlesen(b1, lauf.einstellungen, zeile, grund)
                : personenkontoeinlesen(b1, lauf.einstellungen, zeile, grund, bankaenderungen);
        if (genommen) {
            schritt.commit();
            return true;
        }
    } catch (const db::Abort &) {
        grund = b1.einlesefehler.size() > gemeldet ? b1.einlesefehler.last()
                                                   : u"Die Zeile wurde nicht angenommen."_s;
    }
    bankaenderungen.resize(geaendert);
    return false;
}

} // namespace

QList<QByteArray> dateizeilen(const QByteArray &inhalt)
{
    QList<QByteArray> zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < inhalt.size(); ++i) {
        const char c = inhalt[i];
        if (c != '\r' && c != '\n')
            continue;
        zeilen << inhalt.mid(anfang, i - anfang);
        if (c == '\r' && i + 1 < inhalt.size() && inhalt[i + 1] == '\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < inhalt.size())
        zeilen << inhalt.mid(anfang);
    return zeilen;
}

QString zeileDekodieren(const QByteArray &zeile, bool oem)
{
    return (oem ? os::CodePage::cp850() : os::CodePage::windows1252()).toUnicode(zeile);
}

LaufErgebnis dateieinlesen(datamodule::TD_B1 &b1, const QString &pfad, const ImportLauf &lauf)
{
    LaufErgebnis ergebnis;
    if (!QFileInfo(pfad).isFile()) {
        ergebnis.meldung = u"Die angegebene Datei existiert nicht!"_s;
        return ergebnis;
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        ergebnis.meldung = u"Die angegebene Datei konnte nicht geöffnet werden!"_s;
        return ergebnis;
    }
    const QList<QByteArray> zeilen = dateizeilen(datei.readAll());
    datei.close();
    if (zeilen.isEmpty()) {
        ergebnis.meldung = u"Die angegebene Datei ist leer!"_s;
        return ergebnis;
    }

    QList<Bankaenderung> bankaenderungen;
    // The journal grid and the account lists are redrawn once after the run, not per line.
    const Angehalten journalRuht(b1.J);
    const Angehalten kontenRuhen(b1.K);
    db::Database &buecher = b1.c1().books();
    db::Transaction lauftransaktion(buecher);
    {
        const datamodule::OhneRueckfragen ohneRueckfragen(b1);
        Sammelbuchung sammel;
        // Refuses the compound booking read so far as a whole: its lines are taken back and
        // listed.
        const auto sammelVerwerfen = [&](const QString &grund) {
            sammel.sicherung.reset();
            for (const QString &z : std::as_const(sammel.zeilen))
                ergebnis.fehler << z + u"  –  "_s + grund;
            sammel = Sammelbuchung();
        };
        for (qsizetype i = lauf.ersteZeileDaten ? 0 : 1; i < zeilen.size(); ++i) {
            if (lauf.zwischendurch)
                lauf.zwischendurch();
            const QString zeile = zeileDekodieren(zeilen[i], lauf.oem);
            const bool teil =
                lauf.klasse == Dateiklasse::Buchungen && sammelzeile(lauf.einstellungen, zeile);
            if (sammel.offen() && !teil)
                sammelVerwerfen(unausgeglichen(sammel.differenz));
            if (teil && !sammel.offen())
                sammel.sicherung = std::make_unique<db::Transaction>(buecher);
            QString grund;
            const bool genommen = zeileEinlesen(b1, lauf, zeile, grund, bankaenderungen);
            if (!teil) {
                if (genommen)
                    ++ergebnis.genommen;
                else
                    ergebnis.fehler << zeile + u"  –  "_s + grund;
                continue;
            }
            if (!genommen) {
                sammelVerwerfen(u"Eine andere Zeile der zusammengesetzten Buchung wurde "
                                u"zurückgewiesen; keine ihrer Zeilen wurde gebucht."_s);
                ergebnis.fehler << zeile + u"  –  "_s + grund +
                                       u"; keine Zeile der zusammengesetzten Buchung wurde "
                                       u"gebucht."_s;
                continue;
            }
            sammel.zeilen << zeile;
            sammel.differenz += gebuchterBetrag(buecher);
            if (routines::betraggleich(sammel.differenz, 0)) {
                sammel.sicherung->commit();
                ergebnis.genommen += int(sammel.zeilen.size());
                sammel = Sammelbuchung();
            }
        }
        if (sammel.offen())
            sammelVerwerfen(unausgeglichen(sammel.differenz));
    }
    if (!bankaenderungen.isEmpty()) {
        QStringList liste;
        for (const Bankaenderung &a : bankaenderungen)
            liste << a.text();
        const QString frage =
            u"Die Datei ändert die Bankverbindung bestehender Konten:\n\n"_s + liste.join(u'\n') +
            u"\n\nSollen die neuen Bankverbindungen gespeichert werden? Bei \"Nein\" bleiben die "
            u"bisherigen erhalten."_s;
        if (ui::confirm(frage, ui::Button::No)) {
            bankaenderungenSpeichern(b1, bankaenderungen);
            ergebnis.bankaenderungenGespeichert = int(bankaenderungen.size());
        }
    }
    lauftransaktion.commit();
    // The batch number of a Trevo booking file, whatever kind the file was read as.
    if (const int nummer = trevoNummer(pfad); nummer >= 0)
        b1.c1().setTrevopn(nummer);
    return ergebnis;
}

} // namespace zelto::exchange
