// The display currency (`ComboBox3`: stored amounts are shown times its factor) and the entry
// currency (`ComboBox4`: typed amounts are divided by its factor), and Ctrl+W, which switches the
// entry currency for one amount through the list `ListBox1`.

#include "core/datamodule/client_data_module.h"
#include "shell/ui/main_window.h"

#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// Fills `box` with the currencies (factor as item data) and selects the one valid today.
void fuellen(QComboBox &box, bool fremdwaehrungen)
{
    QList<datamodule::TD_C1::Waehrung> liste;
    const int heute = datamodule::D_C1->setwaehrungsliste(liste, fremdwaehrungen);
    const QSignalBlocker still(&box);
    box.clear();
    for (const datamodule::TD_C1::Waehrung &w : liste)
        box.addItem(w.name, w.faktor);
    box.setCurrentIndex(std::max(0, heute));
}

} // namespace

void TD_A1::waehrungenFuellen()
{
    fuellen(*ComboBox3, false);
    fuellen(*ComboBox4, true);
    anzeigewaehrungGewaehlt(ComboBox3->currentIndex());
    eingabewaehrungGewaehlt(ComboBox4->currentIndex());
}

void TD_A1::waehrungenNeuFuellen()
{
    const QString gewaehlt = EWaehrung;
    waehrungenFuellen();
    const int wieder = ComboBox4->findText(gewaehlt);
    if (wieder >= 0) {
        ComboBox4->setCurrentIndex(wieder);
        eingabewaehrungGewaehlt(wieder);
    }
}

void TD_A1::anzeigewaehrungGewaehlt(int index)
{
    if (index < 0)
        return;
    AWaehrungsfaktor = ComboBox3->itemData(index).toDouble();
    AWaehrung = ComboBox3->itemText(index);
    if (isVisible())
        DBGrid1->viewport()->update();
}

void TD_A1::eingabewaehrungGewaehlt(int index)
{
    if (index < 0)
        return;
    Ewaehrungsfaktor = ComboBox4->itemData(index).toDouble();
    EWaehrung = ComboBox4->itemText(index);
}

// Ctrl+W in an amount cell: the entry currencies as a list over the entry choice.
void TD_A1::einBetragWaehrung()
{
    cb4speicher = ComboBox4->currentIndex();
    ListBox1->clear();
    for (int i = 0; i < ComboBox4->count(); ++i)
        ListBox1->addItem(ComboBox4->itemText(i));
    const int hoehe = ListBox1->count() * ListBox1->sizeHintForRow(0) + 4;
    ListBox1->setGeometry(ComboBox4->x(), ComboBox4->y() + Panel1->y(), ComboBox4->width(), hoehe);
    ListBox1->setCurrentRow(ComboBox4->currentIndex());
    ListBox1->show();
    ListBox1->raise();
    ListBox1->setFocus();
}

void TD_A1::einBetragListeEnter()
{
    const int index = ListBox1->currentRow();
    ListBox1->hide();
    if (index >= 0)
        ComboBox4->setCurrentIndex(index);
    DBGrid1->setFocus();
}

// Leaving the amount cell ends the one-amount currency. A list that has become shorter is built
// anew with the currency valid today.
void TD_A1::eingabewaehrungZurueck()
{
    if (cb4speicher < 0)
        return;
    if (cb4speicher < ComboBox4->count()) {
        ComboBox4->setCurrentIndex(cb4speicher);
    } else {
        fuellen(*ComboBox4, true);
        eingabewaehrungGewaehlt(ComboBox4->currentIndex());
    }
    cb4speicher = -1;
}

} // namespace zelto::shell
