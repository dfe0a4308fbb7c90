#include "ebilanz/document_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/rows.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;

QList<Element> elemente(const QByteArray &xml, QString *fehler)
{
    QList<Element> liste;
    QList<int> offen;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            Element e;
            e.name = r.qualifiedName().toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                e.attribute.insert(a.qualifiedName().toString(), a.value().toString());
            if (!offen.isEmpty()) {
                ++liste[offen.last()].kinder;
                e.eltern = liste[offen.last()].name;
            }
            offen << int(liste.size());
            liste << e;
        } else if (r.isEndElement()) {
            offen.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace() && !offen.isEmpty()) {
            liste[offen.last()].text += r.text().toString();
        }
    }
    if (r.hasError()) {
        if (fehler)
            *fehler = r.errorString();
        return {};
    }
    return liste;
}

namespace {

// The elements the program writes by fixed names, not as rows of the reference tables.
bool festerName(const QString &name)
{
    static const QStringList namen = {u"de-gaap-ci:fpl"_s, u"de-gaap-ci:fpl.netIncome"_s,
                                      u"de-gaap-ci:fplgm.netmethod"_s, u"de-gaap-ci:fplgm.net"_s,
                                      u"de-gaap-ci:dim_keyType"_s};
    return namen.contains(name) || name.startsWith(u"de-gaap-ci:BVV."_s) ||
           name.startsWith(u"de-gaap-ci:detailedInformation."_s) ||
           name.startsWith(u"de-gaap-ci:table.kke."_s);
}

} // namespace

QStringList xbrlVerstoesse(const QByteArray &xml, datamodule::TD_C1 &c1, int tv)
{
    QString fehler;
    const QList<Element> liste = elemente(xml, &fehler);
    if (liste.isEmpty())
        return {u"kein XML: "_s + fehler};
    QSet<QString> kontexte, einheiten, namen;
    for (const Element &e : liste) {
        if (e.name == u"xbrli:context"_s)
            kontexte << e.attribute.value(u"id"_s);
        if (e.name == u"xbrli:unit"_s)
            einheiten << e.attribute.value(u"id"_s);
    }
    {
        db::Rows r(c1.books(), u"SELECT Name, Taxoversions, BilPos FROM Taxonomie"_s);
        while (r.next()) {
            const bool struktur = r.text(2) < u"1000000000"_s || r.text(2).size() == 7;
            const qint64 v = r.largeInt(1);
            if (((struktur ? v >> 16 : v) & tv) != 0)
                namen << u"de-gaap-ci:"_s + r.text(0).trimmed();
        }
        db::Rows u(c1.books(), u"SELECT XMLTag, Taxoversion FROM Unternehmensangaben"_s);
        while (u.next())
            if ((u.largeInt(1) & tv) != 0)
                namen << u"de-gcd:"_s + u.text(0).trimmed();
    }
    QStringList v;
    for (const Element &e : liste) {
        const QString was = e.name + u' ' + e.attribute.value(u"contextRef"_s);
        if (e.attribute.contains(u"contextRef"_s) &&
            !kontexte.contains(e.attribute.value(u"contextRef"_s)))
            v << u"contextRef ohne Kontext: "_s + was;
        if (e.attribute.contains(u"unitRef"_s) &&
            !einheiten.contains(e.attribute.value(u"unitRef"_s)))
            v << u"unitRef ohne Einheit: "_s + was;
        const bool nil = e.attribute.value(u"xsi:nil"_s) == u"true"_s;
        if (nil && (!e.text.isEmpty() || e.kinder > 0))
            v << u"nil mit Inhalt: "_s + was;
        if (!nil && e.attribute.contains(u"unitRef"_s) != e.attribute.contains(u"decimals"_s))
            v << u"Zahl ohne decimals oder unitRef: "_s + was;
        if (nil && e.attribute.contains(u"decimals"_s))
            v << u"nil mit decimals: "_s + was;
        if (e.name == u"xbrli:identifier"_s && e.text != u"ELSTERSTEUERNR FEHLT"_s &&
            !(e.text.size() == 13 &&
              std::all_of(e.text.begin(), e.text.end(), [](QChar c) { return c.isDigit(); })))
            v << u"Kennung: "_s + e.text;
        const bool taxonomie =
            e.name.startsWith(u"de-gaap-ci:"_s) || e.name.startsWith(u"de-gcd:"_s);
        if (taxonomie && !festerName(e.name) && !namen.contains(e.name))
            v << u"Element nicht in der Version: "_s + e.name;
    }
    return v;
}

QString xmllint(const QList<QByteArray> &dokumente)
{
    QTemporaryDir dir;
    QStringList dateien;
    for (const QByteArray &d : dokumente) {
        QFile f(dir.filePath(QString::number(dateien.size()) + u".xml"_s));
        if (!f.open(QIODevice::WriteOnly))
            return u"nicht schreibbar"_s;
        f.write(d);
        dateien << f.fileName();
    }
    QProcess p;
    p.start(u"xmllint"_s, QStringList{u"--noout"_s} + dateien);
    if (!p.waitForFinished(60000))
        return u"xmllint läuft nicht"_s;
    const QString fehler = QString::fromLocal8Bit(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fehler.isEmpty() ? u"xmllint: Fehler"_s : fehler;
    return fehler;
}

void EbilanzFixture::SetUp()
{
    StatementFixture::SetUp();
    setze(64, u"Holzbau Kramer"_s);
    setze(66, u"Hauptstraße 12a"_s);
    setze(67, u"10115"_s);
    setze(68, u"Berlin"_s);
    setze(35, u"3"_s);
    setze(75, u"9198"_s);
    setze(28, u"12345678"_s);
    setze(6, u"12345678901"_s);
    module->setgsform(100);
    module->setwjstart(db::dayNumber(QDate(2024, 1, 1)));
}

Dokument EbilanzFixture::baue(const QDate &von, const QDate &bis, bool eroeffnung,
                              const Kapitalkonten &kk)
{
    Dokumentauftrag auftrag;
    auftrag.von = von;
    auftrag.bis = bis;
    auftrag.eroeffnung = eroeffnung;
    auftrag.kkearray = kk;
    return makeebilanzxml(*module, auftrag);
}

Dokument EbilanzFixture::baue(int jahr, bool eroeffnung, const Kapitalkonten &kk)
{
    return baue(QDate(jahr, 1, 1), QDate(jahr, 12, 31), eroeffnung, kk);
}

void EbilanzFixture::position(const QString &bilpos, double summe, int balance)
{
    module->books().exec(u"UPDATE Taxonomie SET Summe = ?, balance = ? WHERE BilPos = ?"_s,
                         QVariantList{summe, balance, bilpos});
}

void EbilanzFixture::spalte(const QString &bilpos, const QString &zuweisung)
{
    module->books().exec(u"UPDATE Taxonomie SET "_s + zuweisung + u" WHERE BilPos = ?"_s,
                         QVariantList{bilpos});
}

QList<Element> EbilanzFixture::fakten(const Dokument &d, const QString &name)
{
    QList<Element> f;
    for (const Element &e : elemente(d.xml))
        if (e.name == u"de-gaap-ci:"_s + name || e.name == u"de-gcd:"_s + name)
            f << e;
    return f;
}

QString EbilanzFixture::gcd(int nr)
{
    return u"de-gcd:"_s +
           module->books()
               .selectValue(u"SELECT XMLTag FROM Unternehmensangaben WHERE Nr = ?"_s,
                            QVariantList{QString::number(nr).rightJustified(4, u'0')})
               .toString();
}

} // namespace zelto::ebilanz
