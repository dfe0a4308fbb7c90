// `TB1`, the asset data module: the data sets through which the register's windows show and edit
// the asset tables, with their display and entry texts and the rules that keep an asset
// consistent when it is saved, deleted or its plan rows are edited. What it needs of the register
// window (currency factors, the state of the movement dialog, the number field of a new asset,
// the recompute message) reaches it through `Anlagenfenster`, which the window registers; without
// a window the factor of the currency valid today applies.
//
// It works beside `TC1` (`C1`, which must exist) on the same books: every saved acquisition and
// every edited or removed plan row goes to the engine, which rebuilds the plan, and the dependent
// data sets are refreshed afterwards. Saving an asset, with the engine's work, is one
// transaction: a failure leaves the register as it was and the row in its edit state.
#pragma once

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <optional>

namespace zelto::assets {

class Anlagenfenster {
public:
    virtual ~Anlagenfenster() = default;
    // The factor of the display currency and of the entry currency.
    virtual double anzeigefaktor() const = 0;
    virtual double eingabefaktor() const = 0;
    // Whether the full movement dialog is visible, the entry chosen in its event list (0-based)
    // and whether its page of the usage change is shown.
    virtual bool ereignisdialogSichtbar() const = 0;
    virtual int ereigniseintrag() const = 0;
    virtual bool nutzungsaenderungSichtbar() const = 0;
    // Whether the window is storing its rate grid (plan rows saved without recomputation).
    virtual bool rasterWirdGespeichert() const = 0;
    // A new asset is being entered: its number field editable, the search button hidden.
    virtual void neueAnlage() = 0;
    // The asset was saved: the number field read-only again, the search button shown.
    virtual void anlageGespeichert() = 0;
    // The admissible methods and start rules for the asset kind are to be recomputed (posted).
    virtual void neuBerechnen(int parameter) = 0;
};

void setAnlagenfenster(Anlagenfenster *fenster);
Anlagenfenster *anlagenfenster();

class TB1 {
public:
    // Needs the open register (`C1`); opens every data set (`openall`).
    TB1();
    ~TB1();
    TB1(const TB1 &) = delete;
    TB1 &operator=(const TB1 &) = delete;

    void openall();
    void closeall();
    // Posts every data set in edit or insert state and refreshes the engine's tables; a failure
    // of one does not stop the others. The failures, as German texts, for the error log.
    QStringList postall();

    db::Table ANLK;
    db::Table ANLPLAN;
    db::Query ANLPLANQUERY1;
    db::Table ANLSPIEG;
    db::Table WERTE;
    db::Table ZUATEMP;
    db::Table ANLP15A;
    db::Query Query1;
    db::Query Query3;
    db::Table DPN;
    db::Table ABSCHTAB;

    // The currency of a list: the schedule print's and the posting window's, which those windows
    // set while they are open; the currency valid today otherwise.
    struct Listenwaehrung {
        double faktor = 1;
        QString name;
    };
    std::optional<Listenwaehrung> spiegeldruck;
    std::optional<Listenwaehrung> buchungsfenster;
    Listenwaehrung spiegelwaehrung() const;
    Listenwaehrung buchungsfensterwaehrung() const;

    // The document number of the posting record being deleted.
    int dpngeloescht = 0;
    // The kind of `Werte` rows being edited (new rows get it).
    int wertetag = 2;

private:
    void verbinden();
    // asset_data_module_texts.cpp: value parameters, posting records, lists.
    void listentexteVerbinden();
    void detailsSetzen();
    void anlkVorSpeichern();
    void anlkNachSpeichern();
    void anlkNeu();
    void anlkVorLoeschen();
    void wgartGeaendert();
    void planVorSpeichern();
    void planNachSpeichern();
    void planVorLoeschen();

    std::optional<db::Transaction> m_speichern;
    int m_dpnNummer = 0;
};

// The open register's asset data module; empty while the register is closed.
inline TB1 *B1 = nullptr;

} // namespace zelto::assets
