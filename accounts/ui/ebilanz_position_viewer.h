// `Tebpeinst` ("E-Bilanzpositionen"): the E-Bilanz positions that the client's legal form can
// use, as a tree (number and label; the display kind as its icon), filtered by the kind box
// `ComboBox1` ("Alle Bilanzpositionen" … "Konten für Anlagegüter"), with the details of the
// focused position: "Position" (`Label2`), its element name (`Label3`), "Ebene" (`Label8`), the
// boxes "Überschrift", "Auswählbar", "(davon: ...)-Pos." and "automatisch", and its parent
// ("Übergeordnet": `Label5`, `Label6`; the statement itself for a root position). A double click
// picks the focused position (a heading passes on to its first child) and closes with OK.
//
// Shown modally from the main menu ("E-Bilanzpositionen...") and from the fixed-asset register's
// "Auswahl", which preselects "Konten für Anlagegüter" and hides the kind box.
//
// "PDF" writes the list of all positions of the legal form to "Dokumentation/e-bilanz(<group>).pdf"
// in the program folder, with its progress on the splash window, and opens it with the desktop's
// program for it. A list that cannot be replaced (open in a viewer) is reported, not kept silently.
#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelto::accounts {

class Tebpeinst : public QDialog {
    Q_OBJECT
public:
    explicit Tebpeinst(QWidget *parent = nullptr);

    // The position picked by a double click.
    QString bilpos;
    // The kind filter (0 to 5).
    int ktoart = 0;

    // The tree built anew for the kind in the box.
    void aufbauen();
    // The tree node first added for a position; none when it is not listed.
    QTreeWidgetItem *knotenzuposition(const QString &position) const;
    // The double click's pick on the focused node.
    void waehlen();
    // "PDF": the list of all positions; its file, empty when none was made.
    QString positionslistedrucken();

    QComboBox *ComboBox1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QPushButton *ButtonPDF = nullptr;
    QLabel *Label2 = nullptr; // "Position": number and label
    QLabel *Label3 = nullptr; // element name
    QLabel *Label8 = nullptr; // "Ebene"
    QLabel *Label5 = nullptr; // parent: number and label
    QLabel *Label6 = nullptr; // parent: element name
    QCheckBox *CheckUeberschrift = nullptr;
    QCheckBox *CheckAuswaehlbar = nullptr;
    QCheckBox *CheckDavon = nullptr;
    QCheckBox *CheckAutomatisch = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void details(QTreeWidgetItem *knoten);

    QHash<QString, QTreeWidgetItem *> sl_;
};

// The main menu's "E-Bilanzpositionen...".
void registerPositionViewerMenu();

} // namespace zelto::accounts
