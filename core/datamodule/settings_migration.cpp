// Taking over the settings of the previous program generation. Its clients bring two old tables,
// converted into the client database: `edat`, numbered settings whose numbers the store took
// over, and `betrieb`, one row of company data with the letterhead and stamp pictures. Both are
// read by column position (their column names differ between old versions), copied into `EMD`
// and `EUD` and dropped.
//
// Each take-over is all or nothing: its writes to both settings tables and the drop of the old
// table share one transaction per database, so a failure leaves the old table for the next
// opening and the settings as they were. A single row the engine refuses is left out and the
// take-over goes on.

#include "core/datamodule/client_data_module.h"

#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/transaction.h"
#include "platform/secrets/secret_box.h"

#include <QDate>

#include <cmath>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int perUserCopy = 1000000;

// Numbers whose `EMD` row carries the date of its value (or is its value).
bool keepsItsDate(int art)
{
    return art == 3 || art == 8 || art == 51 || art == 59 || art == 61 || art == 122;
}

int earliestDatedDay()
{
    static const int day = db::dayNumber(QDate(1900, 1, 1));
    return day;
}

// Halves go to the even neighbour, as the old program rounded.
QString roundedText(double value)
{
    return QString::number(std::llrint(value));
}

QString flagText(bool value)
{
    return value ? u"1"_s : u"0"_s;
}

// A password as the store keeps it: sealed, never in clear. Without a key it is not kept.
QString sealed(const QString &clear)
{
    if (clear.isEmpty())
        return {};
    const std::optional<secrets::SecretBox> box = secrets::SecretBox::forCurrentUser();
    return box ? box->seal(clear) : QString();
}

// The current row of an old table by column position (counted from 1); a column the table does
// not have reads as empty.
class OldRow {
public:
    explicit OldRow(db::Query &query) : m_query(query) {}
    bool has(int column) const { return column <= m_query.fieldCount(); }
    QString text(int column) const { return has(column) ? field(column).asString() : QString(); }
    double number(int column) const { return has(column) ? field(column).asFloat() : 0; }
    qint64 integer(int column) const { return has(column) ? field(column).asLargeInt() : 0; }
    int date(int column) const { return has(column) ? field(column).asDate() : 0; }
    bool flag(int column) const { return has(column) && field(column).asBoolean(); }
    QByteArray blob(int column) const
    {
        return has(column) ? field(column).asBlob() : QByteArray();
    }

private:
    db::Field &field(int column) const { return m_query.field(column - 1); }
    db::Query &m_query;
};

// Where an old setting goes: the client's number, the user's number with its client-wide copy
// (1000000 + n), or the user's number alone.
enum class Target { Client, User, UserOnly };

// What an old `edat` row gives (columns: 1 number, 2 date, 3 short text, 4 value, 7 long text,
// 8 flag).
enum class Value {
    Rounded,          // column 4 rounded, in `texta`
    LongInTexta,      // column 7 in `texta`
    ShortAndValue,    // column 3 in `texta`, column 4 in `werta`
    DateOnly,         // nothing but the date
    ValueOnly,        // column 4 in `werta`
    Flag,             // column 8 as "1" or "0" in `texta`
    LongText,         // column 7 in `textb`
    SealedLongText,   // column 7 sealed in `textb`
    ShortText,        // column 3 in `texta`
    ShortAndLongText, // column 3 in `texta`, column 7 in `textb`
};

struct Rule {
    int from;
    int to;
    int number; // 0: the old number
    Target target;
    Value value;
    const char16_t *descr;
};

// Every old number that is taken over; a number may give several settings.
constexpr Rule edatRules[] = {
    {1, 1, 0, Target::User, Value::Rounded, u"Belegfortschreibungsart"},
    {1, 1, 0, Target::Client, Value::LongInTexta, u"ZM Teilnehmernummer"},
    {2, 2, 0, Target::Client, Value::Rounded, u"USt Verfahren"},
    {2, 2, 6, Target::Client, Value::LongInTexta, u"Steuer Id"},
    {3, 3, 0, Target::Client, Value::ShortAndValue, u"Systemwährung"},
    {4, 4, 0, Target::Client, Value::Rounded, u"Kontenrahmen"},
    {5, 5, 0, Target::Client, Value::Rounded, u"Gesellschaftsform"},
    {6, 6, 0, Target::User, Value::Flag, u"Trevo benutzen"},
    {7, 7, 0, Target::Client, Value::Rounded, u"Jahreszahl Anlageverw"},
    {8, 8, 0, Target::Client, Value::DateOnly, u"Beginn der Geschäftstätigkeit"},
    {9, 9, 0, Target::Client, Value::Rounded, u"Zeit bis zur Mahnung"},
    {10, 10, 0, Target::Client, Value::Rounded, u"Zeit zwischen Mahnungen"},
    {11, 11, 0, Target::Client, Value::ValueOnly, u"Mahngebühr 1. Mahnung"},
    {12, 12, 0, Target::Client, Value::ValueOnly, u"Mahngebühr 2. Mahnung"},
    {13, 13, 0, Target::Client, Value::ValueOnly, u"Zinssatz Verzugszinsen"},
    {14, 14, 0, Target::Client, Value::Rounded, u"Formular Mahnungen"},
    {15, 15, 0, Target::User, Value::Flag, u"Zeige ZARirur Übernahme"},
    {16, 16, 0, Target::User, Value::Flag, u"Zeige JA durchführen"},
    {17, 17, 0, Target::User, Value::Flag, u"Zeige Datareset"},
    {18, 18, 0, Target::User, Value::LongText, u"Pfad Journalexport"},
    {19, 19, 2, Target::User, Value::Flag, u"Prompt vor dem Druck"},
    {19, 19, 0, Target::User, Value::LongText, u"Pfad Kontenexport"},
    {20, 20, 0, Target::User, Value::LongText, u"Pfad Deb-Kre-Export"},
    {21, 21, 0, Target::User, Value::Flag, u"Journal Rohdaten zeigen"},
    {22, 22, 0, Target::User, Value::Flag, u"Konten Rohdaten zeigen"},
    {32, 32, 0, Target::Client, Value::LongText, u"Text Zahlungserinnerung"},
    {33, 33, 0, Target::Client, Value::LongText, u"Text 1. Mahnung"},
    {34, 34, 0, Target::Client, Value::LongText, u"Text 2. Mahnung"},
    {39, 52, 0, Target::User, Value::Rounded, u"Spaltenbreite Journal"},
    {60, 60, 0, Target::Client, Value::Flag, u"Paragr.13b,4"},
    {70, 70, 0, Target::User, Value::Rounded, u"Art Kommentarfortschr."},
    {75, 75, 0, Target::Client, Value::ShortText, u"FA Nr"},
    {81, 81, 0, Target::UserOnly, Value::LongText, u"Proxy Auth"},
    {82, 82, 0, Target::UserOnly, Value::SealedLongText, u"Proxy PW"},
    {83, 83, 0, Target::UserOnly, Value::Rounded, u"ProxyPort"},
    {84, 84, 0, Target::UserOnly, Value::LongText, u"Proxy Server"},
    {85, 85, 0, Target::UserOnly, Value::LongText, u"Proxy User"},
    {121, 121, 0, Target::Client, Value::Flag, u"E-A-Rechnung"},
    {122, 122, 0, Target::Client, Value::DateOnly, u"Beginn des letzten n. n. abgeschl. WJ"},
    {123, 123, 0, Target::Client, Value::ShortAndValue, u"Währungen"},
    {127, 127, 0, Target::User, Value::Rounded, u"Journal Color"},
    {200, 499, 0, Target::Client, Value::ShortAndLongText, u"Kostenstelle"},
    {500, 799, 0, Target::Client, Value::ShortAndLongText, u"Kostenart"},
    {800, 899, 0, Target::Client, Value::ShortAndLongText, u"Textmakro"},
    {900, 1099, 0, Target::Client, Value::ShortAndLongText, u"Kontengruppe"},
    {1100, 1119, 0, Target::Client, Value::ShortAndLongText, u"Kontenklasse"},
    {20000, 20000, 0, Target::UserOnly, Value::ShortAndLongText, u"Abholen-VZ"},
    {20010, 20010, 0, Target::UserOnly, Value::ShortAndLongText, u"DTA-VZ"},
    {20011, 20012, 0, Target::UserOnly, Value::ShortAndLongText, u"?-VZ"},
};

struct Texts {
    QString texta;
    QString textb;
    double werta = 0;
};

Texts valueOf(Value value, const OldRow &row)
{
    switch (value) {
    case Value::Rounded:
        return {roundedText(row.number(4)), {}, 0};
    case Value::LongInTexta:
        return {row.text(7), {}, 0};
    case Value::ShortAndValue:
        return {row.text(3), {}, row.number(4)};
    case Value::DateOnly:
        return {};
    case Value::ValueOnly:
        return {{}, {}, row.number(4)};
    case Value::Flag:
        return {flagText(row.flag(8)), {}, 0};
    case Value::LongText:
        return {{}, row.text(7), 0};
    case Value::SealedLongText:
        return {{}, sealed(row.text(7)), 0};
    case Value::ShortText:
        return {row.text(3), {}, 0};
    case Value::ShortAndLongText:
        return {row.text(3), row.text(7), 0};
    }
    return {};
}

// The store keeps the VAT procedure (2) and the foreign currencies (123) as series; each old row
// becomes a row of its own, the procedure under its date, a currency under its date and name,
// so that no earlier procedure or second currency is lost.
void appendToSeries(db::Table &emd, int art, const Texts &texts, const QString &descr, int ab)
{
    const int day = ab >= earliestDatedDay() ? ab : 0;
    try {
        emd.setIndexName(u"idxPrimaryKey"_s);
        const bool found =
            art == 2 ? emd.findKey({art, day}) : emd.findKey({art, day, texts.texta});
        if (found) {
            emd.edit();
        } else {
            emd.append();
            emd.field(0).setValue(art);
            emd.fieldByName(u"ab"_s).setValue(day);
        }
        emd.fieldByName(u"texta"_s).setValue(texts.texta);
        emd.fieldByName(u"textb"_s).setValue(texts.textb);
        emd.fieldByName(u"descr"_s).setValue(descr);
        emd.fieldByName(u"werta"_s).setValue(texts.werta);
        emd.post();
    } catch (const db::Abort &) {
        // Refused by the engine: the row is left out, as any other refused setting.
    }
}

// Company numbers of `betrieb` in the order they are written without data, with descriptions.
struct CompanyNumber {
    int art;
    const char16_t *descr;
};

constexpr CompanyNumber companyNumbers[] = {
    {63, u"Kopfzeile"},
    {64, u"Name 1"},
    {65, u"Name 2"},
    {66, u"Straße"},
    {67, u"PLZ"},
    {68, u"Ort"},
    {21, u"Absenderzeile"},
    {22, u"Telefon"},
    {23, u"Fax"},
    {24, u"EMail"},
    {25, u"UStIdNr"},
    {26, u"ILN"},
    {27, u"EIGENERNAME"},
    {28, u"Steuernummer"},
    {29, u"Finanzamt"},
    {30, u"Finanzamt Strße Nr"},
    {31, u"Finanzamt PLZ Ort"},
    {35, u"Bundesland"},
    {36, u"Bank1 KtoNr"},
    {37, u"Bank1 BLZ"},
    {38, u"Bank1 Name"},
    {39, u"Bank1 IBAN"},
    {40, u"Bank1 BIC"},
    {76, u"Bank2 KtoNr"},
    {77, u"Bank2 BLZ"},
    {78, u"Bank2 Name"},
    {79, u"Bank2 IBAN"},
    {69, u"Bank2 BIC"},
    {70, u"StB Name 1"},
    {71, u"StB Name 2"},
    {72, u"StB Straße Nr"},
    {73, u"StB PLZ Ort"},
    {74, u"StB Telefon"},
    {52, u"StB Fax"},
    {53, u"StB EMail"},
    {54, u"Datev NKZ"},
    {55, u"Datev Nr"},
    {56, u"Datev Name"},
    {57, u"Datev Mandant"},
    {58, u"Datev Password"},
    {59, u"Datev ab"},
    {61, u"Datev bis"},
};

QString companyDescr(int art)
{
    for (const CompanyNumber &n : companyNumbers) {
        if (n.art == art)
            return QString::fromUtf16(n.descr);
    }
    return {};
}

// The numbers that have a value even in a table without data.
struct CompanyDefault {
    int art;
    const char16_t *texta;
    const char16_t *descr;
};

constexpr CompanyDefault companyDefaults[] = {
    {62, u"0", u"Datev Abrechnungsnummer"}, {96, u"0", u"Stempelbreite mm"},
    {95, u"0", u"Stempelhöhe mm"},          {91, u"190", u"Briefkopfbreite mm"},
    {90, u"38", u"Briefkopfhöhe mm"},
};

// How a column of a `betrieb` row is written.
enum class Column { Long, Short, IntegerText, Sealed, Date, Millimetres };

struct CompanyColumn {
    int column;
    int art;
    Column kind;
};

// Columns 17 and 18 (the pictures) are written apart.
constexpr CompanyColumn companyColumns[] = {
    {1, 63, Column::Long},         {2, 64, Column::Long},         {3, 65, Column::Long},
    {4, 66, Column::Long},         {5, 67, Column::Long},         {6, 68, Column::Long},
    {7, 21, Column::Long},         {8, 22, Column::Long},         {9, 23, Column::Long},
    {10, 24, Column::Long},        {11, 36, Column::Long},        {12, 37, Column::Long},
    {13, 38, Column::Long},        {14, 76, Column::Long},        {15, 77, Column::Long},
    {16, 78, Column::Long},        {19, 96, Column::Millimetres}, {20, 95, Column::Millimetres},
    {21, 25, Column::Long},        {22, 26, Column::Long},        {23, 27, Column::Long},
    {24, 29, Column::Long},        {25, 30, Column::Long},        {26, 31, Column::Long},
    {27, 28, Column::Long},        {28, 35, Column::IntegerText}, {29, 70, Column::Long},
    {30, 71, Column::Long},        {31, 72, Column::Long},        {32, 73, Column::Long},
    {33, 74, Column::Long},        {34, 52, Column::Long},        {35, 54, Column::Short},
    {36, 55, Column::Short},       {37, 56, Column::Short},       {38, 57, Column::Short},
    {39, 58, Column::Sealed},      {40, 59, Column::Date},        {41, 61, Column::Date},
    {42, 62, Column::IntegerText},
};

// A company table of an older layout (fewer columns) has no data to take over.
constexpr int companyColumnsWithData = 41;

} // namespace

// Dated rows: on or after 1 January 1900, in `EMD`, for the numbers that keep their date, the
// row of that date is written; any other row is the first of its number (a new one undated).
void TD_C1::einstellungeintragen(db::Table &table, int art, const QString &texta,
                                 const QString &descr, const QString &textb, double wert, double ab)
{
    const bool clientTable = &table == &EMD;
    const bool dated = clientTable && keepsItsDate(art) && ab >= earliestDatedDay();
    try {
        table.setIndexName(u"idxPrimaryKey"_s);
        const bool found = dated ? table.findKey({art, int(ab)}) : table.findKey({art});
        if (found) {
            table.edit();
        } else {
            table.append();
            table.field(0).setValue(art);
            if (dated)
                table.fieldByName(u"ab"_s).setValue(int(ab));
        }
        table.fieldByName(u"texta"_s).setValue(texta);
        table.fieldByName(u"textb"_s).setValue(textb);
        table.fieldByName(u"descr"_s).setValue(descr);
        if (clientTable)
            table.fieldByName(u"werta"_s).setValue(wert);
        table.post();
    } catch (const db::Abort &) {
        // Refused by the engine (the post cancelled it): this row is left out.
    }
}

// Steps:
//   1. every row of `edat`, in the order the table gives them, by the rules above; every row is
//      written with the old row's date (kept only where the number keeps its date);
//   2. "DROP TABLE edat", a failure ignored.
int TD_C1::edatuebernehmen()
{
    db::Database &database = books();
    db::Query old(database);
    try {
        old.setSql(u"SELECT * FROM edat"_s);
        old.open();
    } catch (const db::DbError &) {
        return 1;
    }
    if (old.isEmpty())
        return 2;

    db::Transaction booksTransaction(database);
    db::Transaction userTransaction(userBooks());
    // Step 1:
    const OldRow row(old);
    for (old.first(); !old.eof(); old.next()) {
        const qint64 oldNumber = row.integer(1);
        const int ab = row.date(2);
        for (const Rule &rule : edatRules) {
            if (oldNumber < rule.from || oldNumber > rule.to)
                continue;
            const int art = rule.number != 0 ? rule.number : int(oldNumber);
            const Texts texts = valueOf(rule.value, row);
            const QString descr = QString::fromUtf16(rule.descr);
            if (rule.target == Target::Client && (art == 2 || art == 123)) {
                appendToSeries(EMD, art, texts, descr, ab);
                continue;
            }
            if (rule.target == Target::Client) {
                einstellungeintragen(EMD, art, texts.texta, descr, texts.textb, texts.werta, ab);
                continue;
            }
            einstellungeintragen(EUD, art, texts.texta, descr, texts.textb, 0, ab);
            if (rule.target == Target::User)
                einstellungeintragen(EMD, perUserCopy + art, texts.texta, descr, texts.textb, 0,
                                     ab);
        }
    }
    old.close();

    // Step 2:
    try {
        database.exec(u"DROP TABLE edat"_s);
    } catch (const db::DbError &) {
    }
    // The store's clean-up, the currencies and the legal form, as after opening the table.
    EMDAfterOpen(EMD);
    userTransaction.commit();
    booksTransaction.commit();
    return 0;
}

// Steps:
//   1. a table of fewer than 41 columns: the company numbers without values, and the numbers
//      with fixed values;
//   2. otherwise the columns of the first row by position: texts to `textb` unless a number
//      takes `texta`, the stamp size rounded to whole centimetres and given in millimetres, the
//      Datev password sealed, the Datev period as dates, the pictures as pictures; the IBAN and
//      BIC numbers and the adviser's e-mail without values, letterhead size fixed;
//   3. "DROP TABLE betrieb", a failure ignored.
int TD_C1::betriebuebernehmen()
{
    db::Database &database = books();
    db::Query old(database);
    try {
        old.setSql(u"SELECT * FROM betrieb"_s);
        old.open();
    } catch (const db::DbError &) {
        return 1;
    }
    if (old.isEmpty())
        return 2;
    old.first();
    const OldRow row(old);

    db::Transaction transaction(database);
    const auto write = [this](int art, const QString &texta, const QString &textb, double ab) {
        einstellungeintragen(EMD, art, texta, companyDescr(art), textb, 0, ab);
    };
    const auto writeDefault = [this](const CompanyDefault &d) {
        einstellungeintragen(EMD, d.art, QString::fromUtf16(d.texta), QString::fromUtf16(d.descr),
                             {}, 0, 0);
    };

    if (old.fieldCount() < companyColumnsWithData) {
        // Step 1:
        for (const CompanyNumber &n : companyNumbers)
            write(n.art, {}, {}, 0);
        for (const CompanyDefault &d : companyDefaults)
            writeDefault(d);
    } else {
        // Step 2:
        for (const CompanyColumn &c : companyColumns) {
            switch (c.kind) {
            case Column::Long:
                write(c.art, {}, row.text(c.column), 0);
                break;
            case Column::Short:
                write(c.art, row.text(c.column), {}, 0);
                break;
            case Column::IntegerText:
                // A table of exactly 41 columns has no Datev accounting number: it gets the
                // value of a table without data.
                if (row.has(c.column))
                    write(c.art, QString::number(row.integer(c.column)), {}, 0);
                else
                    write(c.art, u"0"_s, {}, 0);
                break;
            case Column::Sealed:
                write(c.art, {}, sealed(row.text(c.column)), 0);
                break;
            case Column::Date:
                write(c.art, {}, {}, row.date(c.column));
                break;
            case Column::Millimetres: {
                const qint64 centimetres = std::llrint(row.number(c.column));
                write(c.art, QString::number(centimetres * 10), {}, 0);
                break;
            }
            }
        }
        for (const int art : {39, 40, 79, 69, 53})
            write(art, {}, {}, 0);
        for (const CompanyDefault &d : companyDefaults) {
            if (d.art == 91 || d.art == 90)
                writeDefault(d);
        }
        const struct {
            int column;
            int art;
            const char16_t *descr;
        } pictures[] = {{17, 94, u"Briefkopf"}, {18, 99, u"Stempel"}};
        for (const auto &picture : pictures) {
            QImage image;
            image.loadFromData(row.blob(picture.column));
            try {
                seteinstellungGraphic(picture.art, 0, image, QString::fromUtf16(picture.descr));
            } catch (const db::Abort &) {
            }
        }
    }
    old.close();

    // Step 3:
    try {
        database.exec(u"DROP TABLE betrieb"_s);
    } catch (const db::DbError &) {
    }
    transaction.commit();
    return 0;
}

} // namespace zelto::datamodule
