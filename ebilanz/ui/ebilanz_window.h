// `TD_G5` (caption "E-Bilanz"): the workbench of the electronic balance sheet of one fiscal year,
// or of the opening balance sheet at its start. "Aktualisieren" has the statement engine compute
// the E-Bilanz positions (twice for a partnership from 2020: the limited partners' share of the
// result is balanced in the second run), draws the visualisation, builds the ELSTER document and
// writes it to "XMLs/ebilanz.xml" in the program folder, and lists the hints of the document
// check. The panel "Elektronischer Versand" sends that document through the filing library:
// "Testsendung", then "Daten senden", which stores the proofs (ebilanz_transmission.cpp).
//
// Changing the year or the kind discards the document (memos emptied, sending disabled); the
// visualisation of the last refresh stays until the next one. A refresh that fails shows its
// message and gives the window back as it was before it; a year without taxonomy writes nothing.
// "Schließen" beside "Aktualisieren" and Escape (wherever the focus is) close the window, not while
// a refresh runs. Opened by "(τ) E-Bilanz" inside the filing frame; without the filing library the
// figures, the visualisation, its print and the document work, and the send panel is disabled.
#pragma once

#include "ebilanz/ui/ebilanz_visualisation.h"
#include "platform/ui/window_messages.h"
#include "report/report_works.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::ebilanz {

inline constexpr int WM_EBILANZANZEIGEN = ui::WM_USER + 100;
inline constexpr int WM_EBILANZAKTUALISIEREN = ui::WM_USER + 101;

// The document file of the last refresh, in the program folder.
QString ebilanzdatei();
// The filing library's data type of a fiscal year (by the year of its end); empty from 2027 on.
QString ebilanzdatenart(int jahr);

class TD_G5 : public QDialog, public ui::WindowMessageReceiver {
    Q_OBJECT

public:
    explicit TD_G5(datamodule::TD_C1 &c1, QWidget *parent = nullptr);
    ~TD_G5() override;

    // Whether the filing library is there; without it the send panel is disabled.
    void setUebermittlung(bool moeglich);

    void windowMessage(const ui::WindowMessage &message) override;

    // `ebilanzaktualisieren`: the refresh.
    void ebilanzaktualisieren();
    // The visualisation drawn anew on the report component's destination (nothing before the
    // first refresh).
    void printbilanz();

    // The period of the last refresh (day numbers) and the comparison period.
    int von = 0, bis = 0, vvon = 0, vbis = 0;
    bool aktualisiere = false;
    bool bilvorhanden = false;
    // Hints of the statement engine and of the partner records of the last refresh.
    QStringList fl;
    QString waehrung;
    double waehrungsfaktor = 1;
    // The partners' capital accounts of the last refresh of a partnership from 2020 (partner n
    // at n - 1), with their shares of the result, and each partner's liability.
    std::vector<std::array<double, 8>> kkearray;
    std::vector<int> teilhafter;
    // How often the last refresh ran the statement engine.
    int engineLaeufe = 0;

    report::TReportWorks RW;

    // Controls by their component names.
    QRadioButton *RadioButton1 = nullptr; // "Bilanz und GuV"
    QRadioButton *RadioButton2 = nullptr; // "Eröffnungsbilanz"
    QLabel *Label1 = nullptr;             // "Zeitraum" / "am"
    QLabel *Label2 = nullptr;             // "bis"
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QSpinBox *UpDown2 = nullptr;         // the fiscal year (its own text is the year box `Edit4`)
    QPushButton *BitBtn1 = nullptr;      // "Aktualisieren"
    QWidget *Panel3 = nullptr;           // "Visualisierung"
    QToolButton *SpeedButton1 = nullptr; // portrait
    QToolButton *SpeedButton2 = nullptr; // landscape
    QPushButton *Button1 = nullptr;      // "Drucken"
    QWidget *PanelVersand = nullptr;     // "Elektronischer Versand"
    QPushButton *Button2 = nullptr;      // "Proxy Einstellung"
    QPushButton *Button3 = nullptr;      // "Testsendung"
    QPushButton *Button4 = nullptr;      // "Daten senden"
    QPushButton *Schliessen = nullptr;   // "Schließen" (also Escape), not while a refresh runs
    QTabWidget *PageControl1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QSpinBox *UpDown1 = nullptr;     // the preview page (`Edit3`)
    QPlainTextEdit *Memo1 = nullptr; // "XML Datei"
    QPlainTextEdit *Memo2 = nullptr; // "Fehlerhinweise"
    QPlainTextEdit *Memo3 = nullptr; // "Monitor"
    QPlainTextEdit *Memo4 = nullptr; // "Status"

    // Tabs of `PageControl1`.
    static constexpr int tabVisualisierung = 0;
    static constexpr int tabXml = 1;
    static constexpr int tabHinweise = 2;
    static constexpr int tabVersand = 3;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bauen();
    QWidget *baueKopf();
    QWidget *baueVersand();
    QWidget *baueSeiten();

    // The period of the spinner's year into `Edit1` and `Edit2`.
    void zeitraumSetzen();
    void jahrGewechselt();
    void artGewaehlt();
    // The reset: the document discarded.
    void zuruecksetzen();
    void steuerelementeFreigeben(bool frei);
    void seiteGewaehlt();
    void drucken();
    bool radDrehen(int rasten);
    Visualisierungsauftrag visualisierungsauftrag() const;

    // The send panel (ebilanz_transmission.cpp): `Button2Click`, `Button3Click`,
    // `Button4Click`.
    void proxyEinstellen();
    void testsendung();
    void datenSenden();
    void senden(bool echt);

    datamodule::TD_C1 &c1_;
    bool uebermittlung_ = false;
    bool gezeigt_ = false;
    // The document of the current refresh went through a test transmission.
    bool getestet_ = false;
};

// The main menu's "(τ) E-Bilanz": the window inside the filing frame.
void registerEbilanzMenu();

} // namespace zelto::ebilanz
