// Questions about one account of `K`: existence, kind, summary account, statement group, VAT key,
// imputed-statement status and DATEV automatic. Every lookup is a key lookup on the table
// component `K` and leaves it on the account (callers read further fields from there).

#include "core/datamodule/client_data_module.h"

#include "platform/db/database.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

int TD_C1::getstandard(int bp)
{
    return BIL.database()
        .selectValue(u"SELECT COALESCE(Standard, 0) FROM "_s +
                         db::quoteIdentifier(BIL.tableName()) + u" WHERE Bilpos = :bp"_s,
                     QVariantMap{{u"bp"_s, bp}})
        .toInt();
}

int TD_C1::getstandardbp(int kto)
{
    if (!K.findKey({kto}))
        return 0;
    return getstandard(K.fieldByName(u"Bilpos"_s).asInteger());
}

// `Ustart`, doubled for profit-and-loss accounts and doubled again for positions of the fixed
// assets (standard groups 1 to 7).
int TD_C1::getktoustschl(int kto)
{
    if (!K.findKey({kto}))
        return 1;
    int key = K.fieldByName(u"Ustart"_s).asInteger();
    if (K.fieldByName(u"Ktoart"_s).asInteger() == 2)
        key *= 2;
    const int s = getstandard(K.fieldByName(u"Bilpos"_s).asInteger());
    if (s >= 1 && s <= 7)
        key *= 2;
    return key;
}

quint8 TD_C1::isvkto(int nr)
{
    if (!K.findKey({nr}))
        return 0;
    return quint8(K.fieldByName(u"Isvkto"_s).asInteger());
}

int TD_C1::getvkto(int kto)
{
    if (!K.findKey({kto}))
        return 0;
    return K.fieldByName(u"Vkto"_s).asInteger();
}

int TD_C1::getvkto2(int kto)
{
    const int vkto = getvkto(kto);
    return vkto != 0 ? vkto : kto;
}

qint16 TD_C1::getkalkstatus(int kto)
{
    if (!K.findKey({kto}))
        return 0;
    return qint16(K.fieldByName(u"Kalkulation"_s).asInteger());
}

bool TD_C1::getDatevAutomat(int kto)
{
    if (!K.findKey({kto}))
        return false;
    return K.fieldByName(u"Datev"_s).asString().contains(u'A');
}

qint16 TD_C1::getktoart(int kto, bool &iszahlung)
{
    if (!K.findKey({kto})) {
        iszahlung = true;
        return 0;
    }
    iszahlung = K.fieldByName(u"Zahlung"_s).asBoolean();
    return qint16(K.fieldByName(u"Ktoart"_s).asInteger());
}

} // namespace zelto::datamodule
