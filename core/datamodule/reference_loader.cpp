// Loading the reference tables from the text files of "<working folder>/reserve" (`hole`) and
// building the bank-code table `IBK` from the Bundesbank file (`ibkanlegen`).
//
// Reference files hold one row per line, fields separated by ";" (no quoting). "#" stands for
// "§" and "ÿ" for a line break. Numbers use the German decimal comma and dates "dd.mm.yyyy"
// whatever the process locale. A row that cannot be read ends the load with a German message
// naming the file and line; the rows of the whole file are stored in one transaction.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/ledger_schema.h"
#include "core/datamodule/legacy_text_file.h"
#include "core/datamodule/reference_row.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/os/program_folder.h"

#include <QFile>
#include <QSaveFile>

#include <functional>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

using StoreRow = std::function<void(db::Table &, const ReferenceRow &)>;

struct ReferenceKind {
    QString kind; // `was` in lower case
    const db::TableDef &(*def)();
    StoreRow store;
};

void appendRow(db::Table &t, const std::function<void()> &assign)
{
    t.append();
    assign();
    t.post();
}

void storeAbschtab(db::Table &t, const ReferenceRow &r)
{
    appendRow(t, [&] {
        t.fieldByName(u"Bez"_s).setValue(r.text(0));
        t.fieldByName(u"NDauer"_s).setValue(r.integer(1));
        // The fixed-asset register uses the rate as a whole number; a fraction reads as 0.
        t.fieldByName(u"Proz"_s).setValue(r.integer(2));
    });
}

void storeBil(db::Table &t, const ReferenceRow &r)
{
    const int bilpos = r.integer(0);
    if (t.findKey({bilpos}))
        t.edit();
    else
        t.append();
    const QStringList integers1 = {u"Bilpos"_s,     u"Standard"_s, u"ZARirur"_s,    u"KR08"_s,
                                   u"StehtUnter"_s, u"Ebene"_s,    u"Darstellung"_s};
    for (int i = 0; i < integers1.size(); ++i)
        t.fieldByName(integers1[i]).setValue(r.integer(i));
    t.fieldByName(u"Anlagenspiegel"_s).setValue(r.boolean(7));
    t.fieldByName(u"Fristen"_s).setValue(r.boolean(8));
    t.fieldByName(u"Detailausweis"_s).setValue(r.boolean(9));
    t.fieldByName(u"Kurz"_s).setValue(r.text(10));
    t.fieldByName(u"Text"_s).setValue(r.text(11));
    t.fieldByName(u"Textstaerke"_s).setValue(r.integer(12));
    const QStringList floats = {u"Vergleich"_s, u"Summe"_s, u"F1"_s, u"F2"_s, u"F3"_s};
    for (int i = 0; i < floats.size(); ++i)
        t.fieldByName(floats[i]).setValue(r.number(13 + i));
    t.fieldByName(u"Benutzt"_s).setValue(r.integer(18));
    t.post();
}

void storeLaender(db::Table &t, const ReferenceRow &r)
{
    appendRow(t, [&] {
        const QString kfz = r.text(0);
        t.fieldByName(u"KFZ"_s).setValue(kfz.isEmpty() ? u" "_s : kfz);
        t.fieldByName(u"Land"_s).setValue(r.text(1));
        t.fieldByName(u"Status"_s).setValue(r.integer(2));
        t.fieldByName(u"Waehrung"_s).setValue(r.text(3));
        t.fieldByName(u"Waehrungskuerzel"_s).setValue(r.text(4));
        t.fieldByName(u"SozKennziffer"_s).setValue(r.text(5));
        t.fieldByName(u"Vorwahl"_s).setValue(r.text(6));
        if (r.count() > 7) {
            const QString eu = r.text(7);
            t.fieldByName(u"EUkennung"_s).setValue(eu);
            if (!eu.isEmpty())
                t.fieldByName(u"MWStSatz"_s).setValue(r.strictNumber(8));
        }
    });
}

void storeRahmen(db::Table &t, const ReferenceRow &r)
{
    appendRow(t, [&] {
        t.fieldByName(u"KR"_s).setValue(r.integer(0));
        t.fieldByName(u"Art"_s).setValue(r.integer(1));
        t.fieldByName(u"Nr"_s).setValue(r.integer(2));
        t.fieldByName(u"Text"_s).setValue(r.text(3));
        const QStringList integers = {u"Akt"_s, u"ABP"_s,    u"Pass"_s, u"PBP"_s,
                                      u"BP"_s,  u"Klasse"_s, u"Ust"_s,  u"VG"_s};
        for (int i = 0; i < integers.size(); ++i)
            t.fieldByName(integers[i]).setValue(r.integer(4 + i));
        for (int i = 0; i < 4; ++i)
            t.fieldByName(u"GF"_s + QString::number(i + 1)).setValue(r.boolean(12 + i));
        t.fieldByName(u"DATEV"_s).setValue(r.text(16));
        t.fieldByName(u"Kalk"_s).setValue(r.integer(17));
        t.fieldByName(u"EA"_s).setValue(r.integer(18));
        // The E-Bilanz columns came later; older files end before them.
        t.fieldByName(u"NewBP"_s).setValue(r.count() > 19 ? r.text(19) : QString());
        t.fieldByName(u"NewAkt"_s).setValue(r.count() > 20 ? r.text(20) : QString());
        t.fieldByName(u"NewPass"_s).setValue(r.count() > 21 ? r.text(21) : QString());
        t.fieldByName(u"BPFlag"_s).setValue(r.count() > 22 ? r.integer(22) : 0);
    });
}

void storeTaxonomie(db::Table &t, const ReferenceRow &r)
{
    if (r.count() <= 15)
        return;
    appendRow(t, [&] {
        t.fieldByName(u"BilPos"_s).setValue(r.text(0));
        t.fieldByName(u"Standard"_s).setValue(r.integer(1));
        t.fieldByName(u"alteBilpos"_s).setValue(r.integer(4));
        t.fieldByName(u"Name"_s).setValue(r.text(10));
        t.fieldByName(u"nillable"_s).setValue(r.boolean(13));
        t.fieldByName(u"Weight"_s).setValue(r.integer(8));
        t.fieldByName(u"StehtUnter"_s).setValue(r.text(3));
        t.fieldByName(u"Ebene"_s).setValue(r.integer(5));
        int darstellung = r.integer(6);
        if (darstellung == 12)
            darstellung = 1;
        else if (darstellung == 13)
            darstellung = 10;
        t.fieldByName(u"Darstellung"_s).setValue(darstellung);
        t.fieldByName(u"standardDe"_s).setValue(r.text(11));
        t.fieldByName(u"terseDe"_s).setValue(r.text(12));
        t.fieldByName(u"fiscalRequirement"_s).setValue(r.integer(9));
        t.fieldByName(u"BpFlag"_s).setValue(r.integer(7));
        t.fieldByName(u"Taxoversions"_s).setValue(r.integer(14));
        t.fieldByName(u"AlternativeBilpos"_s).setValue(r.text(15));
    });
}

void storeUnternehmensangaben(db::Table &t, const ReferenceRow &r)
{
    appendRow(t, [&] {
        t.fieldByName(u"Nr"_s).setValue(r.text(0));
        t.fieldByName(u"XMLTag"_s).setValue(r.text(1));
        t.fieldByName(u"Lvl"_s).setValue(r.integer(2));
        t.fieldByName(u"TextDe"_s).setValue(r.text(3));
        t.fieldByName(u"Req"_s).setValue(r.strictInteger(4));
        t.fieldByName(u"BpFlag"_s).setValue(r.strictInteger(5));
        t.fieldByName(u"Taxoversion"_s).setValue(r.integer(6));
        t.fieldByName(u"AlternativeNr"_s).setValue(r.text(7));
    });
}

void storeUstcases(db::Table &t, const ReferenceRow &r)
{
    appendRow(t, [&] {
        t.fieldByName(u"Schl"_s).setValue(r.integer(0));
        t.fieldByName(u"UStFall"_s).setValue(r.text(1));
        t.fieldByName(u"Satz"_s).setValue(r.integer(2));
        t.fieldByName(u"UStKonto"_s).setValue(r.integer(3));
        t.fieldByName(u"Erläuterung"_s).setValue(r.text(4));
        t.fieldByName(u"Nr"_s).setValue(r.integer(5));
    });
}

void storeUstst(db::Table &t, const ReferenceRow &r)
{
    appendRow(t, [&] {
        t.fieldByName(u"Art"_s).setValue(r.integer(0));
        t.fieldByName(u"Ab"_s).setValue(r.date(1));
        t.fieldByName(u"Satz"_s).setValue(r.number(2));
        t.fieldByName(u"Schl"_s).setValue(r.integer(3));
    });
}

const ReferenceKind *referenceKind(const QString &was)
{
    static const ReferenceKind kinds[] = {
        {u"abschtab"_s, &schema::abschtab, storeAbschtab},
        {u"bil"_s, &schema::BIL, storeBil},
        {u"laender"_s, &schema::Laender, storeLaender},
        {u"rahmen"_s, &schema::Rahmen, storeRahmen},
        {u"taxonomie"_s, &schema::Taxonomie, storeTaxonomie},
        {u"unternehmensangaben"_s, &schema::Unternehmensangaben, storeUnternehmensangaben},
        {u"ustcases"_s, &schema::ustcases, storeUstcases},
        {u"ustst"_s, &schema::USTST, storeUstst},
    };
    const QString kind = was.toLower();
    for (const ReferenceKind &k : kinds) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

} // namespace

// Loading a reference table:
//   1. define the table of kind `was` (under the component's table name), create and open it;
//   2. read the reference file;
//   3. store each line that holds fields by the rules of its table.
// The table stays created when a line fails; the rows of the failed load are rolled back.
void TD_C1::hole(const QString &was, db::Table &dataSet)
{
    const ReferenceKind *kind = referenceKind(was);
    if (!kind)
        throw db::DbError(u"Unbekannte Referenztabelle \"%1\"."_s.arg(was));

    // Step 1:
    dataSet.close();
    db::TableDef def = kind->def();
    def.name = dataSet.tableName();
    dataSet.database().createTable(def);
    dataSet.open();

    // Step 2:
    const QString fileName = findFileIgnoringCase(getaliaspath() + u"/reserve"_s, was + u".txt"_s);
    const std::optional<QStringList> lines = readLegacyTextLines(fileName);
    if (!lines)
        throw db::DbError(u"Die Referenzdatei \"%1\" kann nicht gelesen werden."_s.arg(fileName));

    // Step 3:
    db::Transaction transaction(dataSet.database());
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const std::optional<ReferenceRow> row = ReferenceRow::parse(lines->at(i));
        if (!row)
            continue;
        const auto lineError = [&](const QString &message) {
            if (dataSet.state() != db::DataSetState::Browse)
                dataSet.cancel();
            return db::DbError(u"Die Referenzdatei \"%1\" ist in Zeile %2 fehlerhaft: %3"_s.arg(
                fileName, QString::number(i + 1), message));
        };
        try {
            kind->store(dataSet, *row);
        } catch (const ReferenceRow::Error &e) {
            throw lineError(e.message);
        } catch (const db::DbError &e) {
            throw lineError(e.message());
        }
    }
    transaction.commit();
    dataSet.refresh();
}

// The bank-code table:
//   1. create `IBK` and open it;
//   2. write "BLZ.txt" into the program folder from the shipped bank-code file
//      (`bankCodeFileName`): per bank with a BIC, the 8 characters of the bank code followed by
//      the BIC;
//   3. read "BLZ.txt" back and store each bank code once (the first line of a code wins).
// The Bundesbank file is fixed-width; its columns count bytes, so it is read byte for byte.
void TD_C1::ibkanlegen(db::Table &ibk)
{
    // Step 1:
    ibk.close();
    db::TableDef def = schema::IBK();
    def.name = ibk.tableName();
    ibk.database().createTable(def);
    ibk.open();

    // Step 2:
    const QString folder = os::programFolder();
    const QString bankFile = folder + u'/' + bankCodeFileName();
    QFile source(bankFile);
    if (!source.open(QIODevice::ReadOnly))
        throw db::DbError(
            u"Die Bankleitzahlendatei \"%1\" kann nicht gelesen werden."_s.arg(bankFile));
    QSaveFile target(folder + u"/BLZ.txt"_s);
    if (!target.open(QIODevice::WriteOnly))
        throw db::DbError(u"Die Datei \"%1\" kann nicht angelegt werden."_s.arg(target.fileName()));
    while (!source.atEnd()) {
        QByteArray line = source.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QByteArray bic = line.mid(139, 11).trimmed();
        if (!bic.isEmpty())
            target.write(line.left(8) + bic + "\r\n");
    }
    if (!target.commit())
        throw db::DbError(
            u"Die Datei \"%1\" kann nicht geschrieben werden."_s.arg(target.fileName()));

    // Step 3:
    QFile derived(folder + u"/BLZ.txt"_s);
    if (!derived.open(QIODevice::ReadOnly))
        return;
    db::Transaction transaction(ibk.database());
    while (!derived.atEnd()) {
        QByteArray line = derived.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QString blz = QString::fromLatin1(line.left(8));
        if (ibk.findKey({blz}))
            continue;
        ibk.append();
        ibk.fieldByName(u"BLZ"_s).setValue(blz);
        ibk.fieldByName(u"BIC"_s).setValue(QString::fromLatin1(line.mid(8, 11)));
        ibk.post();
    }
    transaction.commit();
    ibk.refresh();
}

} // namespace zelto::datamodule
