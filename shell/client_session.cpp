#include "shell/client_session.h"

#include "platform/db/database.h"
#include "shell/client_selection.h"
#include "shell/close_codes.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {

ClientSession::ClientSession(ClientSelection &auswahl) : auswahl_(auswahl) {}

ClientSession::~ClientSession()
{
    if (modul_)
        schliessen(codeAnsehen);
}

void ClientSession::oeffnen(const Oeffnungswerte &werte)
{
    auswahl_.aktuell = werte.mnr;
    auswahl_.openfertig = false;
    modul_ = std::make_unique<datamodule::TD_C1>();
    modul_->neu = werte.neu;
    modul_->kopfzeile = werte.kopfzeile;
    modul_->laenderkennung = werte.laenderkennung;
    modul_->gesellschaftsform = werte.gesellschaftsform;
    modul_->kontenrahmen = werte.kontenrahmen;
    modul_->abrechnung = werte.abrechnung;
    modul_->wjbeginn = werte.wjbeginn;
    modul_->konsolidierung = quint16(werte.condition / 256);
    try {
        modul_->oeffnen();
        modul_->konsolidiere();
        modul_->holeglobalwerte();
        journal_ = std::make_unique<datamodule::TD_B1>(*modul_);
    } catch (...) {
        schliessen(codeAnsehen);
        throw;
    }
}

// Steps:
//   1. a discarding close (code 2) writes no memory table back;
//   2. the journal module freed, then the data sets closed;
//   3. code 5: the four VAT tables deleted, code := 1;
//   4. the databases closed (memory tables written back); the module freed; `aktuell` := 0.
ClientSession::Ende ClientSession::schliessen(int code)
{
    Ende ende{code, true, {}};
    if (!modul_)
        return ende;
    // Step 1.
    if (code == codeAnsehen)
        modul_->nocopy = true;
    // Step 2.
    journal_.reset();
    modul_->schliessen();
    // Step 3.
    if (code == codeUStZuruecksetzen) {
        try {
            db::Database &books = modul_->books();
            if (!books.isOpen())
                books.open();
            for (const QString &tabelle :
                 {u"USTST"_s, u"ustcases"_s, u"USTBMKTN"_s, u"ustsaktn"_s}) {
                if (books.tableExists(tabelle))
                    books.deleteTable(tabelle);
            }
        } catch (const db::DbError &e) {
            ende.fehler = e.message();
        }
        ende.code = codeNeustart;
    }
    // Step 4.
    ende.zurueckgeschrieben = modul_->schliessen2();
    modul_.reset();
    auswahl_.aktuell = 0;
    auswahl_.openfertig = false;
    return ende;
}

} // namespace zelto::shell
