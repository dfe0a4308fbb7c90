#include "exchange/gdpdu/index_file.h"

#include "core/routines/xml_builder.h"
#include "exchange/gdpdu/gdpdu_format.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::gdpdu {

namespace {

// The document under construction; every element is inserted before the last closing tag of its
// parent.
class Dokument {
public:
    explicit Dokument(const QString &anfang) : text_(anfang) {}
    void element(const QString &parent, const QString &name, const QString &wert = {})
    {
        QString fehler;
        if (!routines::AddElement(text_, parent, name, {}, wert, &fehler))
            throw Dateifehler(fehler);
    }
    const QString &text() const { return text_; }

private:
    QString text_;
};

void spalte(Dokument &d, const QString &art, const Spalte &s)
{
    d.element(u"VariableLength"_s, art);
    d.element(art, u"Name"_s, s.name);
    switch (s.typ) {
    case Typ::Alpha:
        d.element(art, u"AlphaNumeric/"_s);
        break;
    case Typ::Int:
        d.element(art, u"Numeric/"_s);
        break;
    case Typ::Betrag:
        d.element(art, u"Numeric"_s);
        d.element(u"Numeric"_s, u"Accuracy"_s, u"2"_s);
        break;
    case Typ::Datum:
        d.element(art, u"Date"_s);
        d.element(u"Date"_s, u"Format"_s, u"YYYYMMDD"_s);
        break;
    }
}

void tabelle(Dokument &d, const Tabelle &t)
{
    const QString T = u"Table"_s;
    d.element(u"Media"_s, T);
    d.element(T, u"URL"_s, t.url);
    d.element(T, u"Name"_s, t.name);
    d.element(T, u"Description"_s, t.beschreibung);
    if (t.gueltigVon != 0) {
        d.element(T, u"Validity"_s);
        d.element(u"Validity"_s, u"Range"_s);
        d.element(u"Range"_s, u"From"_s, gdpdudatum(t.gueltigVon));
        d.element(u"Range"_s, u"To"_s, gdpdudatum(t.gueltigBis));
        d.element(u"Validity"_s, u"Format"_s, u"YYYYMMDD"_s);
    }
    if (t.dezimal) {
        d.element(T, u"DecimalSymbol"_s, u","_s);
        d.element(T, u"DigitGroupingSymbol"_s, u"."_s);
    }
    d.element(T, u"Range"_s);
    d.element(u"Range"_s, u"From"_s, u"2"_s);
    d.element(T, u"VariableLength"_s);
    d.element(u"VariableLength"_s, u"ColumnDelimiter"_s, u";"_s);
    for (qsizetype i = 0; i < t.spalten.size(); ++i)
        spalte(d, i == 0 && t.schluessel ? u"VariablePrimaryKey"_s : u"VariableColumn"_s,
               t.spalten[i]);
    for (const Verweis &v : t.verweise) {
        d.element(u"VariableLength"_s, u"ForeignKey"_s);
        d.element(u"ForeignKey"_s, u"Name"_s, v.spalte);
        d.element(u"ForeignKey"_s, u"References"_s, v.tabelle);
    }
}

} // namespace

QString indextext(const Datenlieferant &lieferant, const QList<Tabelle> &tabellen)
{
    Dokument d(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE DataSet SYSTEM \""_s +
               dtdName + u"\">"_s);
    d.element(u"New"_s, u"DataSet"_s);
    d.element(u"DataSet"_s, u"Version"_s, u"1.0"_s);
    d.element(u"DataSet"_s, u"DataSupplier"_s);
    d.element(u"DataSupplier"_s, u"Name"_s, lieferant.name);
    d.element(u"DataSupplier"_s, u"Location"_s, lieferant.ort);
    d.element(u"DataSupplier"_s, u"Comment"_s, u"Datenträgerüberlassung nach GDPdU"_s);
    d.element(u"DataSet"_s, u"Media"_s);
    d.element(u"Media"_s, u"Name"_s, u"CD Nummer 1"_s);
    for (const Tabelle &t : tabellen)
        tabelle(d, t);
    return d.text() + u"\r\n"_s;
}

void indexschreiben(const QString &ordner, const Datenlieferant &lieferant,
                    const QList<Tabelle> &tabellen)
{
    const QByteArray text = indextext(lieferant, tabellen).toLatin1();
    QSaveFile datei(ordner + u"/index.xml"_s);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(text) != text.size() || !datei.commit())
        throw Dateifehler(u"Die Beschreibung index.xml der Prüf-CD konnte nicht geschrieben"
                          u" werden."_s);
}

} // namespace zelto::exchange::gdpdu
