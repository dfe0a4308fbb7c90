// Rules of the VAT tables as the VAT settings window edits them through four data sets of the
// journal data module: the rates `USTST` (one rate key at a time, `Tag`), the VAT cases
// `USTCASES`, the base-amount accounts of the current case `USTBMKTN` and the tax accounts per
// rate `USTSAKTN`.
//
// A rate's index `Schl` is its rate in millionths plus its rate key (19 % of key 1: 190001); the
// tax accounts of `ustsaktn` hang on it. A new rate of the standard or reduced key gets the
// default tax-account rows of its index; deleting the last rate of an index removes them.
// Rate fields are shown and typed in percent.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelto::db {
class DataSet;
class Field;
class Table;
} // namespace zelto::db

namespace zelto::datamodule {

class TD_C1;

class VatTableRules {
public:
    // Attaches the handlers below to the data sets (before they are opened) and filters `USTST`
    // to `Tag`.
    VatTableRules(TD_C1 &c1, db::Table &USTST, db::Table &USTCASES, db::Table &USTBMKTN,
                  db::Table &USTSAKTN);

    // The rate key `USTST` shows; the window sets it and refreshes `USTST`.
    int Tag = 1;
    void setTag(int tag);

    // The rate index of a rate of key `art`.
    static int satzindex(double satz, int art);

    void USTSTNewRecord(db::DataSet &dataSet);
    void USTSTFilterRecord(db::DataSet &dataSet, bool &accept);
    void USTSTBeforePost(db::DataSet &dataSet);
    void USTSTAfterPost(db::DataSet &dataSet);
    void USTSTBeforeDelete(db::DataSet &dataSet);
    static void USTSTSatzGetText(db::Field &field, QString &text, bool displayText);
    static void USTSTSatzSetText(db::Field &field, const QString &text);
    void USTBMKTNCalcFields(db::DataSet &dataSet);
    void USTBMKTNNewRecord(db::DataSet &dataSet);
    void USTSAKTNCalcFields(db::DataSet &dataSet);
    void USTSAKTNNewRecord(db::DataSet &dataSet);
    static void USTCASESUSTKONTOGetText(db::Field &field, QString &text, bool displayText);
    // The VAT procedure codes of setting 2 (0 "Keine", 1 "Soll (Standard)", 2 "Ist (Standard)",
    // 3 "Pauschal (§24 UStG)", 6 and 7 "Soll (§23 UStG)" and "Soll (§23a UStG)", 16 and 17 their
    // "Ist" forms): the eight texts in the order of a choice list, the text of a code (empty for
    // an unknown one) and the code of a text.
    static QStringList verfahrensauswahl();
    static QString verfahrenstext(int code);
    static std::optional<int> verfahrenscode(const QString &text);
    // The same as words, for a numeric field holding one.
    static void USTVERFWertAGetText(db::Field &field, QString &text, bool displayText);
    static void USTVERFWertASetText(db::Field &field, const QString &text);

private:
    TD_C1 &m_c1;
    db::Table &m_ustst;
    db::Table &m_ustcases;
    db::Table &m_ustbmktn;
    db::Table &m_ustsaktn;
    qint64 m_satzzeile = 0;
};

} // namespace zelto::datamodule
