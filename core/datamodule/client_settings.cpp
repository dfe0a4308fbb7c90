// The client settings catalogue: the typed accessors of the `EMD` numbers that hold the client's
// master data, tax data and options.
//
// Patterns (see settings_store.cpp): the plain texts are dated reads as of now; the "first row"
// getters read the row the undated readers use; the cached switches and start dates are read once
// per opened client and replaced whole by their setters. An integer setting whose text is no
// integer reads as its default, so one damaged row cannot stop the program. The password of the
// signature medium (131) is stored sealed only, so the client database never holds it in clear.

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "core/datamodule/vat_type.h"

#include "core/datamodule/legal_forms.h"
#include "core/datamodule/settings_rows.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/secrets/secret_box.h"

#include <QDate>

#include <cmath>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

QString textNow(TD_C1 &module, int art)
{
    return module.geteinstellungstr(art, 0, 0);
}

int firstRowInteger(db::Database &books, int art, int fallback)
{
    const std::optional<StoredSetting> row = firstSettingRow(books, art);
    if (!row)
        return fallback;
    return storedInteger(row->texta).value_or(fallback);
}

// Query, cached: a "1" in `texta` of the first row; the cache holds 2 for true and 1 for false.
bool cachedSwitch(db::Database &books, int art, int &cache)
{
    if (cache == 0) {
        const std::optional<StoredSetting> row = firstSettingRow(books, art);
        cache = row && row->texta == u"1"_s ? 2 : 1;
    }
    return cache == 2;
}

// Replace: every row of `art` gives way to one row valid from `ab`.
void replaceSetting(TD_C1 &module, int art, int ab, const QVariant &texta,
                    const QString &beschreibung)
{
    db::Database &books = module.books();
    db::Transaction transaction(books);
    books.exec(u"DELETE FROM emd WHERE art = :art"_s, QVariantMap{{u"art"_s, art}});
    books.exec(
        u"INSERT INTO emd (art, ab, texta, textb, descr) "
        "VALUES (:art, :ab, :texta, NULL, :descr)"_s,
        QVariantMap{
            {u"art"_s, art}, {u"ab"_s, ab}, {u"texta"_s, texta}, {u"descr"_s, beschreibung}});
    transaction.commit();
    module.EMD.refresh();
}

// Query, cached, of a start date; without a dated row 1 January of this year, stored through the
// setter (a row without a date would put every period into 1899).
double cachedStart(TD_C1 &module, int art, double &cache, void (TD_C1::*setter)(double))
{
    if (cache > 0)
        return cache;
    const std::optional<StoredSetting> row = firstSettingRow(module.books(), art);
    if (row && row->ab >= 1) {
        cache = row->ab;
        return cache;
    }
    (module.*setter)(db::dayNumber(QDate(QDate::currentDate().year(), 1, 1)));
    return cache;
}

// A function, not a constant: the day-number epoch is itself a static of another file.
int signatureDate()
{
    return db::dayNumber(QDate(1950, 12, 31));
}

} // namespace

QString TD_C1::getsteuernummer()
{
    return textNow(*this, 28);
}

qint16 TD_C1::getbundesland()
{
    return qint16(geteinstellung(35, 0));
}

// A new client's header line is the placeholder "NEUER BETRIEB" until the user writes one; once
// the client has a name, the prints carry that name instead of the placeholder.
QString TD_C1::getkopfzeile()
{
    const QString kopfzeile = textNow(*this, 63);
    if (kopfzeile == u"NEUER BETRIEB"_s) {
        const QString name = getname1().trimmed();
        if (!name.isEmpty())
            return name;
    }
    return kopfzeile;
}

QString TD_C1::getname1()
{
    return textNow(*this, 64);
}

QString TD_C1::getname2()
{
    return textNow(*this, 65);
}

QString TD_C1::getstrasse()
{
    return textNow(*this, 66);
}

QString TD_C1::getplz()
{
    return textNow(*this, 67);
}

QString TD_C1::getort()
{
    return textNow(*this, 68);
}

QString TD_C1::gettel()
{
    return textNow(*this, 22);
}

QString TD_C1::getemail()
{
    return textNow(*this, 24);
}

QString TD_C1::geteigeneustidnr()
{
    return textNow(*this, 25);
}

QString TD_C1::getfa()
{
    return textNow(*this, 29);
}

QString TD_C1::getfa_str()
{
    return textNow(*this, 30);
}

QString TD_C1::getfa_ort()
{
    return textNow(*this, 31);
}

QString TD_C1::getstb_n1()
{
    return textNow(*this, 70);
}

QString TD_C1::getstb_n2()
{
    return textNow(*this, 71);
}

QString TD_C1::getstb_str()
{
    return textNow(*this, 72);
}

QString TD_C1::getstb_ort()
{
    return textNow(*this, 73);
}

QString TD_C1::getstb_tel()
{
    return textNow(*this, 74);
}

QString TD_C1::GetStIdNummer()
{
    const std::optional<StoredSetting> row = firstSettingRow(books(), 6);
    return row ? row->textb : QString();
}

QString TD_C1::getfanr()
{
    const std::optional<StoredSetting> row = firstSettingRow(books(), 75);
    return row ? row->texta : QString();
}

qint16 TD_C1::getkr()
{
    return qint16(firstRowInteger(books(), 4, 3));
}

QString TD_C1::getkrname()
{
    switch (getkr()) {
    case 1:
        return u"01"_s;
    case 2:
        return u"03"_s;
    case 3:
        return u"04"_s;
    case 8:
        return u"30"_s;
    case 9:
        return u"51"_s;
    case 10:
        return u"70"_s;
    case 11:
        return u"80"_s;
    case 12:
        return u"81"_s;
    default:
        return {};
    }
}

int TD_C1::getlkennung()
{
    return firstRowInteger(books(), 124, 0);
}

int TD_C1::getgsform()
{
    return gesellschaftsform;
}

void TD_C1::setgsform(int gsf)
{
    upsertFirstRow(EMD, 5, [&](db::Table &table, bool) {
        table.fieldByName(u"texta"_s).setValue(QString::number(gsf));
        table.fieldByName(u"descr"_s).setValue(u"Gesellschaftsform"_s);
    });
    gesellschaftsform = qint16(gsf);
    gsfk = qint16(rechtsformgruppe(gsf));
}

bool TD_C1::isEA()
{
    return cachedSwitch(books(), 121, Fea);
}

bool TD_C1::getis13b4()
{
    return cachedSwitch(books(), 60, F13b4);
}

void TD_C1::setis13B4(bool wert)
{
    replaceSetting(*this, 60, db::dayNumber(QDate::currentDate()), wert ? u"1"_s : u"0"_s,
                   u"§13b beachten"_s);
    F13b4 = wert ? 2 : 1;
}

double TD_C1::getgtstart()
{
    return cachedStart(*this, 8, Fgtstart, &TD_C1::setgtstart);
}

void TD_C1::setgtstart(double d)
{
    replaceSetting(*this, 8, int(d), QVariant(), u"Beginn der Geschäftstätigkeit"_s);
    Fgtstart = int(d);
}

double TD_C1::getwjstart()
{
    return cachedStart(*this, 122, Fwjstart, &TD_C1::setwjstart);
}

void TD_C1::setwjstart(double d)
{
    replaceSetting(*this, 122, int(d), QVariant(), u"Beginn des Wirtschaftsjahres"_s);
    Fwjstart = int(d);
}

quint8 TD_C1::getUStVerfahren(double dat)
{
    // Every posting asks: the answer is kept until the settings change.
    const QVariant code = vatLookup(u"SELECT texta FROM emd WHERE art = 2 AND COALESCE(ab, 0) <= ?"
                                    u" ORDER BY ab DESC, texta DESC LIMIT 1"_s,
                                    {dat});
    if (!code.isValid())
        return 0;
    return quint8(storedInteger(code.toString()).value_or(0));
}

int TD_C1::getustverfahrenlist(QStringList &sl, bool /*wieGespeichert*/)
{
    sl.clear();
    db::Query q(books(), u"SELECT ab, texta FROM emd WHERE art = 2 ORDER BY ab, texta"_s);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int code = storedInteger(q.field(1).asString()).value_or(0);
        sl.append(QString(QString::number(q.field(0).asInteger()) + u';' + QString::number(code)));
    }
    return int(sl.size());
}

void TD_C1::setUStVerfahren(const QStringList &sl)
{
    static const int earliest = db::dayNumber(QDate(1900, 1, 1));
    db::Database &database = books();
    db::Transaction transaction(database);
    database.exec(u"DELETE FROM emd WHERE art = 2"_s);
    for (const QString &line : sl) {
        const qsizetype separator = line.indexOf(u';');
        if (separator < 0)
            continue;
        const int day = line.left(separator).trimmed().toInt();
        const int ab = day < 2 ? earliest : day;
        const QVariantMap key{{u"ab"_s, ab}};
        if (database.selectValue(u"SELECT 1 FROM emd WHERE art = 2 AND ab = :ab"_s, key).isValid())
            continue;
        database.exec(u"INSERT INTO emd (art, ab, texta, descr) "
                      "VALUES (2, :ab, :texta, :descr)"_s,
                      QVariantMap{{u"ab"_s, ab},
                                  {u"texta"_s, line.mid(separator + 1, 2)},
                                  {u"descr"_s, u"USt-Verfahren"_s}});
    }
    transaction.commit();
    EMD.refresh();
}

QString TD_C1::getkostenstellekontenname(int i, bool kurz)
{
    // The EU rates share the numbers 201 to 228 and the business id 240; their rows are no names.
    db::Query q(books(), u"SELECT texta, textb FROM emd WHERE "_s +
                             QString::fromUtf16(notEuRateRowSql) + u" AND NOT "_s +
                             partnerRecordRowSql() + u" ORDER BY ab, texta LIMIT 1"_s);
    q.setParam(u"art"_s, 200 + i);
    q.open();
    if (q.isEmpty())
        return u"nicht benannt"_s;
    const QString texta = q.field(0).asString();
    const QString textb = q.field(1).asString();
    const QString name = kurz ? texta : textb;
    return name.trimmed().isEmpty() ? textb.left(10) : name;
}

QString TD_C1::getkostenartkontenname(int i)
{
    // The partner and parent records share the numbers of the cost types.
    const QVariant name =
        books().selectValue(u"SELECT COALESCE(textb, '') FROM emd WHERE art = :art AND NOT "_s +
                                partnerRecordRowSql() + u" ORDER BY ab, texta LIMIT 1"_s,
                            QVariantMap{{u"art"_s, 500 + i}});
    return name.isValid() ? name.toString() : u"nicht benannt"_s;
}

QString TD_C1::gettextmakro(QChar c)
{
    int art = 0;
    if (c >= u'A' && c <= u'Z')
        art = 800 + (c.unicode() - u'A');
    else if (c >= u'a' && c <= u'z')
        art = 850 + (c.unicode() - u'a');
    else
        return {};
    if (const std::optional<StoredSetting> row = firstSettingRow(books(), art))
        return row->textb;
    // The text-macro view lists every key that was asked for.
    EMD.append();
    EMD.fieldByName(u"Art"_s).setValue(art);
    EMD.fieldByName(u"texta"_s).setValue(QString());
    EMD.post();
    return {};
}

QString TD_C1::getTrevokorrmandant()
{
    const std::optional<StoredSetting> row = firstSettingRow(books(), 80);
    return row ? row->texta : QString();
}

void TD_C1::setTrevokorrmandant(const QString &wert)
{
    upsertFirstRow(EMD, 80, [&](db::Table &table, bool) {
        table.fieldByName(u"texta"_s).setValue(wert);
        table.fieldByName(u"descr"_s).setValue(u"Korrespondierender Betrieb in Trevo"_s);
    });
}

int TD_C1::getTrevopn()
{
    return firstRowInteger(books(), 81, 0);
}

void TD_C1::setTrevopn(int wert)
{
    upsertFirstRow(EMD, 81, [&](db::Table &table, bool) {
        table.fieldByName(u"texta"_s).setValue(QString::number(wert));
        table.fieldByName(u"descr"_s).setValue(u"Letzte aus Trevo gelesene Primanote"_s);
    });
}

// Steps:
//   1. 130: device type, subtype and certificate file;
//   2. 131: the password sealed when it is to be remembered, otherwise none;
//   3. 132: whether the user asked to remember the entries.
bool TD_C1::SignaturdatenSpeichern(const QString &dateiname, int devicetype, int devicesubtype,
                                   const QString &passwort, bool pwSpeichern, bool datenSpeichern)
{
    // Step 1:
    upsertFirstRow(EMD, 130, [&](db::Table &table, bool) {
        table.fieldByName(u"ab"_s).setValue(signatureDate());
        table.fieldByName(u"texta"_s).setValue(QString::number(devicetype));
        table.fieldByName(u"textb"_s).setValue(dateiname);
        table.fieldByName(u"werta"_s).setValue(double(devicesubtype));
        table.fieldByName(u"descr"_s).setValue(u"Signatur device,subdevice,datei"_s);
    });

    // Step 2:
    std::optional<QString> sealed;
    if (pwSpeichern) {
        if (const std::optional<secrets::SecretBox> box = secrets::SecretBox::forCurrentUser())
            sealed = box->seal(passwort);
    }
    upsertFirstRow(EMD, 131, [&](db::Table &table, bool) {
        table.fieldByName(u"ab"_s).setValue(signatureDate());
        table.fieldByName(u"werta"_s).setValue(sealed ? 1.0 : 0.0);
        table.fieldByName(u"textb"_s).setValue(sealed.value_or(QString()));
        table.fieldByName(u"descr"_s).setValue(u"Signatur passwort"_s);
    });

    // Step 3:
    upsertFirstRow(EMD, 132, [&](db::Table &table, bool) {
        table.fieldByName(u"ab"_s).setValue(signatureDate());
        table.fieldByName(u"werta"_s).setValue(datenSpeichern ? 1.0 : 0.0);
        table.fieldByName(u"descr"_s).setValue(u"Signatur Datei speichern?"_s);
    });
    return !pwSpeichern || sealed.has_value();
}

void TD_C1::SignaturdatenHolen(QString &dateiname, int &devicetype, int &devicesubtype,
                               QString &passwort, bool &cb1, bool &cb2)
{
    db::Database &database = books();
    const std::optional<StoredSetting> device = firstSettingRow(database, 130);
    devicetype = device ? storedInteger(device->texta).value_or(0) : 0;
    devicesubtype = device ? int(std::lround(device->werta)) : 0;
    dateiname = device ? device->textb : QString();

    passwort.clear();
    cb2 = false;
    const std::optional<StoredSetting> password = firstSettingRow(database, 131);
    if (password && std::lround(password->werta) == 1) {
        const std::optional<secrets::SecretBox> box = secrets::SecretBox::forCurrentUser();
        const std::optional<QString> clear = box ? box->open(password->textb) : std::nullopt;
        if (clear) {
            passwort = *clear;
            cb2 = true;
        }
    }

    const std::optional<StoredSetting> file = firstSettingRow(database, 132);
    cb1 = file && std::lround(file->werta) == 1;
}

} // namespace zelto::datamodule
