// `TDrucker` "Druckereinstellungen": the printer of each print kind of the user.
//
// Components: `PageControl1` with the pages "Allgemein", "Formulare", "Berichte", "Briefe" and
// "Listen" (print kinds 0 to 4; "Listen" in front when it opens), each with the list of installed
// printers `ListBox1` … `ListBox5` and in the group "Druckerfähigkeiten" the display-only box
// "Mehrere Kopien" `CheckBox1` … `CheckBox5`; `BitBtn1` OK.
//
// Each list shows the printer stored for its kind. Choosing a printer in a list stores it for that
// kind at once and makes it the current printer. The lists are as tall as the printers need, up
// to what a laptop screen holds.
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QListWidget;
class QTabWidget;

namespace zelto::shell {

// Whether a printer makes several copies itself: its name contains none of "PDF", "pdf",
// "Distiller", "SnagIt", "Acrobat", "OneNote", "FAX", "Fax", "XPS", "TIFF" or "fax".
bool mehrereKopien(const QString &drucker);

class TDrucker : public QDialog {
    Q_OBJECT
public:
    explicit TDrucker(QWidget *parent = nullptr);

    // The printer current now: the general one until a printer is chosen, then the one chosen
    // last.
    QString aktuellerDrucker() const { return aktuell_; }

    QTabWidget *seiten() const { return PageControl1; }
    QListWidget *liste(int druckart) const { return listen_.value(druckart); }
    QCheckBox *kopien(int druckart) const { return kopien_.value(druckart); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void gewaehlt(int druckart, int zeile);
    void faehigkeitenZeigen();

    QTabWidget *PageControl1 = nullptr;
    QList<QListWidget *> listen_;
    QList<QCheckBox *> kopien_;
    QString aktuell_;
    bool fuelltGerade_ = false;
};

// The menu's printer selection and the user settings' "Standard": without an installed printer
// only the message; otherwise the dialog, and afterwards the printer then current is stored as
// the general one (print kind 0).
void druckerauswahl(QWidget *parent);

} // namespace zelto::shell
