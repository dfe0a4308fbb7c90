// The data files of the tax-audit export that come from the books: the company record, the VAT
// keys of the period, the closing positions, the accounts with their position lists, per
// fiscal-year window the journal, the bookings per account side and the trial balance, and the
// lists of the accounts the journal refers to.
//
// Every writer reads the books only, writes its files into the export folder, records them in
// the context and returns whether it wrote its main file; a writer that finds nothing to write
// writes nothing. A failing query raises db::DbError, a file that cannot be written Dateifehler.
#pragma once

#include "exchange/gdpdu/audit_context.h"

#include <QString>

namespace zelto::exchange::gdpdu {

// "firma.txt": always written.
bool firmaschreiben(Pruefkontext &k);
// "ustcases.txt": the tax keys the journal files refer to: those of the rows they hold and, with
// "Steuerbuchungen extra" and a tax line, 0.
bool ustcasesschreiben(Pruefkontext &k);
// "abschlusspos.txt": the closing positions.
bool abschlussposschreiben(Pruefkontext &k);
// "s_abschlusspos.txt" and "h_abschlusspos.txt" (when the accounts name positions), then
// "konten.txt"; true when "konten.txt" was written.
bool kontenschreiben(Pruefkontext &k);
// "journal" + label + ".txt" and "buchungen" + label + ".txt" of the window, from its rows in
// counter order, without the rows on account 9999 and those of the year-end closing, which the
// trial balance leaves out too; false when it has none.
bool journalschreiben(Pruefkontext &k, int jahr);
// "sollkonten.txt", "habenkonten.txt" and, without "Steuerbuchungen extra", "stsollktn.txt" and
// "sthabenktn.txt": the accounts of the journal rows of every window of the period, so each
// year's journal and booking file finds its accounts in them.
void kontenlistenschreiben(Pruefkontext &k);
// "susa" + label + ".txt": the trial balance of the window; always written.
bool susaschreiben(Pruefkontext &k, int jahr);

// The address column of a personal account's address-tag record: town, then ", " and the street;
// empty without a town.
QString personenadresse(const QString &record);

} // namespace zelto::exchange::gdpdu
