#include "shell/ui/calculator.h"

#include "core/routines/amounts.h"
#include "core/ui/window_colour.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

namespace {

// The tape's symbol of a subtraction: a soft hyphen, so that a line of a subtraction is told
// from a negative number. Drawn as a hyphen.
constexpr QChar minusSymbol{0x00AD};
constexpr QChar backspace{0x08};

// The three tape lines: a line that starts with an operation symbol has the symbol at the left
// edge and the number right-aligned; any other line is right-aligned.
class Streifen : public QWidget {
public:
    Streifen(const QStringList &zeilen, QWidget *parent) : QWidget(parent), zeilen_(zeilen)
    {
        setObjectName(u"Streifen"_s);
        setFixedHeight(3 * fontMetrics().height() + 8);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int hoehe = fontMetrics().height();
        for (int i = 0; i < zeilen_.size(); ++i) {
            const QRect r(4, 4 + i * hoehe, width() - 8, hoehe);
            QString zeile = zeilen_.at(i);
            const bool symbol = !zeile.isEmpty() && !zeile.at(0).isDigit() && zeile.at(0) != u',' &&
                                zeile.at(0) != u'-';
            if (symbol) {
                const QChar s = zeile.at(0) == minusSymbol ? QChar(u'-') : zeile.at(0);
                painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QString(s));
                zeile.remove(0, 1);
            }
            painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter, zeile);
        }
    }

private:
    const QStringList &zeilen_;
};

// The entry text read as a number; "12," counts as 12.
std::optional<double> lesen(const QString &text)
{
    QString t = text;
    t.replace(u',', u'.');
    bool ok = false;
    const double wert = t.toDouble(&ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

} // namespace

TD_R1::TD_R1(QWidget *parent) : QDialog(parent, Qt::Window)
{
    setObjectName(u"TD_R1"_s);
    setWindowTitle(u"Rechner"_s);
    setModal(false);
    bauen();
    zeigen();
}

void TD_R1::bauen()
{
    auto *layout = new QVBoxLayout(this);
    tape_ = new Streifen(zeilen_, this);
    layout->addWidget(tape_);
    ergebnis_ = new QLabel(this);
    ergebnis_->setObjectName(u"Ergebnis"_s);
    ergebnis_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ergebnis_->setFrameShape(QFrame::Panel);
    ergebnis_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(ergebnis_);
    speicher_ = new QLabel(this);
    speicher_->setObjectName(u"Speicher"_s);
    speicher_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(speicher_);

    auto *tasten = new QGridLayout;
    layout->addLayout(tasten);
    // Caption, keys it stands for (in order), row, column.
    struct Knopf {
        QString text;
        QString zeichen;
        int zeile, spalte;
    };
    const QList<Knopf> knoepfe{
        {u"MC"_s, u"MC"_s, 0, 0}, {u"MR"_s, u"R"_s, 0, 1}, {u"M+"_s, u"M+"_s, 0, 2},
        {u"M-"_s, u"M-"_s, 0, 3}, {u"C"_s, u"C"_s, 1, 0},  {u"CE"_s, QString(backspace), 1, 1},
        {u"%"_s, u"%"_s, 1, 2},   {u"÷"_s, u"/"_s, 1, 3},  {u"7"_s, u"7"_s, 2, 0},
        {u"8"_s, u"8"_s, 2, 1},   {u"9"_s, u"9"_s, 2, 2},  {u"X"_s, u"X"_s, 2, 3},
        {u"4"_s, u"4"_s, 3, 0},   {u"5"_s, u"5"_s, 3, 1},  {u"6"_s, u"6"_s, 3, 2},
        {u"-"_s, u"-"_s, 3, 3},   {u"1"_s, u"1"_s, 4, 0},  {u"2"_s, u"2"_s, 4, 1},
        {u"3"_s, u"3"_s, 4, 2},   {u"+"_s, u"+"_s, 4, 3},  {u"+/-"_s, u"V"_s, 5, 0},
        {u"0"_s, u"0"_s, 5, 1},   {u","_s, u","_s, 5, 2},  {u"="_s, u"="_s, 5, 3},
    };
    for (const Knopf &k : knoepfe) {
        auto *button = new QPushButton(k.text, this);
        button->setObjectName(u"Taste"_s + k.text);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        tasten->addWidget(button, k.zeile, k.spalte);
        connect(button, &QPushButton::clicked, this, [this, zeichen = k.zeichen] {
            for (const QChar z : zeichen)
                taste(z);
        });
    }
    ok_ = new QPushButton(u"OK"_s, this);
    ok_->setObjectName(u"BitBtn1"_s);
    ok_->setToolTip(u"Ergebnis wird in aufrufwendes Feld übernommen"_s);
    ok_->setFocusPolicy(Qt::NoFocus);
    ok_->setAutoDefault(false);
    ok_->setEnabled(false);
    tasten->addWidget(ok_, 6, 0, 1, 4);
    connect(ok_, &QPushButton::clicked, this, [this] { okClick(); });
    setFixedSize(sizeHint().expandedTo(QSize(240, 0)));
}

void TD_R1::updatebereich(QObject *abfrage, double s)
{
    allesLoeschen();
    aktuellzahl = s;
    aktuellergebnis = s;
    aktuellzahlstr = routines::zahlkomma(s);
    abfrage_ = abfrage;
    ok_->setEnabled(!abfrage_.isNull());
    coreui::applyFensterfarbe(*this);
    zeigen();
}

QString TD_R1::ergebniszeile() const
{
    return routines::betragkomma(aktuellergebnis);
}

QString TD_R1::speicherzeile() const
{
    return u"M: "_s + routines::betragkomma(memory);
}

bool TD_R1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        ok_->setEnabled(!abfrage_.isNull());
    return QDialog::event(event);
}

// Letters count as capitals; Enter is "=", Backspace "CE", Escape closes the window.
void TD_R1::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        QDialog::keyPressEvent(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        taste(u'=');
        return;
    case Qt::Key_Backspace:
        taste(backspace);
        return;
    default:
        break;
    }
    const QString text = event->text().toUpper();
    if (text.size() == 1)
        taste(text.at(0));
}

// One key; after a key that was handled the memory prefix is set exactly when it was M.
void TD_R1::taste(QChar zeichen)
{
    const bool prefix = wfk;
    bool behandelt = true;
    if (zeichen.isDigit()) {
        ziffer(zeichen);
    } else {
        switch (zeichen.unicode()) {
        case u',':
        case u'.':
            komma();
            break;
        case u'+':
            if (prefix)
                memory += aktuellergebnis;
            else
                operation(1, u"+"_s);
            break;
        case u'-':
            if (prefix)
                memory -= aktuellergebnis;
            else
                operation(2, QString(minusSymbol));
            break;
        case u'*':
        case u'X':
            operation(3, u"x"_s);
            break;
        case u'/':
            operation(4, u"÷"_s);
            break;
        case u'=':
            gleich();
            break;
        case u'%':
            prozent();
            break;
        case u'V':
            vorzeichen();
            break;
        case 0x08:
            loeschenEintrag();
            break;
        case u'C':
            if (prefix)
                memory = 0;
            else
                allesLoeschen();
            break;
        case u'R':
            aktuellzahl = memory;
            aktuellzahlstr = routines::zahlkomma(memory);
            break;
        case u'M':
            break;
        default:
            behandelt = false;
            break;
        }
    }
    if (!behandelt)
        return;
    wfk = zeichen == u'M';
    zeigen();
}

// After the percentage key a digit starts afresh and is dropped.
void TD_R1::ziffer(QChar z)
{
    if (prozentpressed) {
        allesLoeschen();
        return;
    }
    // A lone 0 (the start value of a calculation for no cell) gives way to the first digit.
    if (aktuellzahlstr == u"0"_s)
        aktuellzahlstr.clear();
    aktuellzahlstr += z;
    aktuellzahl = lesen(aktuellzahlstr).value_or(aktuellzahl);
}

// A second comma in one entry is ignored.
void TD_R1::komma()
{
    if (aktuellzahlstr.contains(u','))
        return;
    if (aktuellzahlstr.isEmpty() || aktuellzahlstr == u"-"_s)
        aktuellzahlstr += u'0';
    aktuellzahlstr += u',';
    aktuellzahl = lesen(aktuellzahlstr).value_or(aktuellzahl);
}

void TD_R1::operation(int op, const QString &symbol)
{
    if (!aktuellzahlstr.isEmpty()) {
        if (!rechnen()) {
            allesLoeschen();
            return;
        }
        zeileFesthalten();
    }
    aktuellzahl = 0;
    aktuellzahlstr.clear();
    aktuelloperator = op;
    aktuelloperatorstr = symbol;
}

// "=": the pending operation applied; the result becomes the entry, so digits typed next are
// appended to it and an operation goes on from it.
void TD_R1::gleich()
{
    if (!aktuellzahlstr.isEmpty()) {
        if (!rechnen()) {
            allesLoeschen();
            return;
        }
        zeileFesthalten();
    }
    aktuellzahl = aktuellergebnis;
    aktuellzahlstr = routines::zahlkomma(aktuellergebnis);
    aktuelloperator = 5;
    aktuelloperatorstr = u"="_s;
}

void TD_R1::prozent()
{
    if (aktuellzahlstr.isEmpty())
        return;
    aktuellzahl = aktuellergebnis * aktuellzahl / 100;
    aktuellzahlstr = routines::zahlkomma(aktuellzahl);
    prozentpressed = true;
}

void TD_R1::vorzeichen()
{
    aktuellzahl = -aktuellzahl;
    if (aktuellzahlstr.startsWith(u'-'))
        aktuellzahlstr.remove(0, 1);
    else if (!aktuellzahlstr.isEmpty())
        aktuellzahlstr.prepend(u'-');
}

void TD_R1::loeschenEintrag()
{
    if (!aktuellzahlstr.isEmpty()) {
        aktuellzahl = 0;
        aktuellzahlstr.clear();
    } else {
        aktuelloperator = 0;
        aktuelloperatorstr.clear();
    }
}

void TD_R1::allesLoeschen()
{
    aktuellergebnis = 0;
    aktuellzahl = 0;
    aktuellzahlstr.clear();
    aktuelloperator = 0;
    aktuelloperatorstr.clear();
    prozentpressed = false;
    zeilen_ = {QString(), QString(), QString()};
    aktuellzeile = 0;
}

bool TD_R1::rechnen()
{
    switch (aktuelloperator) {
    case 1:
        aktuellergebnis += aktuellzahl;
        break;
    case 2:
        aktuellergebnis -= aktuellzahl;
        break;
    case 3:
        aktuellergebnis *= aktuellzahl;
        break;
    case 4:
        if (aktuellzahl == 0)
            return false;
        aktuellergebnis /= aktuellzahl;
        break;
    default:
        aktuellergebnis = aktuellzahl;
        break;
    }
    return true;
}

// OK: the pending operation applied and the result posted to the caller, which comes to the
// front; a division by 0 clears instead.
void TD_R1::okClick()
{
    if (!rechnen()) {
        allesLoeschen();
        zeigen();
        return;
    }
    aktuellzahl = aktuellergebnis;
    if (abfrage_) {
        ui::postWindowMessage(abfrage_, WM_RECHNERERGEBNIS);
        if (auto *fenster = qobject_cast<QWidget *>(abfrage_.data())) {
            fenster->window()->raise();
            fenster->window()->activateWindow();
        }
    }
    close();
}

// The current tape line: the pending symbol and the entry.
void TD_R1::streifenSchreiben()
{
    zeilen_[aktuellzeile] = aktuelloperatorstr + aktuellzahlstr;
}

// The current line is kept and the next one becomes current; past the third the tape scrolls.
void TD_R1::zeileFesthalten()
{
    streifenSchreiben();
    prozentpressed = false;
    if (++aktuellzeile > 2) {
        zeilen_.removeFirst();
        zeilen_.append(QString());
        aktuellzeile = 2;
    }
}

void TD_R1::zeigen()
{
    streifenSchreiben();
    ergebnis_->setText(ergebniszeile());
    speicher_->setText(speicherzeile());
    tape_->update();
}

} // namespace zelto::shell
