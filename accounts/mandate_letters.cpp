/*
 * Prints the two SEPA mandate letters by placing text at fixed positions on a report page. The
 * parties swap roles: on the form the customer is the sender and the client from the settings the
 * addressee, in the confirmation it is the reverse. Both letters go through the same steps of
 * letterhead, sender block, date, address window, bold heading lines and wrapped running text, and
 * close with EndDoc. Small helpers read settings, fill in the client's own name and chain text
 * blocks by their y position.
 */
#include "accounts/mandate_letters.h"

#include "core/datamodule/client_data_module.h"
#include "core/letters/letter_frame.h"
#include "core/routines/dates.h"
#include "report/report_works.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

namespace {

using letters::bold;
using letters::text;

QString setting(datamodule::TD_C1 &c1, int art)
{
    return c1.geteinstellungstr(art, 0, 0);
}

// Fills setting 27 into each EIGENERNAME in the text; the form has two of them. The copy is needed
// because replace() changes the string it is called on.
QString ownName(const QString &s, datamodule::TD_C1 &c1)
{
    QString t = s;
    return t.replace(u"EIGENERNAME"_s, setting(c1, 27));
}

// Running text at 1.5, 16 wide, 0.5 apart, down to two above the lowest line; the y where a
// following block starts.
double wrapped(report::TReportWorks &rw, const QString &s, double start, double lowest)
{
    // A 0 left here after the call counts as no position reported, and the following block then
    // goes 1 below the start. With start 13.7 that is 14.7; a reported 17.0 gives 17.5.
    double next = 0;
    rw.printwrapped(s, 1.5, 16, start, 0.5, next, lowest - 2);
    return next == 0 ? start + 1 : next + 0.5;
}

// The address window: name 2 below name 1 when there is one, else name 1 one line lower.
void addressWindow(report::TReportWorks &rw, const QString &name1, const QString &name2,
                   const QString &street, const QString &town)
{
    // Sets its own font and leaves it set; printMandateForm sets no other one afterwards.
    rw.SetFont(u"Arial"_s, 10);
    // With two names the lines stand at 4.7, 5.1, 5.5 and 5.9; with one the block begins at 5.1,
    // so there is no gap above the street.
    if (!name2.isEmpty()) {
        text(rw, 1.5, 4.7, name1);
        text(rw, 1.5, 5.1, name2);
    } else {
        text(rw, 1.5, 5.1, name1);
    }
    text(rw, 1.5, 5.5, street);
    text(rw, 1.5, 5.9, town);
}

} // namespace

QString printedIban(const QString &iban)
{
    // Country code with check digits, eight digits of bank code and ten of account number: 4 + 8 +
    // 10 = 22. Only length and the upper-case prefix are tested, not the digits.
    if (iban.size() == 22 && iban.startsWith(u"DE"_s))
        return iban.left(4) + u' ' + iban.mid(4, 8) + u' ' + iban.mid(12, 10);
    QStringList groups;
    // The last group may be shorter: 20 characters give five full groups, 18 give four and a rest
    // of two. An empty IBAN never enters the loop and comes back empty.
    for (qsizetype i = 0; i < iban.size(); i += 4)
        groups << iban.mid(i, 4);
    return groups.join(u' ');
}

void printMandateForm(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                      const AccountAddress &customer, int today)
{
    const QString date = routines::datumtext(today);
    letters::beginLetter(rw, u"Mandatserteilung"_s);
    // The form has no bank footer and uses a fixed limit of 26.8, where the confirmation asks
    // letters::lowestLine. Since wrapped() keeps 2 clear, running text may reach down to 24.8.
    const double lowest = 27 - 0.2;
    const letters::Sender sender{customer.name1,
                                 customer.name2,
                                 customer.street,
                                 customer.town,
                                 {{u"Telefon "_s, customer.phone, 0.3},
                                  {u"Telefax "_s, customer.fax, 0.3},
                                  {u"E-Mail "_s, customer.email, 0.5}}};
    letters::printLetterhead(rw, sender);
    // The sender block reports the x at which the date line has to start.
    const double x = letters::printSenderBlock(rw, sender, date);
    rw.SetFont(u"Arial"_s, 10);
    text(rw, x, 7.2, date);
    const QString name1 = setting(c1, 64);
    const QString name2 = setting(c1, 65);
    const QString town = setting(c1, 67) + u" "_s + setting(c1, 68);
    addressWindow(rw, name1, name2, setting(c1, 66), town);

    // The addressee is named again in bold, now as the creditor to whom the mandate is given.
    bold(rw, 1.5, 10.2, name1 + u" "_s + name2);
    bold(rw, 1.5, 10.7, setting(c1, 66) + u"    "_s + town);
    bold(rw, 1.5, 11.2, u"Gläubiger-Identifikationsnummer "_s + setting(c1, 82));
    // A mandate can be signed before its reference exists, so an empty reference prints a notice
    // that it follows separately. The confirmation has no such branch and prints the field as it
    // is.
    bold(rw, 1.5, 11.7,
         customer.mandateReference.isEmpty() ? u"Mandatsreferenz WIRD SEPARAT MITGETEILT"_s
                                             : u"Mandatsreferenz "_s + customer.mandateReference);
    bold(rw, 1.5, 12.7, u"SEPA-Lastschriftmandat"_s);
    // The length of this text depends on the client's name, so the returned y, not a fixed
    // position, places the signature block.
    double y = wrapped(
        rw,
        ownName(u"Ich ermächtige EIGENERNAME, Zahlungen von meinem Konto mittels Lastschrift"
                u" einzuziehen. Zugleich weise ich mein Kreditinstitut an, die von EIGENERNAME auf"
                u" mein Konto gezogenen Lastschriften einzulösen.\r\n\r\nHinweis: Ich kann"
                u" innerhalb von acht Wochen, beginnend mit dem Belastungsdatum, die Erstattung"
                u" des belasteten Betrages verlangen. Es gelten dabei die mit meinem"
                u" Kreditinstitut vereinbarten Bedingungen."_s,
                c1),
        13.7, lowest);
    // Doubled line breaks leave an empty line between the entries. The IBAN is printed here as
    // stored, without the grouping of printedIban(). Nothing follows the block, so the returned y
    // is dropped.
    wrapped(rw,
            customer.name1 + u" "_s + customer.name2 + u"\r\n\r\n"_s + customer.street +
                u"\r\n\r\n"_s + customer.town + u"\r\n\r\n"_s + customer.bankName + u", BIC "_s +
                customer.bic + u"\r\n\r\n"_s + u"IBAN "_s + customer.iban + u"\r\n\r\n\r\n"_s +
                customer.town + u", den "_s + date +
                u"               . . . . . . . . . . . . . . . . . . . . . . . . . . . ."_s,
            y, lowest);
    rw.EndDoc();
}

// `accountNumber` serves only to look up the salutation; name, address and bank details come from
// `customer`.
void printMandateConfirmation(report::TReportWorks &rw, datamodule::TD_C1 &c1,
                              const AccountAddress &customer, int accountNumber, int today)
{
    const QString date = routines::datumtext(today);
    letters::beginLetter(rw, u"Umstellung Lastschriftverfahren"_s);
    // The same limit goes to the bank footer and to the running text, which ends at least 2 above
    // it.
    const double lowest = letters::lowestLine(c1);
    const letters::Sender client = letters::clientSender(c1);
    letters::printLetterhead(rw, client);
    const double x = letters::printSenderBlock(rw, client, date);
    rw.SetFont(u"Arial"_s, 10);
    text(rw, x, 7.2, date);
    addressWindow(rw, customer.name1, customer.name2, customer.street, customer.town);
    letters::printBankFooter(rw, c1, lowest);

    // Set again because the bank footer was printed since the address window; the text below must
    // not depend on the font left by it.
    rw.SetFont(u"Arial"_s, 10);
    // Read once for the heading line and the running text, so that both quote the same identifier.
    const QString creditor = setting(c1, 82);
    bold(rw, 1.5, 9.5,
         u"Gläubiger-Identifikationsnummer "_s + creditor + u", Mandatsreferenz "_s +
             customer.mandateReference);
    text(rw, 1.5, 10.0,
         u"Umstellung der Lastschrifteinzüge vom Einzugsermächtigungsverfahren auf das"_s);
    text(rw, 1.5, 10.5,
         u"SEPA-Basis-Lastschriftverfahren und weitere Nutzung Ihrer Einzugsermächtigung"_s);
    text(rw, 1.5, 11.5, c1.getBriefAnrede(accountNumber));
    // ownName() has to enclose the whole concatenation: the EIGENERNAME to replace is the
    // signature in the last piece. The text opens in lower case because it continues the
    // salutation line above.
    wrapped(
        rw,
        ownName(
            u"wir nutzen bei der mit Ihnen bestehenden Geschäftsbeziehung für Zahlungen die"
            u" Lastschrift (Einzugsermächtigungsverfahren). Als Beitrag zur Schaffung des"
            u" einheitlichen Euro-Zahlungsverkehrsraums (Single Euro Payment Area, SEPA) stellen"
            u" wir ab dem 1. Februar 2014 auf das europaweit einheitliche"
            u" SEPA-Basis-Lastschriftverfahren um. Die von Ihnen bereits erteilte"
            u" Einzugsermächtigung wird dabei als SEPA-Lastschriftmandat weitergenutzt. Dieses"
            u" Lastschriftmandat wird durch die Mandatsreferenz "_s +
                customer.mandateReference + u" und unsere Gläubiger-Identifikationsnummer "_s +
                creditor +
                u" gekennzeichnet, die von uns bei allen Lastschrifteinzügen angegeben werden. Da"
                u" diese Umstellung durch uns erfolgt, brauchen Sie nichts zu unternehmen."
                u"\r\n\r\nLastschriften werden weiterhin von Ihrem folgenden Konto eingezogen:"
                u"\r\n\r\nIBAN: "_s +
                printedIban(customer.iban) + u", BIC: "_s + customer.bic +
                u".\r\n\r\nSollten diese Angaben nicht mehr aktuell sein, bitten wir Sie um"
                u" Nachricht. Ihre IBAN und den BIC finden Sie z. B. auch auf Ihrem Kontoauszug."
                u" Sofern Sie Fragen zu diesem Schreiben haben, kontaktieren Sie uns gerne."
                u"\r\n\r\nMit freundlichen Grüßen\r\n\r\nEIGENERNAME"_s,
            c1),
        12.2, lowest);
    rw.EndDoc();
}

} // namespace zelto::accounts
