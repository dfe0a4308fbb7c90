// The ELSTER document of the EC sales list (`erzeugeZMxml`): the frame with the data type "ZMDO"
// and the payload `zm`, one `zeile` per customer VAT ID and kind of transaction.
//
// A line's `betrag` is its amount in the workbench's currency, rounded to cents and then cut to
// whole units toward zero, as the form figures are (an amount converted between currencies can
// land a hair below a whole unit). Lines whose amount is zero are left out.
#pragma once

#include "vat/elster/client_filing_data.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::elster {

// The inputs of the EC sales list tab.
struct ZMEingaben {
    int jahr = 0;
    int zeitraum = 0;        // months 1..12, quarters 13..16, 0 the calendar year
    bool berichtigt = false; // "Berichtigte Meldung"
    bool anzeige = false;    // "Monatliche Abgabe anzeigen"
    bool widerruf = false;   // "Monatliche Abgabe widerrufen"
    double waehrungsfaktor = 1;
};

// One line of the list: the customer's VAT ID, the kind (0 goods, 1 other services, else
// triangular deals) and the summed amount as booked.
struct ZMZeile {
    QString uid;
    int art = 0;
    double betrag = 0;
};

// The text returned in place of a file when the period has no lines.
inline constexpr char16_t keineZMDaten[] = u"Es sind keine Daten zu übermitteln";

// `quart` of the period: the year "5", a month + 20, a quarter 1..4.
QString zmQuart(int zeitraum);

// The name of a transmission and of its proof: "ZM2024M3", "ZM2024Q2", "ZM2024J".
QString zmSendename(int jahr, int zeitraum);

// The document text.
QString zmDokument(const ZMEingaben &e, const Mandantenangaben &m, const QList<ZMZeile> &zeilen,
                   const QString &versionstext);

// The lines of the period from the books (`TD_C1.erzeugeZMdata`).
QList<ZMZeile> zmZeilen(datamodule::TD_C1 &c1, int von, int bis);

struct ZMErgebnis {
    // The file; empty when nothing was kept; `keineZMDaten` when the period has no lines.
    QString datei;
    int zeilen = 0; // lines of the period, for the form's continuation sheets
};

// Builds the document of the period, writes it to "XMLs/ZM<year><period>T.XML" and shows its
// lines in `protokoll` (cleared first). With `nurzeigen` the file is deleted again. No client
// name or a file that cannot be written: a message, nothing kept.
ZMErgebnis erzeugeZMxml(bool nurzeigen, const ZMEingaben &e, datamodule::TD_C1 &c1,
                        QStringList &protokoll);

} // namespace zelto::elster
