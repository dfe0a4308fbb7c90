// The fixed value forms of the tax-audit export's data files and the file writer.
//
// Whatever the locale: amounts with "," and exactly two decimals and no thousands separator,
// dates as YYYYMMDD, texts in double quotes. A text value can never break its record: a double
// quote inside it is doubled and a line break becomes a blank. Files are Windows-1252 with CR LF
// after every line, the last one included, and are written under a temporary name and renamed
// when complete, so a failed write never leaves half a file.
#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <exception>

namespace zelto::exchange::gdpdu {

// A file of the export that could not be written; carries the German message for the user.
class Dateifehler : public std::exception {
public:
    explicit Dateifehler(QString meldung) : meldung_(std::move(meldung)) {}
    const QString &meldung() const { return meldung_; }
    const char *what() const noexcept override { return "Dateifehler"; }

private:
    QString meldung_;
};

// The stored amount × 100 × the currency factor, without sign, rounded to whole cents (a half
// to the even cent), written "1234,50"; a "-" before it when the stored amount is below -0.001,
// so -0.004 gives "-0,00" and -0.0005 "0,00".
QString gdpdubetrag(double betrag, double faktor);
// A rate fraction as a percentage with two decimals and without sign: 0.19 gives "19,00".
QString gdpduprozent(double satz);
// A whole number (a percentage kept as integer) as an amount: 100 gives "100,00".
QString gdpduganzbetrag(int zahl);
// YYYYMMDD; an empty date (0) gives the day 0 of the books' calendar, "18991230".
QString gdpdudatum(int datum);
// The text in double quotes, quotes inside doubled, every line break a blank.
QString gdpdutext(const QString &text);

// One data file: the header line, then the data lines, each closed with CR LF.
class Datei {
public:
    // Opens `ordner`/`name` for writing; Dateifehler when it cannot be created.
    Datei(const QString &ordner, const QString &name);
    void zeile(const QString &text);
    void zeile(const QStringList &werte) { zeile(werte.join(u';')); }
    // Writes what is left and puts the file in place; Dateifehler when that fails.
    void schliessen();

private:
    void leeren();
    QString name_;
    QSaveFile datei_;
    QString puffer_;
};

} // namespace zelto::exchange::gdpdu
