/*
 * Edits an account's address record in a form: contact, bank details, remark and either the direct
 * debit mandate or the loan accounts. `decodedata` takes a record apart into the fields and sets
 * the block and account number the other methods work with. Each change by the user ends in
 * `encodedata`, which rebuilds the record from the fields and emits `recordChanged`. `setip_` is
 * held while code fills the form, so that this does not come back as an edit. Methods that set
 * fields themselves must call `encodedata`, since `setText` does not emit `textEdited`.
 */
#include "accounts/ui/account_address_tab.h"

#include "accounts/mandate_letters.h"
#include "core/datamodule/bank_names.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "core/routines/iban.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/print_button.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "report/report_error.h"
#include "report/report_works.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTextCursor>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

// Passed both when the printer is shown on the button and when printing is prepared, so the two
// must keep the same number.
constexpr int letterPrinter = 3;

// Makes a line edit whose whole text must match `allowed`; the patterns used here end in `*`, so
// an empty field is accepted. The edit owns its validator.
QLineEdit *field(QWidget *parent, const QString &name, const QString &allowed)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // A validator also refuses pasted text that breaks the rule.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), edit));
    return edit;
}

// Anything but square brackets. The remark, which cannot have a validator, keeps to the same rule
// in its `textChanged` handler.
const QString freeText = u"[^\\[\\]]*"_s;

} // namespace

// Builds the mandate and the loan block side by side; `decodedata` later shows one of them. The
// remark spans both their grid rows, so it stands beside whichever is visible.
AccountAddressTab::AccountAddressTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AccountAddressTab"_s);
    auto *grid = new QGridLayout(this);

    auto *contact = new QFormLayout;
    Anrede = new QComboBox(this);
    Anrede->setObjectName(u"Anrede"_s);
    // The position in this list is the salutation stored in the record, so entries may not be
    // reordered or inserted between others.
    Anrede->addItems(
        {u"Ohne (Firma)"_s, u"Firma"_s, u"Ohne (Person)"_s, u"Herr"_s, u"Frau"_s, u"Eheleute"_s});
    // `activated` comes only from a choice by the user, not from the `setCurrentIndex` in
    // `decodedata`.
    connect(Anrede, &QComboBox::activated, this, &AccountAddressTab::encodedata);
    contact->addRow(u"Anrede"_s, Anrede);
    // Each entry holds the member to fill, the object name and the label; the loop below creates
    // the edit and stores it through the pointer.
    const std::pair<QLineEdit **, std::pair<QString, QString>> contactFields[] = {
        {&Name1, {u"Name1"_s, u"Name1 (Nachname)"_s}},
        {&Name2, {u"Name2"_s, u"Name2 (Vorname)"_s}},
        {&Strasse, {u"Strasse"_s, u"Straße"_s}},
        {&Ort, {u"Ort"_s, u"PLZ/ Ort"_s}},
        {&Telefon, {u"Telefon"_s, u"Telefon"_s}},
        {&Telefax, {u"Telefax"_s, u"Telefax"_s}},
        {&EMail, {u"EMail"_s, u"EMail"_s}}};
    for (const auto &[edit, names] : contactFields) {
        *edit = field(this, names.first, freeText);
        contact->addRow(names.second, *edit);
    }
    // Whether the account's open items are dunned: a matter of the customer, not of the direct
    // debit, so it stands with the contact and shows with the mandate block.
    Mahnungen = new QCheckBox(u"Mahnungen"_s, this);
    Mahnungen->setObjectName(u"Mahnungen"_s);
    connect(Mahnungen, &QCheckBox::clicked, this, &AccountAddressTab::encodedata);
    contact->addRow(QString(), Mahnungen);
    grid->addLayout(contact, 0, 0);

    auto *bankGroup = new QGroupBox(u"Bankverbindung"_s, this);
    bankGroup->setObjectName(u"Bankverbindung"_s);
    auto *bank = new QFormLayout(bankGroup);
    Konto = field(bankGroup, u"Konto"_s, u"\\d*"_s);
    BLZ = field(bankGroup, u"BLZ"_s, u"\\d*"_s);
    Bank = field(bankGroup, u"Bank"_s, freeText);
    IBAN = field(bankGroup, u"IBAN"_s, u"[0-9A-Z]*"_s);
    BIC = field(bankGroup, u"BIC"_s, u"[0-9A-Z]*"_s);
    bank->addRow(u"Konto"_s, Konto);
    bank->addRow(u"BLZ"_s, BLZ);
    bank->addRow(u"Bank"_s, Bank);
    bank->addRow(u"IBAN"_s, IBAN);
    bank->addRow(u"BIC"_s, BIC);
    // The filter catches double clicks on these two fields, which work the bank details out again.
    IBAN->installEventFilter(this);
    BIC->installEventFilter(this);
    connect(IBAN, &QLineEdit::editingFinished, this, &AccountAddressTab::ibanLeft);
    // Leaving a changed account number or bank code fills IBAN, BIC and the bank's name.
    for (QLineEdit *edit : {Konto, BLZ}) {
        edit->setToolTip(u"IBAN, BIC und Bank werden beim Verlassen des Feldes aus Kontonummer "
                         u"und BLZ ermittelt."_s);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // Only typing sets the modified flag, so walking through a loaded account does not
            // overwrite its stored IBAN, BIC and bank name.
            if (!edit->isModified())
                return;
            // `editingFinished` can come twice, on Enter and again when the focus leaves. Clearing
            // the flag first makes the second one do nothing.
            edit->setModified(false);
            bankShortcut();
        });
    }
    grid->addWidget(bankGroup, 0, 1);

    Mandat = new QGroupBox(u"SEPA-Lastschrift"_s, this);
    Mandat->setObjectName(u"Mandat"_s);
    auto *mandate = new QGridLayout(Mandat);
    Mandatsref = field(Mandat, u"Mandatsref"_s, freeText);
    Mandatsref->setToolTip(u"Doppelklick zum Ändern des Mandatsstatus (E - erstmaliger Einzug  F -"
                           u" Folgeeinzug  A - alte Einzugsermächtigung"_s);
    Mandatsref->installEventFilter(this);
    Mandatsstatus = new QLineEdit(Mandat);
    Mandatsstatus->setObjectName(u"Mandatsstatus"_s);
    // The user cannot type a status. It changes through a double click on the reference, a newly
    // typed reference or a printed confirmation.
    Mandatsstatus->setReadOnly(true);
    Mandatsstatus->setMaximumWidth(30);
    Mandatsstatus->setToolTip(u"Mandatsstatus: E - erstmaliger Einzug  F - Folgeeinzug  A - alte "
                              u"Einzugsermächtigung"_s);
    Mandatsdatum = field(Mandat, u"Mandatsdatum"_s, u"[0-9.]*"_s);
    Mandatsdatum->setToolTip(u"Datum des Mandats"_s);
    Mandatserteilung = new QPushButton(u"Mandatserteilung"_s, Mandat);
    Mandatserteilung->setObjectName(u"Mandatserteilung"_s);
    Mandatsbestaetigung = new QPushButton(u"Mandatsbestätigung"_s, Mandat);
    Mandatsbestaetigung->setObjectName(u"Mandatsbestaetigung"_s);
    connect(Mandatserteilung, &QPushButton::clicked, this, [this] { printMandateLetter(false); });
    connect(Mandatsbestaetigung, &QPushButton::clicked, this, [this] { printMandateLetter(true); });
    mandate->addWidget(new QLabel(u"Mandatsref."_s, Mandat), 0, 0);
    mandate->addWidget(Mandatsref, 0, 1);
    mandate->addWidget(new QLabel(u"Status"_s, Mandat), 1, 0);
    mandate->addWidget(Mandatsstatus, 1, 1);
    mandate->addWidget(new QLabel(u"Datum"_s, Mandat), 2, 0);
    mandate->addWidget(Mandatsdatum, 2, 1);
    mandate->addWidget(Mandatserteilung, 3, 0, 1, 2);
    mandate->addWidget(Mandatsbestaetigung, 4, 0, 1, 2);
    grid->addWidget(Mandat, 1, 1);

    Darlehen = new QGroupBox(u"Darlehen"_s, this);
    Darlehen->setObjectName(u"Darlehen"_s);
    auto *loan = new QFormLayout(Darlehen);
    Kontokorrent = field(Darlehen, u"Kontokorrent"_s, freeText);
    Zinsen = field(Darlehen, u"Zinsen"_s, freeText);
    loan->addRow(u"Kontokorrent"_s, Kontokorrent);
    loan->addRow(u"Zinsen (Erfolg)"_s, Zinsen);
    Konditionen = new QPushButton(u"Konditionen ..."_s, Darlehen);
    Konditionen->setObjectName(u"Konditionen"_s);
    // Without this, Enter in a field could press the button when the tab stands in a dialog.
    Konditionen->setAutoDefault(false);
    connect(Konditionen, &QPushButton::clicked, this, &AccountAddressTab::konditionen);
    loan->addRow(Konditionen);
    grid->addWidget(Darlehen, 2, 1);

    auto *remark = new QFormLayout;
    Bemerkung = new QPlainTextEdit(this);
    Bemerkung->setObjectName(u"Bemerkung"_s);
    remark->addRow(u"Bemerkung"_s, Bemerkung);
    grid->addLayout(remark, 1, 0, 2, 1);
    // The remark has no validator: brackets are taken out as they arrive.
    connect(Bemerkung, &QPlainTextEdit::textChanged, this, [this] {
        // `textChanged` also fires when code sets the text, so the flag must be checked here,
        // before the text is touched.
        if (setip_)
            return;
        const QString text = Bemerkung->toPlainText();
        if (text.contains(u'[') || text.contains(u']')) {
            QTextCursor cursor = Bemerkung->textCursor();
            const int position = cursor.position();
            // Counts the brackets before the cursor, by which it has to move back. With "ab[c" and
            // the cursor at 3, one bracket goes and the cursor lands at 2 in "abc".
            const int before =
                int(text.left(position).count(u'[') + text.left(position).count(u']'));
            QString clean = text;
            clean.remove(u'[').remove(u']');
            // `setPlainText` below would call this handler again. The flag falls back at the end
            // of this block, so the `encodedata` after it still runs.
            const QScopedValueRollback busy(setip_, true);
            Bemerkung->setPlainText(clean);
            // Setting the text puts the cursor at the start, so it is fetched anew and moved back
            // to where the user was typing.
            cursor = Bemerkung->textCursor();
            cursor.setPosition(position - before);
            Bemerkung->setTextCursor(cursor);
        }
        encodedata();
    });

    // Must come after all fields are created, as it connects those that exist now, in the group
    // boxes too. `textEdited` reports typing only, not `setText`.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, &AccountAddressTab::encodedata);
    grid->setRowStretch(3, 1);
}

// Loads a record into the form. The record itself is kept as well, because `encodedata` hands it
// to `writeAccountAddress` together with the edited fields.
void AccountAddressTab::decodedata(const QString &record, AddressBlock block, int accountNumber)
{
    const QScopedValueRollback busy(setip_, true);
    record_ = record;
    block_ = block;
    accountNumber_ = accountNumber;
    const AccountAddress a = readAccountAddress(record);
    const bool mandate = block == AddressBlock::BankAndMandate;
    Mandat->setVisible(mandate);
    Mahnungen->setVisible(mandate);
    Darlehen->setVisible(!mandate);
    // The loan's terms are there only while the loan register is.
    Konditionen->setVisible(!mandate && bool(coreui::loanTermsOpener()));
    Anrede->setCurrentIndex(a.salutation);
    Name1->setText(a.name1);
    Name2->setText(a.name2);
    Strasse->setText(a.street);
    Ort->setText(a.town);
    Telefon->setText(a.phone);
    Telefax->setText(a.fax);
    EMail->setText(a.email);
    Konto->setText(a.accountNumber);
    BLZ->setText(a.bankCode);
    Bank->setText(a.bankName);
    IBAN->setText(a.iban);
    BIC->setText(a.bic);
    // From here on the fields of the block not shown are emptied, so nothing of the account shown
    // before stays in them.
    Mahnungen->setChecked(mandate && a.dunning);
    // A status without a reference is shown as empty; a reference typed later then starts with
    // "E".
    Mandatsstatus->setText(mandate && !a.mandateReference.isEmpty() ? a.mandateStatus : QString());
    Mandatsref->setText(mandate ? a.mandateReference : QString());
    Mandatsdatum->setText(mandate ? a.mandateDate : QString());
    Kontokorrent->setText(mandate ? QString() : a.currentAccount);
    Zinsen->setText(mandate ? QString() : a.interestAccount);
    Bemerkung->setPlainText(a.remark);
    // Comes after the fields are filled, because the decision reads them through `address()`.
    showConfirmationButton();
    if (mandate) {
        coreui::druckerzeigen(*Mandatserteilung, letterPrinter);
        Mandatsbestaetigung->setToolTip(Mandatserteilung->toolTip());
    }
}

// Collects the fields as they stand. Only the block shown is read; the members of the other one
// keep their defaults, and `writeAccountAddress` is told the block.
AccountAddress AccountAddressTab::address() const
{
    AccountAddress a;
    // The index is -1 when nothing is selected, which counts as the first entry.
    a.salutation = std::max(0, Anrede->currentIndex());
    a.name1 = Name1->text();
    a.name2 = Name2->text();
    a.street = Strasse->text();
    a.town = Ort->text();
    a.phone = Telefon->text();
    a.fax = Telefax->text();
    a.email = EMail->text();
    a.accountNumber = Konto->text();
    a.bankCode = BLZ->text();
    a.bankName = Bank->text();
    a.iban = IBAN->text();
    a.bic = BIC->text();
    if (block_ == AddressBlock::BankAndMandate) {
        a.dunning = Mahnungen->isChecked();
        a.mandateStatus = Mandatsstatus->text();
        a.mandateReference = Mandatsref->text();
        a.mandateDate = Mandatsdatum->text();
    } else {
        a.currentAccount = Kontokorrent->text();
        a.interestAccount = Zinsen->text();
    }
    a.remark = Bemerkung->toPlainText();
    return a;
}

// A reference typed while the status is empty is a first collection.
void AccountAddressTab::encodedata()
{
    if (setip_)
        return;
    // Has to run before `address()` is called below, or the record would get the reference without
    // its status.
    if (Mandatsstatus->text().isEmpty() && !Mandatsref->text().isEmpty())
        Mandatsstatus->setText(u"E"_s);
    // The previous record goes in and the new one replaces it, so each edit builds on the one
    // before.
    record_ = writeAccountAddress(address(), block_, record_);
    showConfirmationButton();
    Q_EMIT recordChanged(record_);
}

// Prints the mandate form or its confirmation from the fields as they stand. A confirmation
// printed without an error moves the mandate on to status "F".
void AccountAddressTab::printMandateLetter(bool confirmation)
{
    QPushButton &button = confirmation ? *Mandatsbestaetigung : *Mandatserteilung;
    // When the preparation returns false, nothing is printed and the status stays.
    if (!coreui::druckvorbereiten(button, letterPrinter))
        return;
    // Both buttons name the printer for letters.
    (confirmation ? Mandatserteilung : Mandatsbestaetigung)->setToolTip(button.toolTip());
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    // Errors shown during printing do not arrive as an exception here, so the counter is compared
    // before and after: 2 before and 3 after means a failed print, and the status stays as it was.
    const int errors = report::shownReportErrors();
    report::TReportWorks rw(this);
    rw.setDestination(report::dPrinter);
    try {
        if (confirmation)
            printMandateConfirmation(rw, c1, address(), accountNumber_, routines::heute());
        else
            printMandateForm(rw, c1, address(), routines::heute());
    } catch (const db::DbError &e) {
        ui::showError(e.message());
        // Leaves before the status is changed, so the confirmation can be printed again.
        return;
    }
    if (confirmation && report::shownReportErrors() == errors) {
        Mandatsstatus->setText(u"F"_s);
        // Writes the new status into the record and decides anew whether the confirmation button
        // is shown.
        encodedata();
    }
}

// Called after loading and after each edit, since what is typed can change whether a confirmation
// is due. With the loan block the button is hidden without asking.
void AccountAddressTab::showConfirmationButton()
{
    Mandatsbestaetigung->setVisible(block_ == AddressBlock::BankAndMandate &&
                                    mandateConfirmationDue(address()));
}

// IBAN, BIC and the bank's name of the bank code and the domestic account number, when both are
// there and give a German IBAN; a name the bank-code file does not know leaves the one typed.
void AccountAddressTab::bankShortcut()
{
    if (Konto->text().isEmpty() || BLZ->text().isEmpty())
        return;
    datamodule::TD_C1 &c1 = *datamodule::D_C1;
    // An empty result means no IBAN could be formed; everything typed so far then stays.
    const QString iban = c1.getibanfromkonto(BLZ->text(), Konto->text());
    if (iban.isEmpty())
        return;
    IBAN->setText(iban);
    // Replaces whatever BIC was there, because it must belong to the new IBAN; `ibanLeft` only
    // fills an empty one.
    BIC->setText(c1.getbicfromblz(BLZ->text()));
    if (const QString name = datamodule::bankName(BLZ->text()); !name.isEmpty())
        Bank->setText(name);
    encodedata();
}

// A wrong IBAN stays for the user to correct; an empty BIC comes from a German IBAN's bank.
void AccountAddressTab::ibanLeft()
{
    const QString iban = IBAN->text();
    if (iban.isEmpty())
        return;
    // The message changes nothing: the IBAN has been in the record since it was typed, as each
    // keystroke runs `encodedata`.
    if (!routines::isValidIban(iban)) {
        ui::showInformation(u"Die IBAN "_s + iban + u" ist ungültig (Prüfziffer falsch)."_s);
        return;
    }
    if (BIC->text().isEmpty()) {
        const QString bic = datamodule::D_C1->getbicfromiban(iban);
        // The record is only written again when a BIC was found.
        if (!bic.isEmpty()) {
            BIC->setText(bic);
            encodedata();
        }
    }
}

// Without a reference the account number becomes one, with status "E": account 10001 gets the
// reference "10001". With a reference there already, only the status moves on to the next one.
void AccountAddressTab::nextStatus()
{
    if (Mandatsref->text().isEmpty()) {
        Mandatsref->setText(QString::number(accountNumber_));
        Mandatsstatus->setText(u"E"_s);
    } else {
        Mandatsstatus->setText(nextMandateStatus(Mandatsstatus->text()));
    }
    encodedata();
}

// Handles double clicks on the three fields that installed this filter. Unlike leaving the account
// number or bank code, a double click on IBAN or BIC calls `bankShortcut` even if nothing was
// typed.
bool AccountAddressTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == IBAN || watched == BIC) {
            bankShortcut();
            // Returning true uses up the event, so the line edit does not also select a word.
            return true;
        }
        if (watched == Mandatsref) {
            nextStatus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zelto::accounts
