// `Tebpeinst`: the E-Bilanz position viewer (see ebilanz_position_viewer.h).

#include "accounts/ui/ebilanz_position_viewer.h"

#include "accounts/ebilanz_position_list.h"
#include "accounts/ebilanz_position_list_print.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/legal_forms.h"
#include "core/datamodule/wait_cursor.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/progress_splash_window.h"
#include "core/ui/window_colour.h"
#include "core/ui/window_geometry.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/rows.h"
#include "platform/os/program_folder.h"
#include "platform/ui/message_box.h"
#include "report/report_error.h"
#include "report/report_works.h"
#include "vat/elster/desktop_opener.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

QCheckBox *kasten(QWidget *parent, const QString &name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    // The boxes show the focused position; they are not for changing it.
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without keyboard focus the space bar cannot toggle a box either, so only `details()` changes
    // its state.
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// A value label starts empty and is filled by `details()`. Its text can be marked with the mouse
// for copying, and long names wrap instead of widening the window.
QLabel *wert(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setWordWrap(true);
    return l;
}

} // namespace

Tebpeinst::Tebpeinst(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"Tebpeinst"_s);
    setWindowTitle(u"E-Bilanzpositionen"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *l = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    // The index of an entry is used directly as `ktoart`, so the order of `positionsarten()` must
    // match the kinds that `positionsbaum()` expects. The entries are added before the signal is
    // connected, so filling the box starts no handler.
    ComboBox1->addItems(positionsarten());
    l->addWidget(ComboBox1);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    l->addWidget(TreeView1, 1);

    auto *box = new QGroupBox(this);
    auto *fl = new QFormLayout(box);
    Label2 = wert(box, u"Label2"_s);
    Label3 = wert(box, u"Label3"_s);
    Label8 = wert(box, u"Label8"_s);
    fl->addRow(u"Position"_s, Label2);
    fl->addRow(QString(), Label3);
    fl->addRow(u"Ebene"_s, Label8);
    auto *kaesten = new QHBoxLayout;
    CheckUeberschrift = kasten(box, u"CheckUeberschrift"_s, u"Überschrift"_s);
    CheckAuswaehlbar = kasten(box, u"CheckAuswaehlbar"_s, u"Auswählbar"_s);
    CheckDavon = kasten(box, u"CheckDavon"_s, u"(davon: ...)-Pos."_s);
    CheckAutomatisch = kasten(box, u"CheckAutomatisch"_s, u"automatisch"_s);
    for (QCheckBox *c : {CheckUeberschrift, CheckAuswaehlbar, CheckDavon, CheckAutomatisch})
        kaesten->addWidget(c);
    kaesten->addStretch(1);
    fl->addRow(QString(), kaesten);
    Label5 = wert(box, u"Label5"_s);
    Label6 = wert(box, u"Label6"_s);
    fl->addRow(u"Übergeordnet"_s, Label5);
    fl->addRow(QString(), Label6);
    l->addWidget(box);

    auto *knoepfe = new QHBoxLayout;
    ButtonPDF = new QPushButton(u"PDF"_s, this);
    ButtonPDF->setObjectName(u"ButtonPDF"_s);
    ButtonPDF->setToolTip(u"Erzeugt eine Liste aller E-Bilanzpositionen als .pdf-Datei"_s);
    // With auto-default off, Enter pressed in the tree does not start the PDF run.
    ButtonPDF->setAutoDefault(false);
    knoepfe->addWidget(ButtonPDF);
    knoepfe->addStretch(1);
    auto *schliessen = new QPushButton(u"Schließen"_s, this);
    schliessen->setObjectName(u"BitBtnSchliessen"_s);
    schliessen->setAutoDefault(false);
    knoepfe->addWidget(schliessen);
    l->addLayout(knoepfe);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
        ktoart = i;
        // While the window is hidden only the kind is noted; `showEvent()` builds the tree later,
        // so the database is not read for a tree nobody sees.
        if (isVisible())
            aufbauen();
    });
    // The node is null when nothing is current, which `details()` accepts.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *k) { details(k); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { waehlen(); });
    connect(ButtonPDF, &QPushButton::clicked, this, [this] { positionslistedrucken(); });
    resize(640, 620);
}

void Tebpeinst::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    coreui::applyFensterfarbe(*this);
    // An empty box reports index -1, which is raised to 0 here.
    ktoart = std::max(0, ComboBox1->currentIndex());
    aufbauen();
}

// Rebuilds the tree and the lookup `sl_` together for the current `ktoart` and the client's legal
// form group. `sl_` holds plain pointers to nodes owned by the tree, so it must be emptied
// whenever the tree is, or `knotenzuposition()` would return deleted nodes.
void Tebpeinst::aufbauen()
{
    TreeView1->clear();
    sl_.clear();
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    try {
        const std::vector<Positionsknoten> knoten =
            positionsbaum(c1, datamodule::rechtsformgruppe(c1.getgsform()), ktoart);
        std::vector<QTreeWidgetItem *> items;
        items.reserve(knoten.size());
        for (const Positionsknoten &k : knoten) {
            // Parents must precede their children in the list, since `eltern` is an index into the
            // nodes made so far: 2 means `items[2]`, a negative value a root.
            QTreeWidgetItem *oben = k.eltern >= 0 ? items[size_t(k.eltern)] : nullptr;
            auto *i = oben ? new QTreeWidgetItem(oben) : new QTreeWidgetItem(TreeView1);
            i->setText(0, k.bilpos + u' ' + k.text);
            i->setData(0, Qt::UserRole, k.bilpos);
            i->setData(0, Qt::UserRole + 1, k.darstellung);
            items.push_back(i);
            // For a position that occurs several times the lookup keeps the first node.
            if (!sl_.contains(k.bilpos))
                sl_.insert(k.bilpos, i);
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
    TreeView1->expandAll();
    if (QTreeWidgetItem *erster = TreeView1->topLevelItem(0)) {
        TreeView1->setCurrentItem(erster);
        erster->setSelected(true);
    }
    // An empty tree, for instance after a database error, sets no current node. This direct call
    // then clears the labels and boxes left from the previous tree.
    details(TreeView1->currentItem());
}

// Gives null for a position that is not in the tree of the current kind. The pointer is valid only
// until the next `aufbauen()`.
QTreeWidgetItem *Tebpeinst::knotenzuposition(const QString &position) const
{
    return sl_.value(position, nullptr);
}

// Everything is cleared first, so that an early return leaves blank fields and not those of the
// node shown before.
void Tebpeinst::details(QTreeWidgetItem *knoten)
{
    for (QLabel *l : {Label2, Label3, Label8, Label5, Label6})
        l->clear();
    for (QCheckBox *c : {CheckUeberschrift, CheckAuswaehlbar, CheckDavon, CheckAutomatisch})
        c->setChecked(false);
    if (!knoten)
        return;
    const QString bp = knoten->data(0, Qt::UserRole).toString();
    // The classification needs only the data kept at the node, so the boxes are filled even if the
    // taxonomy row is missing or the query fails.
    const Einordnung e = einordnen(bp, knoten->data(0, Qt::UserRole + 1).toInt());
    CheckUeberschrift->setChecked(e.ueberschrift);
    CheckAuswaehlbar->setChecked(e.auswaehlbar);
    CheckDavon->setChecked(e.davon);
    CheckAutomatisch->setChecked(e.automatisch);
    try {
        db::Database &b = datamodule::D_C1->books();
        // A position can match several taxonomy rows; ordering by rowid makes the choice definite,
        // and the lowest one supplies the texts.
        db::Rows r(b,
                   u"SELECT standardDe, Name, Ebene, StehtUnter FROM Taxonomie WHERE BilPos = ?"
                   u" ORDER BY rowid LIMIT 1"_s,
                   {bp});
        if (!r.next())
            return;
        Label2->setText(bp + u' ' + r.text(0));
        Label3->setText(r.text(1));
        Label8->setText(QString::number(r.integer(2)));
        const QString oben = r.text(3);
        // Only a text of exactly ten characters is looked up as a superior position. Anything
        // else, or a superior without a row of its own, leads to the statement names below.
        if (oben.size() == 10) {
            db::Rows p(b,
                       u"SELECT standardDe, Name FROM Taxonomie WHERE BilPos = ?"
                       u" ORDER BY rowid LIMIT 1"_s,
                       {oben});
            if (p.next()) {
                Label5->setText(oben + u' ' + p.text(0));
                Label6->setText(p.text(1));
                return;
            }
        }
        // A root position: the statement it belongs to.
        if (bp < u"3"_s) {
            // Positions are compared as text, so the leading characters decide: one beginning with
            // "2" sorts before "3" and belongs here, one beginning with "37" goes to the next
            // branch, and one beginning with "31" falls through to the last.
            Label5->setText(u"Bilanz"_s);
            Label6->setText(u"bs"_s);
        } else if (bp.startsWith(u"37"_s)) {
            Label5->setText(u"Ergebnisverwendung"_s);
            Label6->setText(u"incomeUse"_s);
        } else {
            Label5->setText(u"Gewinn- und Verlustrechnung"_s);
            Label6->setText(u"is"_s);
        }
    } catch (const db::DbError &e) {
        ui::showError(e.message());
    }
}

// Stores the chosen position in `bilpos` and closes the window with accept. Without a current node
// nothing happens and the window stays open.
void Tebpeinst::waehlen()
{
    QTreeWidgetItem *k = TreeView1->currentItem();
    if (!k)
        return;
    // A heading passes the focus on to its first child.
    if (einordnen(k->data(0, Qt::UserRole).toString(), k->data(0, Qt::UserRole + 1).toInt())
            .ueberschrift &&
        k->childCount() > 0) {
        // The step goes down one level, and `bilpos` is read afterwards so that it holds the
        // child's position. A heading without children is taken itself.
        k = k->child(0);
        TreeView1->setCurrentItem(k);
    }
    bilpos = k->data(0, Qt::UserRole).toString();
    accept();
}

// Steps:
//   1. the positions of every kind in the order of the tree; none, no list;
//   2. the file: an old list that cannot be removed is reported and nothing is made;
//   3. the list with its progress on the splash window;
//   4. the file opened with the desktop's program for it.
QString Tebpeinst::positionslistedrucken()
{
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    const int gruppe = datamodule::rechtsformgruppe(c1.getgsform());
    ButtonPDF->setEnabled(false);
    // The guard enables the button again on every way out. It has to stay disabled meanwhile
    // because `processEvents()` below delivers clicks, and a second one would start another run
    // inside this one.
    const auto freigeben = qScopeGuard([this] { ButtonPDF->setEnabled(true); });
    // Step 1:
    std::vector<Positionsknoten> knoten;
    try {
        // The kind is fixed at 0, whatever the combo box shows, so the list does not depend on the
        // tree on display.
        knoten = baumfolge(positionsbaum(c1, gruppe, 0));
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        return {};
    }
    if (knoten.empty())
        return {};
    // Step 2:
    const QString ordner = os::programFolder() + u"/Dokumentation"_s;
    // There is one file per legal form group, such as "e-bilanz(2).pdf" for group 2. Clients of
    // the same group therefore replace each other's list.
    const QString datei = ordner + u"/e-bilanz("_s + QString::number(gruppe) + u").pdf"_s;
    QDir().mkpath(ordner);
    // Removing the old list first also gives the check before step 4 its meaning: a file found
    // there must come from this run.
    if (QFileInfo::exists(datei) && !QFile::remove(datei)) {
        ui::showError(u"Die Liste "_s + QDir::toNativeSeparators(datei) +
                      u" kann nicht ersetzt werden. Ist sie noch in einem anderen Programm"
                      u" geöffnet? Schließen Sie sie bitte und versuchen Sie es noch einmal."_s);
        return {};
    }
    // Step 3:
    {
        // The block ends the lifetime of the wait cursor and the splash window before the file is
        // opened.
        const datamodule::WaitCursor warten;
        coreui::TD_Z4 splash(this);
        // One unit of the bar stands for one position, so a list of 800 positions runs from 0 to
        // 800.
        splash.ProgressBar1->setRange(0, int(knoten.size()));
        splash.ProgressBar1->setValue(0);
        splash.show();
        // The run does not return to the event loop, so the splash window is painted only if
        // events are handled here and in the progress callback.
        QApplication::processEvents();
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        try {
            // The namespace is needed: inside the class the plain name finds the member function,
            // which hides the free function that writes the list.
            accounts::positionslistedrucken(
                rw, knoten, gruppe, u"E-Bilanzpositionen "_s + c1.getname1(), [&splash](int n) {
                    splash.ProgressBar1->setValue(n);
                    QApplication::processEvents();
                });
        } catch (const report::ReportError &e) {
            ui::showError(e.message());
        }
        splash.hide();
    }
    // After a report error the run also arrives here; without a file the caller gets an empty
    // path.
    if (!QFileInfo::exists(datei))
        return {};
    // Step 4:
    QString fehler;
    // A failure to open is only reported. The path is still returned, because the list itself
    // exists.
    if (!elster::desktopOeffner().oeffnen(datei, fehler))
        ui::showError(fehler);
    return datei;
}

void registerPositionViewerMenu()
{
    coreui::registerMenuHandler(coreui::menu::EBilanzpositionen1, [](QWidget &hauptfenster) {
        // The window uses the client's data module without checking it, so it must not be opened
        // while no client is open.
        if (!datamodule::D_C1)
            return;
        // Each call makes a new window, and the pointer frees it at the end of the handler. With
        // the parent alone it would live on until the main window is destroyed.
        auto fenster = std::make_unique<Tebpeinst>(&hauptfenster);
        coreui::sset(*fenster);
        fenster->exec();
        // Runs after `exec()` has returned but while the window object still exists, whether it
        // was accepted or rejected.
        coreui::sstore(*fenster);
    });
}

} // namespace zelto::accounts
