// The two SEPA mandate letters printed from a customer account (print kind 3, letters):
// - "Mandatserteilung": the mandate form in the customer's name to the client, for the customer
//   to sign and return;
// - "Mandatsbestätigung": the client's letter telling the customer that an old direct-debit
//   authorisation goes on as a SEPA mandate (title "Umstellung Lastschriftverfahren").
// Client data come from the settings (22–25 contact, 27 own name for "EIGENERNAME", 36–40, 69,
// 76–79 banks, 64–68 name and address, 82 creditor identifier); customer data are the fields of
// the account window as shown.
#pragma once

#include "accounts/address_record.h"

namespace zelto::datamodule {
class TD_C1;
}

namespace zelto::report {
class TReportWorks;
}

namespace zelto::accounts {

// Lays the mandate form out on `rw` (StartDoc to EndDoc), dated `today` (a day number).
void printMandateForm(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                      const AccountAddress &customer, int today);
// Lays the confirmation letter to account `accountNumber` out on `rw`.
void printMandateConfirmation(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                              const AccountAddress &customer, int accountNumber, int today);

// The IBAN as the confirmation letter prints it: a German one as "DE89 37040044 0532013000",
// any other in groups of four.
QString printedIban(const QString &iban);

} // namespace zelto::accounts
