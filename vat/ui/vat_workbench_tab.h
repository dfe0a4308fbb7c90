// The controls of one tab of the VAT workbench, shared by the files of `TD_M1`.
#pragma once

#include "vat/ui/vat_workbench_window.h"

#include <vector>

namespace zelto::vat {

// The controls of one tab.
struct TD_M1::Formularseite {
    QButtonGroup *jahre = nullptr;
    QButtonGroup *zeitraeume = nullptr;
    QTabWidget *innen = nullptr;
    report::TReportWorks rw;
    QScrollArea *scroll = nullptr;
    QPushButton *zurueck = nullptr;
    QPushButton *weiter = nullptr;
    QLabel *seitennummer = nullptr;
    QPushButton *weiss = nullptr;
    QPushButton *formular = nullptr;
    QPushButton *drucken = nullptr;
    QPushButton *schliessen = nullptr;
    QWidget *sendeleiste = nullptr;
    QPushButton *datenSenden = nullptr;
    QPushButton *xmlErstellen = nullptr;
    QPushButton *testsendung = nullptr;
    QPushButton *proxy = nullptr;
    std::vector<QCheckBox *> optionen;
    QPlainTextEdit *memo1 = nullptr;
    QPlainTextEdit *memo2 = nullptr;
};

} // namespace zelto::vat
