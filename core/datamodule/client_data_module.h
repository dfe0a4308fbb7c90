// `TD_C1`, the client data module: the open client's two databases and the table components of
// the ledger, from the creation of the module through the opening and upgrade of every table to
// the closing (and, in memory mode, the write-back of every table to its file).
//
// One instance exists while a client is open, reached through `D_C1` (empty otherwise). The
// client selection creates it, sets the master-data fields, calls `oeffnen`; at the end it calls
// `schliessen`, `schliessen2` and deletes it.
//
// The database mode is fixed at creation: in file mode the tables of the books live in
// "ZELTOV23" (the working copy "zeltov23.abs") and the per-user tables in "ZELTOV23U"
// ("zeltov23u.abs"); in memory mode both sets live side by side in "MEMORY", copied in at the
// opening and written back by `schliessen2`. `aliasname` and `useraliasname` name the database
// every table and query of the books uses.
//
// The class is split over several files by topic: client_data_module.cpp (creation, data-set
// events, the folder query), client_opening.cpp (`oeffnen`), client_closing.cpp (`schliessen`,
// `schliessen2`), reference_loader.cpp (`hole`, the bank-code table), settings_store.cpp (`EMD`
// and `EUD`), client_settings.cpp and user_settings.cpp (the typed settings of the client and of
// the user), currencies.cpp (`wfarray`, `wf`), client_defaults.cpp (rows seeded into a client),
// ledger_upgrades.cpp (the journal rewrite and the macro import). The table layouts are in
// ledger_schema.h.
#pragma once

#include "core/datamodule/account_cache.h"
#include "core/datamodule/journal_row.h"
#include "core/datamodule/vat_return_figures.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelto::db {
class Database;
}

namespace zelto::datamodule {

class LookupCache;
class TD_B1;

// The legacy statement position attached to an item of a position list.
struct TBilpos {
    int value = 0;
};

// The monthly figures of one account (`makeumsmatrix`): 4 rows (debit, credit, net turnover,
// balance at the month's end) by 73 columns, month offsets -36..36 around the open fiscal year
// stored at index offset + 36 (offset 0 is no month).
using TUMSMATRIX = std::array<std::array<double, 73>, 4>;

// One line of an account sheet, as the work table `ktoblatt` holds it: the opening line (counter
// 0), a booking line (`zus` 0) or the tax line after it (`zus` 1).
struct Kontoblattzeile {
    int datum = 0;
    int nummer = 0;
    int zus = 0;
    QString beleg;
    QString kommentar;
    QString gegenkonto;
    QString erfolgsrechnung;
    double ust = 0;
    double soll = 0;
    double haben = 0;
    double saldo = 0;
};

// One line of the turnover list (`getumsdata2`).
struct TSUS {
    double anfang = 0;
    double sollums = 0;
    double habenums = 0;
    double ende = 0;
};

// The figures of an account for a period (`getumsdatenliste`): signed balances, debit positive.
struct Umsatzzahlen {
    double anfangssaldo = 0;
    double sollumsatz = 0;
    double habenumsatz = 0;
    double endsaldo = 0;
};

// What `buchetrevo` did with one booking batch of the Trevo server: the rows posted, and the
// lines refused, each as received followed by the reason.
struct TrevoUebernahme {
    int gebucht = 0;
    QStringList abgewiesen;
};

// The caption of the error log that the integrity check fills.
inline const QString pruefprotokollTitel = QStringLiteral("Buchungsnummern fehlerhafter Buchungen");

// `text` with every "#" of the reference data turned into "§".
QString rautezuparagraph(const QString &text);

class TD_C1 {
public:
    // Runs `C1Create`; registers the module as `D_C1`.
    TD_C1();
    // Clears `D_C1` when it names this module.
    ~TD_C1();
    TD_C1(const TD_C1 &) = delete;
    TD_C1 &operator=(const TD_C1 &) = delete;

    // Opens, creates and upgrades both databases and every table, pumping events between the
    // steps. Errors (db::DbError) end the opening at their step and reach the caller.
    void oeffnen();
    // Closes every open data set of the module (a failure is shown and the rest still closed)
    // and drops the temporary Trevo database.
    void schliessen();
    // Closes both databases, checkpointed, and in memory mode writes every memory table back
    // into its file (unless `nocopy`). False when a table could not be written back; the user
    // has then been told which.
    bool schliessen2();
    // The folder of the client database file (the working folder) without a trailing "/".
    QString getaliaspath() const;

    // Creates the reference table of kind `was` on `dataSet` and loads it from
    // "<working folder>/reserve/<was>.txt"; the table is open afterwards.
    void hole(const QString &was, db::Table &dataSet);

    // Settings of the previous program generation (settings_migration.cpp): the old tables
    // `edat` and `betrieb` of the client database are copied into `EMD` and `EUD` and dropped,
    // each all or nothing. 0 taken over, 1 the old table cannot be read, 2 it has no rows.
    int edatuebernehmen();
    int betriebuebernehmen();
    // Writes one row of `table` (`EMD` or `EUD`): the row of exactly `ab` for the numbers that
    // hold their date in `EMD`, otherwise the first row of `art`. A row the engine refuses is
    // left out.
    void einstellungeintragen(db::Table &table, int art, const QString &texta, const QString &descr,
                              const QString &textb, double wert, double ab);

    // Merges the clients of a consolidation run into the open client (consolidation.cpp); does
    // nothing unless `konsolidierung` is above 1. All or nothing: a failure (db::DbError) leaves
    // `J` and `K` as they were and ends the opening.
    void konsolidiere();

    // Settings store (settings_store.cpp). Dated reads take the row valid at `ab` (a date-time;
    // before 1 January 1950 it means now); writers raise db::Abort when the engine refuses the
    // row (the change is cancelled without a message).
    int geteinstellung(int art, double ab);
    QString geteinstellungstr(int art, int unterart, double ab);
    // Leaves `p` unchanged when the number has no row or no picture at the date.
    void geteinstellunggraphic(int art, double ab, QImage &p);
    // The valid-from date of the first row of `art`, 0 without a row.
    double geteinstellungdatum(int art);
    void seteinstellung(int art, double ab, const QString &wert, const QString &beschreibung);
    // An empty picture leaves the stored one unchanged.
    void seteinstellungGraphic(int art, double ab, const QImage &p, const QString &beschreibung);
    // The per-user storage switch (`EMD` 1000000 holding "TRUE"); cached until the client closes.
    bool getnachuserspeichern();
    void setNachUserSpeichern(bool wert);
    // A per-user number N: read from the first row of `EUD` N when per-user storage is on,
    // otherwise from `EMD` 1000000 + N; none without a row. Written to both copies (the first row
    // edited, or one appended without date); `textb` is left as it is when not given, `descr`
    // when `beschreibung` is empty.
    struct UserSetting {
        QString texta;
        QString textb;
    };
    std::optional<UserSetting> readUserSetting(int nummer);
    void writeUserSetting(int nummer, const QString &texta, const std::optional<QString> &textb,
                          const QString &beschreibung);

    // Currencies (currencies.cpp). `wf` gives the factor (and name) of the system currency valid
    // at `d` (below 1: today) from `wfarray`, without reading the database.
    double wf(double d, QString &wname) const;
    double wf(double d) const;
    double wf() const;
    // The valid-from date of the loaded currency with exactly factor `f`, 0 when none.
    double eurodatum(double f) const;
    QString getsystemwaehrung(double dat);
    struct Waehrung {
        QString name;
        double faktor = 1;
    };
    int setwaehrungsliste(QList<Waehrung> &liste, bool ext);
    // Loads `wfarray` from setting 3; runs when the settings tables open.
    void waehrungenladen();

    // Client settings catalogue (client_settings.cpp). The plain texts are read as valid now; a
    // number without a row gives its default, and so does an integer setting whose text is no
    // integer. Dates are day numbers.
    QString getsteuernummer();
    qint16 getbundesland();
    QString getkopfzeile();
    QString getname1();
    QString getname2();
    QString getstrasse();
    QString getplz();
    QString getort();
    QString gettel();
    QString getemail();
    QString geteigeneustidnr();
    QString getfa();
    QString getfa_str();
    QString getfa_ort();
    QString getstb_n1();
    QString getstb_n2();
    QString getstb_str();
    QString getstb_ort();
    QString getstb_tel();
    QString GetStIdNummer();
    QString getfanr();
    qint16 getkr();
    QString getkrname();
    int getlkennung();
    int getgsform();
    void setgsform(int gsf);
    bool isEA();
    bool getis13b4();
    void setis13B4(bool wert);
    // Without a row (or with one that has no date) 1 January of this year, which is then stored.
    double getgtstart();
    void setgtstart(double d);
    double getwjstart();
    void setwjstart(double d);
    // The VAT procedure valid at `dat` (no "now" for early dates); cash-basis clients map the
    // actual-receipts codes 2, 16, 17 to 1, 6, 7.
    quint8 getUStVerfahren(double dat);
    // Lines "<day number>;<code>" of every row of setting 2, with the cash-basis mapping of
    // `getUStVerfahren`; `wieGespeichert` gives the codes as stored (the settings dialog, which
    // writes them back).
    int getustverfahrenlist(QStringList &sl, bool wieGespeichert = false);
    // Replaces setting 2 by the lines of `sl` (lines without ";" are passed over), all or nothing.
    void setUStVerfahren(const QStringList &sl);
    QString getkostenstellekontenname(int i, bool kurz);
    QString getkostenartkontenname(int i);
    // Creates the empty row of a letter key that has none.
    QString gettextmakro(QChar c);
    QString getTrevokorrmandant();
    void setTrevokorrmandant(const QString &wert);
    int getTrevopn();
    void setTrevopn(int wert);
    // Posts the lines of Trevo booking batch `stapel` into the journal through `b1` as typed
    // bookings (trevo_import.cpp) and stores `stapel` as the last batch read, all in one
    // transaction with a savepoint per line. A line the booking rules refuse, whose accounts are
    // no numbers or that has fewer than nine ";"-ended fields is undone alone and listed. A
    // failure of the database throws db::DbError and leaves no row of the batch and the last
    // batch number as they were.
    TrevoUebernahme buchetrevo(TD_B1 &b1, const QStringList &sl, int stapel);
    // The password is stored sealed (platform/secrets), never in clear. False when it was to be
    // remembered but could not be sealed: it is then not remembered. `datenSpeichern` is the
    // user's choice to remember the entries, which the next signature dialog shows again.
    bool SignaturdatenSpeichern(const QString &dateiname, int devicetype, int devicesubtype,
                                const QString &passwort, bool pwSpeichern,
                                bool datenSpeichern = true);
    // A password that cannot be opened (another user or machine) counts as not remembered.
    void SignaturdatenHolen(QString &dateiname, int &devicetype, int &devicesubtype,
                            QString &passwort, bool &cb1, bool &cb2);

    // Per-user settings catalogue (user_settings.cpp); read from `EUD` or from the client-wide
    // copy by the per-user switch, written to both. Colours are Windows colour integers
    // (0x00BBGGRR).
    qint16 getbelegfortschreibungsart();
    void setbelegfortschreibungsart(qint16 art);
    qint16 getkommentarfortschreibungsart();
    void setkommentarfortschreibungsart(qint16 art);
    bool getpromptvordemdruck();
    void setpromptvordemdruck(bool wert);
    int getusetrevo();
    void setusetrevo(int wert);
    QString getTrevohost();
    QString getTrevohttpport();
    void setTrevohost(const QString &wert);
    void setTrevohttpport(const QString &wert);
    // Hides (`wert`) or shows the menu entry of setting 15, 16, 17, 21 or 22.
    void setnotshow(int art, bool wert);
    int getschriftfarbe(int art);
    void setschriftfarbe(int art, int value);
    void setjournalcolor(int value);
    // With per-user storage on also written to "ZELTO.INI" for the client selection.
    void setfensterfarbe(int value);
    // -1 unless setting 39 holds a positive value.
    int getbreite(int sp);
    void setbreite(int sp, int value);
    // The remembered paths of `art`, one a line (separated by "\r"), or its default path under
    // the home folder.
    QString getstoredpath(int art, bool nurstandard);
    void setstoredpath(int art, const QString &wert);
    QString getkaksdir();
    void storekaksdir(const QString &value);
    // `direction` 1 reads, 2 writes (only with a port); `EUD` only, the password sealed.
    void getsetproxy(int direction, QString &auth, QString &pw, QString &server, QString &user,
                     int &port);
    // The index of the printer of print kind `art` in the printer list (-1: none), storing
    // `aktuell` when given. The stored printer is found by its name; a printer no longer in the
    // list falls back to the default printer. The window selects the printer at that index for
    // its print.
    int getsetprinter(int art, const QString &aktuell);
    int getprinter(int art);
    void storeprinter(int art, const QString &printername);
    QString getstandarddruckername();

    // The database of the books and of the per-user tables (`aliasname`, `useraliasname`).
    db::Database &books() const;
    db::Database &userBooks() const;
    // Every data-set component of the module, in declaration order.
    std::vector<db::DataSet *> dataSets();

    // Database mode: 1 = memory mode, anything else = file mode.
    int datenbankmodus = 0;
    QString aliasname;
    QString useraliasname;

    // Cached settings (0 = not yet read; the integer caches hold value + 1).
    double Fwjstart = 0;
    double Fgtstart = 0;
    int Fea = 0;
    int Fpvdd = 0;
    int Fnus = 0;
    int Futrevo = 0;
    int F13b4 = 0;
    // One entry of the currency table: valid from `dat`, factor `wert`, name (5 characters).
    struct Twf {
        double dat = 0;
        double wert = 1;
        QString bez;
    };
    std::array<Twf, 4> wfarray;
    int refkto1 = -1;
    int refkto2 = -1;
    qint16 gsfk = 0;

    // Set by the main window when the user abandons the session: memory tables are not written
    // back.
    bool nocopy = false;
    bool neueskonto = false;
    // Master data set by the client selection before `oeffnen` (used for a new client's first
    // settings).
    bool neu = false;
    QString kopfzeile;
    qint16 laenderkennung = 0;
    qint16 gesellschaftsform = 0;
    qint16 kontenrahmen = 0;
    qint16 abrechnung = 0;
    double wjbeginn = 0;
    double ja_wfaktor = 0;
    quint16 konsolidierung = 0;

    // Database components: the books ("ZELTOV23", "zeltov23.abs") and the per-user tables
    // ("ZELTOV23U", "zeltov23u.abs") in the working folder. The temporary Trevo database
    // ("TrevoV1") and the client being merged ("hinzuzufuegen") are defined by their users.
    db::Database *zeltov23;
    db::Database *zeltov23u;

    // Table components, on the design database ("ZELTOV23"; `EUD` on "ZELTOV23U") or, in memory
    // mode, on "MEMORY".
    db::Table K;
    db::Table J;
    db::Table JNEU;
    db::Table KUMSATZ;
    db::Table OP;
    db::Table MAHN;
    db::Table DTA;
    db::Table KTOBLATT;
    db::Table DKZiTi;
    db::Table BILDAT;
    db::Table FATexte;
    db::Table USTBMKTN;
    db::Table USTSAKTN;
    db::Table BM;
    db::Table IBK;
    db::Table Rahmen;
    db::Table Laender;
    db::Table USTCASES;
    db::Table USTST;
    db::Table BIL;
    db::Table Taxonomie;
    db::Table Unternehmensangaben;
    db::Table EMD;
    db::Table EUD;
    db::Query USTQuery;

    // Data-set events.
    void KBeforeOpen(db::DataSet &dataSet);
    void JPostError(db::DataSet &dataSet, const db::DbError &e, db::DataAction &action);
    void EUDPostError(db::DataSet &dataSet, const db::DbError &e, db::DataAction &action);
    void EMDBeforeOpen(db::DataSet &dataSet);
    void EMDAfterOpen(db::DataSet &dataSet);

    // Creates `IBK` on `ibk` and fills it from the bank-code file of the program folder.
    void ibkanlegen(db::Table &ibk);

    // Letter addresses and bank identifiers of the personal accounts (address_services.cpp).
    // They read `K` and `IBK` with statements of their own, so no cursor of the windows moves.
    // Line `art` (1–4) of the letter address of account `nr`; empty for a missing account.
    QString getAdressZeile(int art, int nr);
    // "Sehr geehrte Damen und Herren," unless the account's salutation code names a person.
    QString getBriefAnrede(int nr);
    // The German IBAN of bank code and account number, or empty.
    QString getibanfromkonto(const QString &blz, const QString &konto) const;
    // The BIC of the bank code in `IBK` (of a German IBAN's bank code); empty when unknown.
    QString getbicfromblz(const QString &blz);
    QString getbicfromiban(const QString &iban);
    // Adds IBAN and BIC to the records of the customers and suppliers that have an account
    // number and a bank code known to `IBK`; an IBAN or BIC that exists is kept. Step 27 of the
    // opening, after `IBK` was built.
    void ibanbicergaenzen();
    // After a direct-debit file: the mandates of the accounts in `DTA` with status "E" move to
    // "F", every other value of their records unchanged.
    void setEtoF();
    // Fills `DTA` with the orders of the open items due from `von` to `bis` (both inclusive):
    // `art` "05" direct debits (open amounts of at least 0.90), "51" transfers (below 0.90),
    // anything else none; at most 90 with `max90`. `modus` 1 takes the due dates and the national
    // bank data (DTAUS); 0 (SEPA) needs IBAN and BIC or a German IBAN, computes the execution
    // dates from now by the banking days of state `bula`, holds back direct debits before their
    // mandate date and merges the orders of one account and date. One transaction; the number of
    // orders selected before the merge (payment_orders.cpp).
    int makeDTA(const QString &art, double von, double bis, bool max90, int modus,
                const QString &bula);

    // VAT data of accounts and VAT cases (vat_data.cpp). Every lookup answers 0, false or an
    // empty text for a missing account, row or setting, without a message.
    // One cached VAT case: key, rate key, tax account (negative: a rule; 0: none).
    struct UstFall {
        quint16 schl = 0;
        qint16 satz = -1;
        int ustkonto = 0;
    };
    // Every VAT case of `ustcases` in key order, as many as the client has.
    std::vector<UstFall> ustfallcache;
    // Windows colour integers and menu flags of the per-user settings 127, 128, 15-17, 21, 22.
    int journalhintergrund = 15461355;
    int fensterhintergrund = 14610415;
    bool zeigeplusuebernahme = true;
    bool zeigejahresabschluss = true;
    bool zeigedatareset = true;
    bool zeigejournalrohdaten = false;
    bool zeigekontenrohdaten = false;
    // Loads the cache above; after the opening and after the settings dialog changed them.
    void holeglobalwerte();
    // The VAT case whose tax account is `nr` (a consolidated copy counts as its original).
    int ustfallfuer(int nr);
    int isinUSTST(int nr);
    int bmkontofuer(int konto);
    // The VAT ID of a personal account of land status 2 or 4.
    QString getustidnr(int ktonr);
    // The rate of EU member state `fremdland` valid at `dat`: `ve` 1 standard, 2 reduced.
    double geteusteuersatz(double dat, int fremdland, int ve);
    quint16 getlandstatus(const QString &land);
    quint16 isabzugsverfahren(int ktonr);
    qint16 getuststatus(int kto);
    void setuststatus(int kto, qint16 value);
    // True for a missing account.
    bool isustzugelassen(int kto);
    struct UstArtChoice {
        QString text;
        int wert = 0;
    };
    // The VAT-status choices of an account of kind `ktoart` (the list is cleared first).
    void getustartlist(int ktoart, QList<UstArtChoice> &liste);
    double getsatzfromschl(int schl);

    // VAT type of an account pair (vat_type.cpp). One side of the last classification: kind,
    // rate key, VAT status and flags come from the summary account when the account has one,
    // land status, deduction procedure and balance position from the account itself.
    struct KtoEintrag {
        qint16 Ktoart = 1;
        qint16 Ustvorgabe = 0;
        qint16 Ustart = 1;
        bool Zahlung = true;
        bool Barzahlung = false;
        bool Anlage = false;
        bool Vstanzahlung = false;
        bool Ustanzahlung = false;
        qint16 Landstatus = 0;
        qint16 Abzugsverfahren = 0;
        int Bilpos = 0;
    };
    // The debit side [0] and the credit side [1] of the last classification.
    std::array<KtoEintrag, 2> kto{};
    // The VAT type of debit `k1` and credit `k2` (0: an empty side) at document date `datum`
    // under the client's procedure `verfahren`: low byte the kind, high byte the land status.
    // `vg` gets the rate key (high byte: the member-state index of a consumer), `bmimhaben` the
    // side of the VAT-relevant amount (-1 debit, +1 credit), `erfart` and `erfvg` the cost-object
    // default. Reads through `K` and leaves it on the last account read.
    quint16 getkombiustart(double datum, int k1, int k2, quint8 verfahren, quint16 &vg,
                           qint16 &bmimhaben, qint16 &erfart, QString &erfvg);
    // The same answer from the account cache, without moving `K`: for the VAT automatic of a
    // posting, which classifies every row of an import.
    quint16 kombiustartAusCache(double datum, int k1, int k2, quint8 verfahren, quint16 &vg,
                                qint16 &bmimhaben, qint16 &erfart, QString &erfvg);
    // The attributes of account `nr` from the account cache (account_cache.h); nullptr for a
    // missing account. Unlike the lookups on `K` it leaves the cursor alone: the booking rules
    // and the posting ask for the same few accounts many times per row.
    const Kontodaten *kontodaten(int nr);
    // Which columns of journal row `ds` the entry grid locks: bit 0 when its account pair has no
    // VAT type (the VAT columns), bit 1 when it has no cost-object default (the cost-object
    // column). A counter that `J` does not hold classifies the current row of `D_B1`'s journal
    // (the row being entered) instead.
    quint8 checkreadonly(int ds);

    // Tax key and tax accounts of a booking (tax_key.cpp; `TBuchung` in tbuchung.h). The key
    // may ask the user through the VAT queries (vat_queries.h); `satz` is in-out: rules that
    // fix a rate overwrite it. `StKtoEnthalten`: 1 a tax account on the debit side, -1 on the
    // credit side, 0 none. A member-state index `fremdland` above 0 makes a sale key 99.
    int getStSchl(const struct TBuchung &buchung, qint8 &StKtoEnthalten, bool nurenthaltentesten,
                  double &satz, int fremdland);
    // The tax account of key `schl` for rate `satz`; the user is asked as a last resort.
    int GetSteuerkonto(quint16 schl, double satz);
    // The rate of rate key `schl` (low byte; high byte an EU member-state index) on the first of
    // the month; `status` 1 gives the rate before it.
    double GetUStSatz(quint16 schl, quint16 jahr, quint16 monat, int status);
    double GetUStSatz(quint16 schl, double dat, int status);

    // Account and cost lists (account_lists.cpp). Lists are cleared first and filled in account
    // number order; summary-account lines are "<number>  <Bezeichnung>".
    void getvktnlist(qint16 fuerkontoart, QStringList &liste);
    // "keine Verdichtung", then the summary accounts of the kind unless the account being edited
    // is a summary account itself.
    void getvktolist(int ktoart, bool isvkto, QStringList &liste);
    // "gleichgültig", then every summary account as "<number> <Bezeichnung>".
    void getvktoliste(QStringList &liste);
    // The next number after `start` (0: the first account) that `K` does not hold; downwards
    // below 1 it goes on at 900000. 1 for an empty `K`.
    int nextfreek(bool aufwaerts, int start);
    // "<nnn> <name>" of cost type / cost centre (short name) n.
    QString kaformat(int n);
    QString ksformat(int n);
    // The 256 lines of the cost centres (`art` above 5) or cost types.
    void fillkakscombos(qint16 art, QStringList &liste);
    // A single blank when the name is missing.
    QString getgruppennamen(int kl);
    QString getklassennamen(int kl);
    // Chart headings of class / group `nr` of chart `kr`; empty when missing.
    QString getk1text(int kr, int nr);
    QString getk2text(int kr, int nr);
    // The cost-type / cost-centre half of a cost-object text ("A3(60)7S12") as
    // "3(60%) 7(40%) "; the last entry takes the rest of 100 %.
    static QString getka(const QString &s);
    static QString getks(const QString &s);
    // Names cost type (`starter` 500) or cost centre (200, short name = first 10 characters)
    // `kaks`.
    void setkaks(int starter, int kaks, const QString &value);

    // What the last opening did: `IBK` was created (the bank data of the personal accounts are
    // to be completed), the E-Bilanz fields were added to `K` (their positions are to be filled).
    bool bankCodesCreated() const { return m_ibkCreated; }
    bool eBilanzFieldsAdded() const { return m_eBilanzAdded; }

    // Statement positions (balance_positions.cpp): legacy positions of `BIL` (six digits) and
    // E-Bilanz positions of `Taxonomie` (ten-character texts).
    // Filled positions (`Summe` or `Vergleich` not 0) directly under `bp` and after `akt`.
    int stehtuntercount(int bp, int akt);
    int newstehtuntercount(const QString &bp, const QString &akt);
    // The long text of a position ("#" shown as "§"); six characters name a legacy position.
    QString getbilposbezeichnung(const QString &bp);
    // The legacy positions an account of kind `ktoart` may carry on side `bilposart` (1 assets,
    // 2 liabilities), in position order, as "<number> <short text>" with the number attached.
    struct BilposItem {
        QString text;
        TBilpos bilpos;
    };
    void getbilposlist(int ktoart, int bilposart, QList<BilposItem> *liste);
    // "<number> <short text>" with the short text as stored; empty for an unknown position.
    QString getbilposkurz(int bp);
    // "<s> <short text>" when exactly one taxonomy row has the position, `s` alone otherwise.
    QString getbilposterse(const QString &s);
    // The E-Bilanz position of a legacy position; capital accounts by legal-form group. Empty
    // when there is no mapping.
    QString konvbp(int oldbilpos);
    // The E-Bilanz positions of account `konto` in the client's chart frame (all three empty
    // when the frame has no such account); an empty active or passive position falls back to
    // the position.
    void getebpfromrahmen(int konto, QString &bp, QString &abp, QString &pbp);
    // Gives the accounts that lack E-Bilanz positions their flag and (accrual clients of the
    // standard charts) positions from the chart frame or the mapping. Once per client, at the
    // end of the opening that added the E-Bilanz fields.
    void bp2ebp();

    // Cash-basis statement positions and the stored Anlage EÜR values (cash_basis_positions.cpp).
    // The upgrade of the positions at every opening of `BIL` (its AfterOpen event, wired at the
    // opening); the whole cash-basis block in the layout from October 2008 (`ea_new`) or until
    // September 2008 (`ea_old`). Each is one transaction.
    void BILAfterOpen(db::DataSet &dataSet);
    void ea_new();
    void ea_old();
    // `Bilpos` of an account, 0 when it does not exist; `NewBilpos`, empty for an account below 1
    // or a missing one; the cash-basis position the client's chart proposes, 0 when none.
    int getbilpos(int kto);
    QString getebp(int kto);
    int getstandardbilposea(int kto);
    // An Anlage EÜR value of number `art`: dated on 1 January of `jahr`, or with `jahr` 0 the first
    // row of the number. Storing leaves a stored text when the new one is empty and always writes
    // the amount; reading gives 0 or an empty text without a row, `textb` when `texta` is empty.
    void storeeuerwerte(int art, int jahr, const QString &txt1, const QString &txt2, double wert);
    double geteuerdouble(int art, int jahr);
    QString geteuerstring(int art, int jahr);

    // Journal counters and document numbers (journal_numbering.cpp). `getlastj` is the highest
    // counter (from the index); 0 for an empty journal.
    int getlastj();
    int getlastjsql();
    // Empty for an empty journal.
    QString getlastbeleg();
    // The highest document number (text order) dated in the calendar year of `datum`; six
    // blanks when there is none.
    QString gethighestbeleg(double datum);
    // Five blanks when there is no row `nr`.
    QString getbeleg(int nr);
    // Accounts, VAT type, cost-object text and comment of row `z`; 0 and empty without the row.
    void getlastsollhaben(int z, int &soll, int &haben, int &stsoll, int &sthaben, int &art,
                          QString &erf, QString &kom);
    // Renumbers the journal 1, 2, 3 ... ordered by `art`: 0 counter, 1 document date, 2 document
    // number, 3 entry date (then counter); open items follow their rows. One transaction.
    void neunumerieren(int art);

    // Posting a journal row to the ledger (ledger_posting.cpp). `OPOS`: 1 normal, 0 balances
    // only, 2 open items only. The updates join the caller's transaction (or form one of their
    // own), so a failure leaves nothing half posted.
    void WriteKtn(TJournalsatz js, qint16 OPOS);
    // The reference of the first open item of account `ku` and invoice `re`, "/" and ":" made
    // "-"; empty when there is none.
    QString getklartext(int ku, int re);
    // Whether `MAHN` has a row for invoice `re` (and account `kunde` unless it is negative);
    // `MAHN` then stands on it.
    bool mahnvorhanden(int re, int kunde);

    // Dunning (dunning_list.cpp). `makemahnliste` brings `MAHN` up to date for the run moment
    // `dat` (a date-time): the open items rebuilt and the negligible ones removed, each in one
    // transaction, then `MAHN` in one more. False when no open item exists (`MAHN` untouched) or
    // no row is left unsettled.
    bool makemahnliste(double dat);
    // Removes the open items whose amount lies strictly between -0.1 and 0.1; one transaction.
    void checkop();
    // The document date of the journal row that created the open item of `ku` and `re`; the
    // current date and time when the item or the row does not exist.
    double getrechnungsdat(int ku, int re);
    // Default interest on `Betrag` for `tage` days at the stored rate, which `zinssatz` receives.
    double getzinsen(int kunde, qint16 tage, double Betrag, double &zinssatz);

    // Dunning settings (dunning_settings.cpp), each in the first row of its number: 9 grace
    // period, 10 interval (days), 11 and 12 the fees of the 1st and 2nd letter, 13 the yearly
    // interest rate as a fraction, 14 the letter style of the dunning window, 32 to 34 the letter
    // texts. Number 11 also holds the DATEV export folder in its text fields: the fee is kept in
    // `werta` only and neither side overwrites the other.
    int getmahnkarenz();
    void setmahnkarenz(int wert);
    int getmahnabstand();
    void setmahnabstand(int wert);
    // `art` 1 fee of the 1st letter, 2 fee of the 2nd letter, 3 interest rate.
    double getmg(int art);
    void setmg(int art, double wert);
    int getformular();
    void setformular(int wert);
    // `art` 1 payment reminder, 2 1st letter, 3 2nd letter. A missing text reads as empty with
    // `ret` non-zero; with `ret` 0 the user is told, "(LEER)" is stored and returned (and a
    // stored "(LEER)" is reported the same way: such a letter is not to be printed).
    QString getmahntext(qint16 art, qint16 ret);
    void setmahntext(int art, const QString &wert);

    // Account lookups (account_services.cpp): key lookups on `K` that leave it on the account.
    // A missing account gives the neutral answer named.
    // Whether account `nr` exists; with the server link a customer or supplier account is
    // refreshed from the Trevo server first (trevo_accounts.cpp).
    bool Ktoexists(int nr);
    // The standard group of legacy position `bp` (0 when unknown), of an account's `Bilpos`.
    int getstandard(int bp);
    int getstandardbp(int kto);
    // The VAT key of an account: `Ustart`, doubled for kind 2, doubled again for standard
    // groups 1 to 7; 1 when missing.
    int getktoustschl(int kto);
    quint8 isvkto(int nr);
    int getvkto(int kto);
    // The summary account, or `kto` itself when it has none.
    int getvkto2(int kto);
    qint16 getkalkstatus(int kto);
    bool getDatevAutomat(int kto);
    // `Ktoart`, and whether the account is a payment account; 0 and true when missing.
    qint16 getktoart(int kto, bool &iszahlung);

    // Account creation (account_creation.cpp). The data of an account in the client's chart frame
    // (`findstandardkonto`): an approximate match carries its text in square brackets.
    struct StandardKonto {
        int art = 0;
        QString bez;
        int akt = 0;
        int abp = 0;
        int pass = 0;
        int pbp = 0;
        int bp = 0;
        int klasse = 0;
        int ust = 0;
        int vg = 0;
        QString datev;
        int kalk = 0;
        int ea = 0;
        int bpflag = 0;
        QString newbp;
        QString newabp;
        QString newpbp;
    };
    // Whether account `kto` may be taken from the chart frame for the client's legal form.
    // `verysmart` (the account maintenance's proposals) falls back to the chart row or the
    // existing account just below `kto`.
    bool findstandardkonto(bool verysmart, int kto, StandardKonto &k);
    // Creates account `kto`: 9000 and 9999 as system accounts, else from the chart frame; with
    // `standards` false then from the Trevo link, else by the user in the account maintenance.
    void ktonew(int kto, bool standards);
    // The capital account the year-end closing needs, created by the user in the account
    // maintenance window (capital_account.cpp): with the first position of standard group `sbp`,
    // or with the ten-character E-Bilanz position `newbp` (`sbp` -1). `kr` is not used. The
    // number of the account created; 0 when none was saved or the window cannot be opened.
    int getstandardkapitalkonto(int kr, int sbp, const QString &newbp);

    // Personal accounts from the Trevo link (trevo_accounts.cpp).
    struct TrevoKonto {
        bool kunde = true;
        QString bezeichnung;
        QString data;
        QString matchcode;
        QString ustidnr;
        int landstatus = 0;
        int abzugsverfahren = 0;
    };
    // The account as the server knows it; none for an empty answer.
    std::optional<TrevoKonto> trevokontoVomServer(int kto);
    // The account from the first-generation Trevo tables, converted by tablebridge into
    // "trevov1.abs" of the working folder when that file is missing; none when the file cannot
    // be had or holds no such account.
    std::optional<TrevoKonto> trevokontoAusDatei(int kto);

    // Turnovers and balances of an account (turnovers.cpp). Balances are signed, debit positive;
    // opening values against 9000 are in `Ebwert`, so rows against 9000 are never read. Whole
    // months come from `KUMSATZ`, the partial months at the edges of `von`..`bis` from `J`.
    // `inkl` counts the closing entries inside the period; `wu` takes the monthly turnovers only.
    void getumsdata(int konto, double von, double bis, double &anfangssaldo, double &sollumsatz,
                    double &habenumsatz, double &endsaldo, bool inkl, bool wu);
    // `getumsdata` (without `wu`) of several accounts for one period, reading the partial months
    // of the journal once for all of them instead of once per account.
    QHash<int, Umsatzzahlen> getumsdatenliste(const QList<int> &konten, double von, double bis,
                                              bool inkl);
    // The balance at the end of day `dat`; 0 outside the accounts 1..99,999,999.
    double getsaldo(int konto, double dat, bool wu);
    double getebwert(int konto);
    double getendsaldo(int konto);
    double geterstebuchung(int konto);
    double getletztebuchung(int konto);
    // `k1` when it is a summary account and `k2` one of its members; -1 for `k2` 0; else `k2`.
    int refA(int k1, int k2);
    // Whether the account moved since 1.1.1990 or has an opening value.
    bool wasusedext(int konto);
    // The description, else the text of the client's chart frame; empty for account 0.
    QString getbezeichnung(int konto, int art);

    // The account sheet of `konto` for `von`..`bis` into `ktoblatt` (account_sheet_table.cpp).
    void MakeKontoblattDatei(int konto, double von, double bis, bool ustextra, double &anfangssaldo,
                             double &endsaldo, double &sollumsatz, double &habenumsatz,
                             bool stornos);
    // The same lines in key order without the table, for the window that shows them.
    std::vector<Kontoblattzeile> kontoblattzeilen(int konto, double von, double bis, bool ustextra,
                                                  double &anfangssaldo, double &endsaldo,
                                                  double &sollumsatz, double &habenumsatz,
                                                  bool stornos);

    // Rebuilds from the journal (rebuilds.cpp), each in one transaction. `saldenneubuchen`
    // returns the fault lines of accounts it could not key (they are kept, not deleted).
    QStringList saldenneubuchen();
    void OPOSneubuchen();
    // After a posted row was changed or deleted (its reversal posted, the journal holding its
    // final state): the open items of the customers and suppliers among `konten` and the last
    // booking dates of the accounts the reversal posted to (their value: the reversed row's
    // date; 0 for the accounts of the row's new version) as the rebuilds give them, in the
    // caller's transaction.
    void nachUmkehrungAbgleichen(const QHash<int, int> &konten);
    QStringList VKTNzuweisen(int vkto, int abp, int pbp, qint16 saldo);
    QStringList VKTNaufheben(int vkto);

    // The integrity check and repair (integrity_check.cpp): the lines of the error log
    // (`pruefprotokollTitel`), empty when nothing is to be shown.
    QStringList Checkdata(bool extended);
    int nextfreeksql();

    // Turnover matrix, turnover list and account selections (turnover_matrix.cpp).
    // The earliest past fiscal year with turnover in `um` (-1..-3), or 0.
    int makeumsmatrix(int kto, double abtag, TUMSMATRIX &um);
    // One line per account into `sl`, keyed by the ten-digit account number.
    void getumsdata2(double von, double bis, QMap<QString, TSUS> &sl, bool ohneverdichtungskonten);
    // The accounts of a selection such as "1200,1400-1410" or "alle"; the count added.
    int makektoblktnliste(const QString &s, QStringList &liste);

    // VAT return figures of a period (vat_return_figures.cpp). `getustwerte` clears and fills
    // `ustmatrix` from the journal rows with a tax key; `ustbehandlung` adds one row and
    // `setUStwerte` one amount (keys outside 1..82 are dropped).
    TUSTMATRIX ustmatrix{};
    void getustwerte(double von, double bis);
    void ustbehandlung(const TJournalsatz &zubuchen);
    void setUStwerte(quint8 schl, double satz, double BM, double st);
    // The EC sales list of the period into `USTQuery`: one line per VAT ID and kind (`uid`, `art`
    // 0 goods, 1 other services, 2 triangular deals, then the sum); the number of lines.
    int erzeugeZMdata(double von, double bis);
    // The one-stop-shop figures of the period; the number of one-stop-shop rows read.
    int erzeugemossdata(double von, double bis, TMossData &mossdata);

private:
    void C1Create();
    void wireEvents();
    // One value of a query on the VAT tables or the settings (`ustcases`, `ustsaktn`,
    // `USTBMKTN`, `USTST`, `EMD`), read once until one of them is written (lookup_cache.h).
    QVariant vatLookup(const QString &sql, const QVariantList &params);
    // `getkombiustart` over the accounts `lesen` gives (nothing for a missing account).
    quint16 kombiustart(double datum, int k1, int k2, quint8 verfahren, quint16 &vg,
                        qint16 &bmimhaben, qint16 &erfart, QString &erfvg,
                        const std::function<std::optional<Kontodaten>(int)> &lesen);

    // Opening steps (client_opening.cpp).
    void openOrCreate(db::Table &table, const db::TableDef &def);
    void recreate(db::Table &table, const db::TableDef &def);
    void copyIntoMemory(db::Database &file, QStringList &copied);
    bool openAccounts();
    void editSettingRow(int art, double ab);
    // Closing (client_closing.cpp).
    bool writeBackFromMemory();

    // Upgrades of older files (ledger_upgrades.cpp).
    void openJournal();
    void rewriteJournal();
    void importMacros();

    // The open items of the customers and suppliers in `konten` (all when empty) from the
    // journal, replacing theirs (rebuilds.cpp).
    void offenePostenAusJournal(db::Database &database, const QSet<int> &konten);

    // Rows seeded into a client (client_defaults.cpp).
    void taxAccountsOfCases();
    void patchVatCases();
    void addVatRates();
    void seedSettings();
    void fillBaseAmountAccounts();
    void addBilPosition210701();
    void fillTaxAccounts();
    void completeTaxAccounts();
    // The chart number for queries on `Rahmen`, or 2 for a client without one.
    int chartOr2() const { return kontenrahmen >= 1 ? kontenrahmen : 2; }

    // Tables copied into "MEMORY" at the opening, by file: a table gone from memory at the
    // closing was deleted on purpose and is dropped from its file as well.
    QStringList m_copiedFromBooks;
    QStringList m_copiedFromUser;
    bool m_ibkCreated = false;
    bool m_eBilanzAdded = false;
    std::unique_ptr<AccountCache> m_accountCache;
    std::unique_ptr<LookupCache> m_vatLookups;
    // The months (year * 12 + month) whose key figures and those after them a posting has marked
    // stale, while `BILDAT` is unchanged since (ledger_posting.cpp).
    std::optional<db::ChangeWatch> m_bildatWatch;
    QSet<int> m_bildatVeraltet;
};

// The open client's data module; empty while no client is open.
inline TD_C1 *D_C1 = nullptr;

} // namespace zelto::datamodule
