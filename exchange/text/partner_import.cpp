/*
 * Reads one delimited line into a personal account and writes it through the data set K inside a
 * transaction of its own. personenkontoeinlesen checks the number, finds or appends the account,
 * merges the connected columns into its address record and posts. A bank connection that would
 * replace a stored one is left out of the record and appended to the caller's list instead;
 * bankaenderungenSpeichern later writes such a list. Both writers rebuild the record in the field
 * Data and append the tags that the record writer does not know.
 */
#include "exchange/text/partner_import.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/address_tags.h"
#include "core/routines/amounts.h"
#include "platform/db/db_error.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// The Ktoart that new accounts get and that an existing account must have to be updated.
constexpr int personenkonto = 3;
constexpr int matchcodeLaenge = 20;

// The values are the target numbers of zielSpalten for personal accounts, counted from 1 in the
// same order. They are passed as plain numbers to verbundeneSpalte, so the order here must follow
// that list.
enum Ziel {
    Kontonummer = 1,
    Bilanzposition,
    Anrede,
    Name1,
    Name2,
    Strasse,
    Plz,
    Ort,
    Email,
    Telefon,
    Fax,
    UStIdNr,
    Bankkonto,
    Blz,
    Mahnungen,
    Bemerkung,
    Matchcode,
    Iban,
    Bic
};

// A customer is not dunned when the dunning column says no.
bool mahnungAus(const QString &text)
{
    // The single characters are compared exactly, the two words without regard to case. Other
    // text, "nein" and an empty value included, does not switch dunning off.
    static const QStringList nein = {u"0"_s, u"K"_s, u"k"_s, u"N"_s, u"n"_s, u"o"_s};
    const QString gross = text.toUpper();
    return nein.contains(text) || gross == u"FALSE"_s || gross == u"FALSCH"_s;
}

// Counterpart of bankSetzen: both must cover the same four fields, or a change in one of them
// would go unnoticed or unsaved.
Bankverbindung bankAus(const routines::AddressRecord &a)
{
    return {a.accountNumber, a.bankCode, a.iban, a.bic};
}

// The tags of `record` that the record writer does not know (those of loan accounts, say), each
// with its value: a rewrite appends them again so that nothing the file does not name is lost.
QString fremdeTags(const QString &record)
{
    // Has to match the tags that adresseschreiben writes: one missing here would be appended a
    // second time, one too many would be lost on a rewrite.
    static const QStringList bekannt = {
        u"[ANREDE]"_s, u"[N1]"_s, u"[N2]"_s,           u"[STR]"_s, u"[ORT]"_s,  u"[TEL]"_s,
        u"[FAX]"_s,    u"[@]"_s,  u"[EOSEARCHDATA]"_s, u"[KTO]"_s, u"[BLZ]"_s,  u"[BK]"_s,
        u"[BEM]"_s,    u"[M]"_s,  u"[IBAN]"_s,         u"[BIC]"_s, u"[MREF]"_s, u"[MU]"_s};
    QString fremde;
    // For "[N1]Meier[ZI]5" the scan passes over [N1] and copies "[ZI]5". Text before the first
    // bracket is ignored.
    qsizetype at = record.indexOf(u'[');
    while (at >= 0) {
        const qsizetype zu = record.indexOf(u']', at);
        // A bracket that is never closed ends the scan; what follows it is not carried over.
        if (zu < 0)
            break;
        const qsizetype naechster = record.indexOf(u'[', zu);
        const QString tag = record.mid(at, zu - at + 1);
        // A tag's value runs up to the next opening bracket, or to the end of the record for the
        // last tag.
        if (!bekannt.contains(tag))
            fremde += naechster < 0 ? record.mid(at) : record.mid(at, naechster - at);
        at = naechster;
    }
    return fremde;
}

void bankSetzen(routines::AddressRecord &a, const Bankverbindung &b)
{
    a.accountNumber = b.konto;
    a.bankCode = b.blz;
    a.iban = b.iban;
    a.bic = b.bic;
}

} // namespace

QString bankText(const Bankverbindung &b)
{
    QStringList teile;
    if (!b.iban.isEmpty())
        teile << u"IBAN "_s + b.iban;
    if (!b.bic.isEmpty())
        teile << u"BIC "_s + b.bic;
    if (!b.konto.isEmpty())
        teile << u"Konto "_s + b.konto;
    if (!b.blz.isEmpty())
        teile << u"BLZ "_s + b.blz;
    return teile.isEmpty() ? u"keine"_s : teile.join(u", "_s);
}

QString Bankaenderung::text() const
{
    // Both bank texts go into one arg call, so a percent sign with a digit in the old text is not
    // taken for a placeholder of the new one.
    return u"Konto %1: Bankverbindung %2 → %3"_s.arg(konto).arg(bankText(alt), bankText(neu));
}

int anredeschluessel(const QString &text)
{
    bool ok = false;
    // A number must fit a short. One that does not, like a word such as "Herr", has more than one
    // character and ends as 0 below. Blanks around a number are ignored, but a letter must stand
    // alone and in upper case.
    const short zahl = text.trimmed().toShort(&ok);
    if (ok)
        return zahl;
    if (text.size() != 1)
        return 0;
    switch (text.front().unicode()) {
    case u'F':
        return 1;
    case u'K':
        return 2;
    case u'H':
        return 3;
    case u'W':
        return 4;
    case u'E':
        return 5;
    default:
        return 0;
    }
}

bool personenkontoeinlesen(datamodule::TD_B1 &b1, const ImportEinstellungen &e,
                           const QString &zeile, QString &grund,
                           QList<Bankaenderung> &bankaenderungen)
{
    grund.clear();
    const auto verbunden = [&](int ziel) { return verbundeneSpalte(e.verbindungen, ziel) > 0; };
    // "[" and "]" would open or close a tag inside the record.
    const auto wert = [&](int ziel) {
        // Each file value passes through here, so text from a line cannot add tags: "Zahlt [spät]"
        // is stored as "Zahlt spät".
        QString w = zielwert(e, zeile, ziel);
        w.remove(u'[');
        w.remove(u']');
        return w;
    };

    // Step 1:
    const QString nummerText = wert(Kontonummer);
    bool ok = false;
    // The whole trimmed text must convert: "12x" is refused here, before the table is touched.
    const int nummer = nummerText.trimmed().toInt(&ok);
    if (!ok) {
        grund = nummerText + u" ist keine gültige Kontonummer"_s;
        return false;
    }

    // Step 2: customer or supplier.
    const QString position = wert(Bilanzposition);
    const QString pos = routines::grossumlaut(position).trimmed();
    // A connected position column decides alone: 80001 with "kunde " becomes a customer, and 10003
    // with "1400" a supplier. Only without that column does the number count, with 70000 as the
    // first supplier.
    const bool kunde = pos == u"KUNDE"_s || pos == u"61"_s || pos == u"41"_s ||
                       (!verbunden(Bilanzposition) && nummer < 70000);

    db::Table &K = b1.K;
    // An edit still pending on the shared data set is dropped before the search moves it to
    // another record.
    if (K.state() != db::DataSetState::Browse)
        K.cancel();
    if (!K.active())
        K.open();
    // One transaction per line, so a failure here does not undo lines already committed.
    db::Transaction zeilenschritt(b1.c1().books());
    try {
        // Steps 3 and 4:
        const bool vorhanden = K.findKey({nummer});
        if (vorhanden && K.fieldByName(u"Ktoart"_s).asInteger() != personenkonto) {
            grund = u"Konto %1 ist kein Personenkonto"_s.arg(nummer);
            return false;
        }
        // What the file does not supply stays as the account has it.
        routines::AddressRecord a =
            vorhanden ? routines::adresselesen(K.fieldByName(u"Data"_s).asString())
                      : routines::AddressRecord{};
        // A connected column replaces the field even with a blank value; an unconnected one leaves
        // an existing account alone and gives a new one the default, "NEU" for the first name
        // line.
        const auto uebernehmen = [&](int ziel, QString &feld, const QString &leer = {}) {
            if (verbunden(ziel) || !vorhanden)
                feld = verbunden(ziel) ? wert(ziel) : leer;
        };
        const int anrede =
            verbunden(Anrede) || !vorhanden ? anredeschluessel(wert(Anrede)) : a.salutation.toInt();
        a.salutation = QString::number(anrede);
        uebernehmen(Name1, a.name1, u"NEU"_s);
        uebernehmen(Name2, a.name2);
        uebernehmen(Strasse, a.street);
        uebernehmen(Telefon, a.phone);
        uebernehmen(Fax, a.fax);
        uebernehmen(Email, a.email);
        uebernehmen(Bemerkung, a.remark);
        // Postcode and town share one field, joined by two blanks: "12345  Berlin".
        if (verbunden(Plz) || verbunden(Ort) || !vorhanden) {
            a.town = (verbunden(Plz) ? wert(Plz) + u"  "_s : QString()) +
                     (verbunden(Ort) ? wert(Ort) : QString());
        }
        // Suppliers get no dunning, whatever the column says.
        if (verbunden(Mahnungen) || !vorhanden)
            a.dunning = kunde && !mahnungAus(wert(Mahnungen));

        // The bank connection, as a whole from the file when it names any part of it; an IBAN
        // and BIC computed from account and bank code when it names neither.
        const Bankverbindung alt = bankAus(a);
        Bankverbindung bank = alt;
        if (verbunden(Bankkonto) || verbunden(Blz) || verbunden(Iban) || verbunden(Bic) ||
            !vorhanden) {
            bank = {wert(Bankkonto).trimmed(), wert(Blz).trimmed(), wert(Iban).trimmed(),
                    wert(Bic).trimmed()};
            // Account 532013000 with bank code 37040044 gives DE89370400440532013000. If the line
            // brings an IBAN but no BIC, the BIC stays empty.
            if (!bank.konto.isEmpty() && !bank.blz.isEmpty() && bank.iban.isEmpty() &&
                bank.bic.isEmpty()) {
                bank.iban = b1.c1().getibanfromkonto(bank.blz, bank.konto);
                bank.bic = b1.c1().getbicfromblz(bank.blz);
            }
        }
        // Only replacing a stored connection counts as a change, and emptying it counts too. New
        // accounts and accounts without bank data take the file's values at once; otherwise the
        // record keeps the old ones.
        const bool bankGeaendert = vorhanden && !alt.leer() && bank != alt;
        if (!bankGeaendert)
            bankSetzen(a, bank);

        // The name by the salutation: a person "surname, first name", a firm its two lines.
        QString name;
        const QString ort = u" ("_s + a.town + u')';
        // Another key, such as 7, leaves the name empty: step 5 then keeps the stored designation,
        // step 6 stores the empty one.
        if (anrede == 0 || anrede == 1)
            name = a.name1 + u' ' + a.name2 + ort;
        else if (anrede >= 2 && anrede <= 5)
            name = a.name1 + u", "_s + a.name2 + ort;
        QString matchcode = wert(Matchcode);
        if (matchcode.isEmpty())
            matchcode = a.name1 + u"  "_s + a.name2;
        // Cut after the conversion, because umlauts grow: "Müller" becomes "MUELLER".
        matchcode = routines::grossumlaut(matchcode).left(matchcodeLaenge);
        const QString ustidnr = wert(UStIdNr);

        if (vorhanden) {
            // Step 5:
            K.edit();
            if (!name.isEmpty())
                K.fieldByName(u"Bezeichnung"_s).setAsString(name);
            if (!ustidnr.isEmpty())
                K.fieldByName(u"UStIDNr"_s).setAsString(ustidnr);
            if (!matchcode.isEmpty())
                K.fieldByName(u"Matchcode"_s).setAsString(matchcode);
        } else {
            // Step 6:
            K.append();
            const auto setzen = [&K](const QString &feld, const QVariant &v) {
                K.fieldByName(feld).setValue(v);
            };
            setzen(u"Ktonr"_s, nummer);
            setzen(u"Ktoart"_s, personenkonto);
            // The three position fields are set together; Bilpos repeats the Aktivbilpos value for
            // a customer and the Passivbilpos value for a supplier.
            setzen(u"Aktivbilpos"_s, kunde ? 130201 : 130206);
            setzen(u"Passivbilpos"_s, kunde ? 240009 : 240005);
            setzen(u"Bilpos"_s, kunde ? 130201 : 240005);
            for (const QString &feld : {u"Vkto"_s, u"Isvkto"_s, u"Landstatus"_s, u"Klasse"_s,
                                        u"Xwert"_s, u"Ywert"_s, u"Kalkulation"_s})
                setzen(feld, 0);
            setzen(u"Ustart"_s, 1);
            setzen(u"UStIDNr"_s, ustidnr);
            setzen(u"Matchcode"_s, matchcode);
            setzen(u"Bezeichnung"_s, name);
        }
        // The old record must be read before the next line overwrites it, otherwise its unknown
        // tags would be gone.
        const QString vorher = vorhanden ? K.fieldByName(u"Data"_s).asString() : QString();
        K.fieldByName(u"Data"_s).setAsString(routines::adresseschreiben(a) + fremdeTags(vorher));
        // Step 7:
        K.post();
        zeilenschritt.commit();
        // Reported only after the commit, so a line that failed to save leaves no bank change to
        // confirm.
        if (bankGeaendert)
            bankaenderungen << Bankaenderung{nummer, alt, bank};
        return true;
    } catch (const db::Abort &) {
        grund = u"Konto %1 wurde nicht gespeichert"_s.arg(nummer);
    } catch (const db::DbError &f) {
        grund = u"Konto %1: %2"_s.arg(nummer).arg(f.message());
    }
    // A failed post can leave the data set in edit or insert state; cancelling drops that buffer
    // before the transaction is rolled back.
    if (K.state() != db::DataSetState::Browse)
        K.cancel();
    zeilenschritt.rollback();
    return false;
}

// Reads each record afresh, since the import has stored the line's other fields in the meantime,
// and replaces just the four bank fields. It catches nothing, so a database error in the middle
// reaches the caller with the remaining changes not yet applied.
void bankaenderungenSpeichern(datamodule::TD_B1 &b1, const QList<Bankaenderung> &aenderungen)
{
    db::Table &K = b1.K;
    for (const Bankaenderung &aenderung : aenderungen) {
        // An account that is not found is passed over without a message.
        if (!K.findKey({aenderung.konto}))
            continue;
        const QString alt = K.fieldByName(u"Data"_s).asString();
        routines::AddressRecord a = routines::adresselesen(alt);
        bankSetzen(a, aenderung.neu);
        K.edit();
        K.fieldByName(u"Data"_s).setAsString(routines::adresseschreiben(a) + fremdeTags(alt));
        K.post();
    }
}

} // namespace zelto::exchange
