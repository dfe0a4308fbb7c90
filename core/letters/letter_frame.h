// The frame the program's one-page letters share (dunning letters, SEPA mandate letters): the
// report settings, the sender's name in large type, the small sender line above the address
// window, the sender's block at the right with the date, and the client's bank footer.
// Positions are centimetres from the margins (units uMM, all margins 1, portrait, Arial).
#pragma once

#include <QList>
#include <QString>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::letters {

// A line of the sender's block, printed only when `value` is not empty, `gap` below the one
// before.
struct ContactLine {
    QString label; // "Telefon "
    QString value;
    double gap = 0.3;
};

struct Sender {
    QString name1;
    QString name2;
    QString street;
    QString town; // postcode and town
    QList<ContactLine> contacts;
};

// The client from its settings: name (64, 65), street (66), postcode and town (67, 68), and the
// lines "Telefon " (22), "Telefax " (23), "eMail " (24), "USt-Id-Nr. " (25).
Sender clientSender(datamodule::TD_C1 &c1);

// Title, units, orientation and margins; starts the document.
void beginLetter(report::TReportWorks &rw, const QString &title);
// The lowest line the running text may use: the footer takes 0.4 more per bank of the client
// with an account number (settings 36 and 76).
double lowestLine(datamodule::TD_C1 &c1);

// Name 1 and name 2 at (1.5, 0) and (1.5, 1), Arial 16 bold.
void printLetterhead(report::TReportWorks &rw, const Sender &sender);
// The small sender line at (1.5, 3.9) in Arial 6 (name 2 only when shorter than 15 characters)
// and the right block in Arial 8: street, the town in bold, then the contact lines that are not
// empty. The block's x is 18 minus the widest of street, town, the contact lines and `date`;
// it is returned so that the date goes below it.
double printSenderBlock(report::TReportWorks &rw, const Sender &sender, const QString &date);
// The line above the footer at `lowest` − 0.2 and the client's banks (settings 36 to 40 and 69,
// 76, 78, 79) in Arial 8.
void printBankFooter(report::TReportWorks &rw, datamodule::TD_C1 &c1, double lowest);

// `s` at (x, y) in the current font; the same in bold; the bold width of `s`.
void text(report::TReportWorks &rw, double x, double y, const QString &s);
void bold(report::TReportWorks &rw, double x, double y, const QString &s);
double boldWidth(report::TReportWorks &rw, const QString &s);

} // namespace zelto::letters
