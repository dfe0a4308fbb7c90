#include "exchange/text/text_import_run.h"

#include "core/datamodule/td_b1.h"
#include "core/datamodule/td_c1.h"
#include "platform/db/transaction.h"
#include "platform/os/code_page.h"
#include "platform/ui/message_box.h"

#include <QFile>
#include <QFileInfo>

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
    db::Transaction lauftransaktion(b1.c1().books());
    for (qsizetype i = lauf.ersteZeileDaten ? 0 : 1; i < zeilen.size(); ++i) {
        if (lauf.zwischendurch)
            lauf.zwischendurch();
        const QString zeile = zeileDekodieren(zeilen[i], lauf.oem);
        QString grund;
        const bool genommen =
            lauf.klasse == Dateiklasse::Buchungen
                ? buchungeinlesen(b1, lauf.einstellungen, zeile, grund)
                : personenkontoeinlesen(b1, lauf.einstellungen, zeile, grund, bankaenderungen);
        if (genommen)
            ++ergebnis.genommen;
        else
            ergebnis.fehler << zeile + u"  –  "_s + grund;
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
