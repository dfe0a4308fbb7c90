// Rules of the client master-data dialog that need no window: the tax number of the electronic
// filings, the data transmitter taken from the client, the size of the picture previews and the
// checks of the bank identifiers.
#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace zelto::shell {

// The 13-digit tax number of the electronic filings: the office number, "0", then the last eight
// characters of the tax number (all of it when shorter).
QString elsterSteuernummer(const QString &finanzamt, const QString &steuernummer);

// The client as data transmitter of its own filings, each value trimmed and cut to what the
// filings take: name ("Name (1)", a blank, "Name (2)") 45, street 30, postal code 12, town 30,
// e-mail 70 characters.
struct Datenuebermittler {
    QString name;
    QString strasse;
    QString plz;
    QString ort;
    QString email;
};
Datenuebermittler mandantAlsDatenuebermittler(const QString &name1, const QString &name2,
                                              const QString &strasse, const QString &plz,
                                              const QString &ort, const QString &email);

// The preview of a picture of `breite` x `hoehe` millimetres: the ratio rounded to a whole number
// R (halves to the even one); below a ratio of 3 the preview is `hoehe0` high and R x `hoehe0`
// wide, otherwise `breite0` wide and `breite0` / R high. None when either text is no number, or
// is negative, or the height is 0.
std::optional<QSize> vorschaugroesse(const QString &breite, const QString &hoehe, int hoehe0,
                                     int breite0);

// A BIC has 8 or 11 characters.
bool bicLaengeGueltig(const QString &bic);

} // namespace zelto::shell
