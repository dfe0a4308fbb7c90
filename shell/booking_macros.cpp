/*
 * Turns journal rows into macro text and plays such text back as new rows. Recording reads rows of
 * `J` by counter into `Makrozeile`, joins the fields with "*" and stores the lines in `BM`;
 * playing splits the text again and posts one row per line through the journal module's own table.
 * The whole text is parsed before the booking transaction opens, so bad text is reported while the
 * journal is still untouched. Writer and reader share only the field order, so a change to one
 * needs the same change in the other.
 */
#include "shell/booking_macros.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_row.h"
#include "core/routines/amounts.h"
#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"
#include "shell/compound_range.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

namespace zelto::shell {

using namespace Qt::Literals::StringLiterals;
namespace art = datamodule::art;

namespace {

constexpr int felder = 6;

// The shortcut as the menu looks it up: upper case, umlauts transliterated.
QChar gross(QChar c)
{
    // The transliteration can be longer than one character; only its first one counts.
    const QString g = routines::grossumlaut(QString(c));
    return g.isEmpty() ? c : g.at(0);
}

// A counter without a row adds nothing. `faktor` multiplies here and divides in zeileBuchen: a
// stored 59.5 recorded at factor 2 becomes 119, and playing it at factor 2 gives 59.5 again.
void zeileAnhaengen(QStringList &zeilen, datamodule::TD_C1 &c1, int zaehler, double faktor)
{
    db::Query q(c1.books(), u"SELECT Soll, Haben, Bruttobetrag, Ustsatz, Erfolgsrechnung,"
                            u" Kommentar FROM J WHERE Zaehler = :z"_s);
    q.setParam(u"z"_s, zaehler);
    q.open();
    if (q.eof())
        return;
    Makrozeile z;
    z.soll = q.field(0).asInteger();
    z.haben = q.field(1).asInteger();
    z.betrag = routines::rundebetrag(routines::currencyDecimals, q.field(2).asFloat() * faktor, 1);
    z.satz = q.field(3).asFloat();
    z.erfolgsrechnung = q.field(4).asString();
    z.kommentar = q.field(5).asString();
    zeilen << makrozeileText(z);
}

db::Field &feld(datamodule::TD_B1 &b1, const QString &name)
{
    return b1.J.fieldByName(name);
}

// One played line into the current new row, posted; then the next new row.
void zeileBuchen(datamodule::TD_B1 &b1, const Makrozeile &z, int datum, const QString &beleg,
                 double ewaehrungsfaktor, bool letzter)
{
    // The guard lowers the flag on every way out, also when post throws, so later entries by hand
    // never run with it set.
    b1.makrobuchung = true;
    const auto zurueck = qScopeGuard([&b1] { b1.makrobuchung = false; });
    feld(b1, u"Belegdatum"_s).setAsDate(datum);
    feld(b1, u"Beleg"_s).setAsString(beleg);
    feld(b1, u"Soll"_s).setAsInteger(z.soll);
    feld(b1, u"Haben"_s).setAsInteger(z.haben);
    // The macro line carries the gross amount only. Net goes in as 0 and posting works it out: 119
    // at 0.19 ends as net 100 and tax 19.
    feld(b1, u"Nettobetrag"_s).setAsFloat(0);
    feld(b1, u"Bruttobetrag"_s)
        .setAsFloat(routines::rundebetragdatum(z.betrag / ewaehrungsfaktor, datum));
    feld(b1, u"Ustsatz"_s).setAsFloat(z.satz);
    feld(b1, u"Erfolgsrechnung"_s).setAsString(z.erfolgsrechnung);
    feld(b1, u"Kommentar"_s).setAsString(z.kommentar);
    // Reads date, debit and credit from the row, so it has to follow those assignments and precede
    // the post.
    kontenpaarBestimmen(b1);
    b1.J.post();
    // A row the rules dropped (no account, no amount) books nothing: the macro stops.
    if (b1.J.state() != db::DataSetState::Browse)
        throw db::Abort();
    // Between lines the flag stays up while the next row is appended; after the last line it is
    // already down, so the blank row left for the user starts as an ordinary one.
    b1.makrobuchung = !letzter;
    b1.J.append();
}

} // namespace

// Letters follow the digits: "m" is raised to "M", which is 10 + 12 = 22.
int makroindex(QChar c)
{
    const QChar g = gross(c);
    if (g >= u'0' && g <= u'9')
        return g.unicode() - u'0';
    if (g >= u'A' && g <= u'Z')
        return 10 + g.unicode() - u'A';
    return -1;
}

// Inverse of makroindex: 22 gives "A" + 12 = "M". A position outside 0 to 35 gives a null
// character.
QChar makrozeichen(int n)
{
    if (n >= 0 && n <= 9)
        return QChar(char16_t(u'0' + n));
    if (n >= 10 && n <= 35)
        return QChar(char16_t(u'A' + n - 10));
    return {};
}

QString makrofeld(int n, const QString &zeile)
{
    if (n < 0 || n >= felder)
        return {};
    const QStringList teile = zeile.split(u'*');
    // The split also cuts inside the comment, so everything from the sixth part on is joined
    // again: "Miete * März" arrives as two parts and leaves as one. With fewer than six parts
    // there is no comment.
    if (n == felder - 1)
        return teile.size() < felder ? QString() : teile.mid(felder - 1).join(u'*');
    return teile.value(n);
}

QStringList makrozeilen(const QString &buchungen)
{
    // CR LF must stand first in the pattern, otherwise each pair would count as two line ends and
    // add an empty line.
    static const QRegularExpression zeilenende(u"\r\n|\r|\n"_s);
    QStringList zeilen = buchungen.split(zeilenende);
    // Only trailing empty lines go. Those in the middle stay, so that positions in the list match
    // the line numbers in error messages.
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// Empty texts keep their separators, so 1, 2, 1234.5 and 0 without texts give "1*2*1234,5*0**" and
// still read back as six fields.
QString makrozeileText(const Makrozeile &z)
{
    return QStringList{
        QString::number(z.soll),     QString::number(z.haben), routines::zahlkomma(z.betrag),
        routines::zahlkomma(z.satz), z.erfolgsrechnung,        z.kommentar}
        .join(u'*');
}

std::optional<QList<Makrozeile>> makroLesen(const QString &name, const QString &buchungen,
                                            QString &fehler)
{
    QList<Makrozeile> ergebnis;
    const QStringList zeilen = makrozeilen(buchungen);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString &zeile = zeilen.at(i);
        // Skips notes and headings, and also a line that begins with a blank or a minus sign.
        // Skipped lines still count in the number shown in a message.
        if (zeile.isEmpty() || !zeile.at(0).isDigit())
            continue;
        const auto zahl = [&](int n, const QString &feldname) -> std::optional<double> {
            const QString text = makrofeld(n, zeile);
            const std::optional<double> wert = routines::zahlaustext(text);
            if (!wert)
                fehler = u"Zeile %1 des Makros \"%2\": \"%3\" ist im Feld \"%4\" keine Zahl. Das "
                         u"Makro wurde nicht gebucht."_s.arg(QString::number(i + 1), name, text,
                                                             feldname);
            return wert;
        };
        const auto ganz = [&](int n, const QString &feldname) -> std::optional<int> {
            const QString text = makrofeld(n, zeile).trimmed();
            bool ok = false;
            const int wert = text.toInt(&ok);
            if (!ok) {
                fehler = u"Zeile %1 des Makros \"%2\": \"%3\" ist im Feld \"%4\" keine Zahl. Das "
                         u"Makro wurde nicht gebucht."_s.arg(QString::number(i + 1), name, text,
                                                             feldname);
                return std::nullopt;
            }
            return wert;
        };
        // Each field is read only if the one before it was a number, so `fehler` names the first
        // bad field and `satz` has a value only when all four do.
        const std::optional<int> soll = ganz(0, u"Soll"_s);
        const std::optional<int> haben = soll ? ganz(1, u"Haben"_s) : std::nullopt;
        const std::optional<double> betrag = haben ? zahl(2, u"Betrag"_s) : std::nullopt;
        const std::optional<double> satz = betrag ? zahl(3, u"USt-Satz"_s) : std::nullopt;
        if (!satz)
            return std::nullopt;
        ergebnis.append({*soll, *haben, *betrag, *satz, makrofeld(4, zeile), makrofeld(5, zeile)});
    }
    return ergebnis;
}

QStringList makroAufzeichnen(datamodule::TD_C1 &c1, const QList<int> &zaehler, double faktor)
{
    QStringList zeilen;
    // Counters already written. For the selection 2, 3, 4, 1 with rows 1 to 3 forming one compound
    // booking, 2 brings in 1, 2 and 3, then 3 is skipped, 4 is added and 1 is skipped.
    QSet<int> genommen;
    for (const int z : zaehler) {
        if (genommen.contains(z))
            continue;
        const QVariant bits =
            c1.books().selectValue(u"SELECT Art FROM J WHERE Zaehler = ?"_s, QVariantList{z});
        if (!bits.isValid())
            continue;
        if (!(bits.toInt() & (art::sammelanfang | art::sammelfolge))) {
            zeileAnhaengen(zeilen, c1, z, faktor);
            genommen.insert(z);
            continue;
        }
        const auto [erster, letzter] = sammelbereich(c1.books(), z);
        for (const int teil : zaehlerZwischen(c1.books(), erster, letzter)) {
            if (genommen.contains(teil))
                continue;
            zeileAnhaengen(zeilen, c1, teil, faktor);
            genommen.insert(teil);
        }
    }
    return zeilen;
}

void makroSpeichern(datamodule::TD_C1 &c1, const QString &name, const QString &kurzzeichen,
                    const QStringList &zeilen)
{
    db::Database &books = c1.books();
    db::Transaction tx(books);
    const bool vorhanden =
        books.selectValue(u"SELECT 1 FROM BM WHERE BMName = ?"_s, QVariantList{name}).isValid();
    if (!vorhanden)
        books.exec(u"INSERT INTO BM (BMName) VALUES (?)"_s, QVariantList{name});
    // Only the first character is stored. An empty shortcut is accepted and keeps the macro out of
    // the menu.
    books.exec(u"UPDATE BM SET BMShortCut = ? WHERE BMName = ?"_s,
               QVariantList{QVariant(kurzzeichen.left(1)), QVariant(name)});
    if (!zeilen.isEmpty())
        books.exec(u"UPDATE BM SET BMBuchungen = ? WHERE BMName = ?"_s,
                   QVariantList{QVariant(zeilen.join(u"\r\n"_s) + u"\r\n"_s), QVariant(name)});
    tx.commit();
    // The rows were written by SQL past the open table `BM`, which shows them only after a
    // refresh.
    if (c1.BM.active())
        c1.BM.refresh();
}

QList<std::pair<int, QString>> makromenue(db::Database &books)
{
    QList<std::pair<int, QString>> menue;
    QSet<int> belegt;
    db::Query q(books,
                u"SELECT BMShortCut, BMName FROM BM WHERE BMShortCut <> '' ORDER BY BMName"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString zeichen = q.field(0).asString();
        const int index = zeichen.isEmpty() ? -1 : makroindex(zeichen.at(0));
        // The query is ordered by name, so the first macro to claim a position keeps it.
        if (index < 0 || belegt.contains(index))
            continue;
        belegt.insert(index);
        menue.append({index, q.field(1).asString()});
    }
    return menue;
}

std::optional<Makro> makroFuer(db::Database &books, QChar kurzzeichen)
{
    const int index = makroindex(kurzzeichen);
    if (index < 0)
        return std::nullopt;
    db::Query q(books, u"SELECT BMShortCut, BMName, BMBuchungen FROM BM WHERE BMShortCut <> ''"
                       u" ORDER BY BMName"_s);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString zeichen = q.field(0).asString();
        // Compared by position instead of in SQL, so case and umlauts fold exactly as in the menu.
        // The query leaves out empty shortcuts, which at(0) depends on.
        if (makroindex(zeichen.at(0)) == index)
            return Makro{q.field(1).asString(), q.field(2).asString()};
    }
    return std::nullopt;
}

// The result goes into `kombiustart` of the module and not into the row, so it describes the row
// only until its date or accounts change.
void kontenpaarBestimmen(datamodule::TD_B1 &b1)
{
    datamodule::TD_C1 &c1 = b1.c1();
    const double datum = b1.J.fieldByName(u"Belegdatum"_s).asDateTime();
    b1.kombiustart = c1.getkombiustart(
        datum, b1.J.fieldByName(u"Soll"_s).asInteger(), b1.J.fieldByName(u"Haben"_s).asInteger(),
        c1.getUStVerfahren(datum), b1.vg, b1.bmih, b1.erfart, b1.erfvg);
}

bool makroBuchen(datamodule::TD_B1 &b1, const Makro &makro, int datum, const QString &beleg,
                 double ewaehrungsfaktor)
{
    QString fehler;
    const std::optional<QList<Makrozeile>> zeilen = makroLesen(makro.name, makro.buchungen, fehler);
    if (!zeilen) {
        ui::showError(fehler);
        return false;
    }
    // A text with nothing to play fails without a message, unlike one that cannot be read.
    if (zeilen->isEmpty())
        return false;
    db::Table &J = b1.J;
    // Remembered so that a failure clears only a compound booking begun by this macro, not one the
    // user already had open.
    const int sammelVorher = b1.sb_merker;
    bool gebucht = false;
    {
        db::Transaction tx(b1.c1().books());
        try {
            // A row being edited is posted first, within the transaction, so a later failure takes
            // that change back too. A new row that is already open is used for the first line.
            if (J.state() == db::DataSetState::Edit)
                J.post();
            if (J.state() == db::DataSetState::Browse)
                J.append();
            for (qsizetype i = 0; i < zeilen->size(); ++i)
                zeileBuchen(b1, zeilen->at(i), datum, beleg, ewaehrungsfaktor,
                            i == zeilen->size() - 1);
            tx.commit();
            gebucht = true;
        } catch (const db::DbError &e) {
            ui::showError(e.message());
        } catch (const db::Abort &) {
            // Refused by the booking rules, which said why.
        }
        // The unposted row is dropped while the transaction is still open; leaving the block then
        // rolls back the posted ones, and only after that does the refresh read the journal.
        if (!gebucht && J.state() != db::DataSetState::Browse)
            J.cancel();
    }
    if (!gebucht) {
        J.refresh();
        // A compound booking the macro began went with the rolled-back rows: its state goes too.
        if (sammelVorher < 1 && b1.sb_merker > 0)
            b1.sbaufraeumen();
    }
    return gebucht;
}

QString makrodateienKopieren(const QStringList &dateien, const QString &arbeitsordner)
{
    for (const QString &datei : dateien) {
        const QString ziel = QDir(arbeitsordner).filePath(QFileInfo(datei).fileName());
        // A file that already lies in the working folder is left alone, since source and target
        // would be the same.
        if (QFileInfo(datei).absoluteFilePath() == QFileInfo(ziel).absoluteFilePath())
            continue;
        // Stops at the first failure; files copied before it stay in the folder.
        if (!routines::dateikopieren(datei, ziel))
            return u"Die Datei \"%1\" konnte nicht nach \"%2\" kopiert werden."_s.arg(
                datei, arbeitsordner);
    }
    return {};
}

} // namespace zelto::shell
