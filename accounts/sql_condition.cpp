#include "accounts/sql_condition.h"

#include "platform/db/german_collation.h"
#include "platform/db/query.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

void werteBinden(db::Query &query, const SqlBedingung &bedingung)
{
    for (auto it = bedingung.werte.constBegin(); it != bedingung.werte.constEnd(); ++it)
        query.setParam(it.key(), it.value());
}

QString likeWoertlich(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString BedingungBauer::wert(const QVariant &wert)
{
    const QString name = u"p"_s + QString::number(werte_.size() + 1);
    werte_.insert(name, wert);
    return u':' + name;
}

void BedingungBauer::teil(const QString &text)
{
    teile_ << u'(' + text + u')';
}

QString BedingungBauer::zwischen(const QString &spalte, const QVariant &von, const QVariant &bis)
{
    const QString a = wert(von);
    const QString b = wert(bis);
    return spalte + u" BETWEEN "_s + a + u" AND "_s + b;
}

QString BedingungBauer::ganzeTage(const QString &spalte, int von, int bis)
{
    const QString a = wert(von);
    const QString b = wert(bis + 1);
    return spalte + u" >= "_s + a + u" AND "_s + spalte + u" < "_s + b;
}

QString BedingungBauer::enthaeltGefaltet(const QString &spalte, const QString &muster)
{
    const QString fold = QString::fromLatin1(db::germanFoldFunctionName);
    return fold + u'(' + spalte + u") LIKE "_s + fold + u'(' + wert(muster) + u") ESCAPE '\\'"_s;
}

SqlBedingung BedingungBauer::verbinden(bool und) const
{
    return {teile_.join(und ? u" AND "_s : u" OR "_s), werte_};
}

} // namespace zelto::accounts
