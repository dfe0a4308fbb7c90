// The per-user settings catalogue: the typed accessors of the per-user numbers (continuation
// modes, print prompt, Trevo link, menu flags, colours, column widths, remembered paths, the proxy
// of the tax-filing library and the printer of each print kind).
//
// A per-user number N lives in `EUD` N and as a client-wide copy in `EMD` 1000000 + N; the
// per-user switch decides which is read, every writer writes both. The proxy data and the
// printers live in `EUD` only. An integer whose text is no integer reads as the number's default.
// Remembered paths are one text, lines separated by "\r", the latest last; their defaults are
// files in the user's home folder. The proxy password is stored sealed only (platform/secrets).

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/settings_rows.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"
#include "platform/secrets/secret_box.h"
#include "platform/ui/printers.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int perUserCopy = 1000000;
constexpr int rememberWidths = 39;
constexpr int kaksDir = 20021;
constexpr int firstPrinter = 21000;

enum Proxy { proxyAuth = 81, proxyPassword = 82, proxyPort = 83, proxyServer = 84, proxyUser = 85 };

// A Windows colour integer (0x00BBGGRR).
int windowsColour(const QColor &colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

QString defaultPath(int art)
{
    const QString home = QDir::homePath();
    switch (art) {
    case 18:
        return home + u"/JOURNAL.ZLT"_s;
    case 19:
        return home + u"/KTODATEN.ZLT"_s;
    case 20:
        return home + u"/KRE_DEB.ZLT"_s;
    case 20000:
        return home + u"/ABHOLEN/XXX.TXT"_s;
    case 20010:
        return home + u"/ZELTO.xml"_s;
    default:
        return {};
    }
}

// `textb` of the first row of `art` in a store table, when there is one.
std::optional<QString> firstTextb(db::Database &database, const QString &table, int art)
{
    const QVariant value =
        database.selectValue(u"SELECT COALESCE(textb, '') FROM "_s + table +
                                 u" WHERE art = :art ORDER BY ab, texta LIMIT 1"_s,
                             QVariantMap{{u"art"_s, art}});
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Writes per-user number N to `EUD` N and `EMD` 1000000 + N; `set` fills each row (`user`: the
// `EUD` row), so the two copies may carry their own descriptions.
void writeBoth(TD_C1 &module, int nummer,
               const std::function<void(db::Table &table, bool neu, bool user)> &set)
{
    upsertFirstRow(module.EUD, nummer, [&](db::Table &table, bool neu) { set(table, neu, true); });
    upsertFirstRow(module.EMD, perUserCopy + nummer,
                   [&](db::Table &table, bool neu) { set(table, neu, false); });
}

int userInteger(TD_C1 &module, int nummer, int fallback)
{
    const std::optional<TD_C1::UserSetting> row = module.readUserSetting(nummer);
    return row ? storedInteger(row->texta).value_or(fallback) : fallback;
}

} // namespace

qint16 TD_C1::getbelegfortschreibungsart()
{
    return qint16(userInteger(*this, 1, 0));
}

void TD_C1::setbelegfortschreibungsart(qint16 art)
{
    writeUserSetting(1, QString::number(art), std::nullopt, u"Belegfortschreibung"_s);
}

qint16 TD_C1::getkommentarfortschreibungsart()
{
    return qint16(userInteger(*this, 70, 1));
}

void TD_C1::setkommentarfortschreibungsart(qint16 art)
{
    writeUserSetting(70, QString::number(art), std::nullopt, u"Kommentarfortschreibung"_s);
}

// Without a row the dialog comes first, and the answer is not cached: a row written by another
// window is still seen.
bool TD_C1::getpromptvordemdruck()
{
    if (Fpvdd != 0)
        return Fpvdd == 2;
    const std::optional<UserSetting> row = readUserSetting(2);
    if (!row)
        return true;
    Fpvdd = row->texta == u"1"_s ? 2 : 1;
    return Fpvdd == 2;
}

// A new row is valid from today in both tables.
void TD_C1::setpromptvordemdruck(bool wert)
{
    const QString text = wert ? u"1"_s : u"0"_s;
    const int today = db::dayNumber(QDate::currentDate());
    const auto write = [&](db::Database &database, const QString &table, int art) {
        const QVariantMap key{{u"art"_s, art}};
        if (database.selectValue(u"SELECT 1 FROM "_s + table + u" WHERE art = :art"_s, key)
                .isValid()) {
            database.exec(u"UPDATE "_s + table + u" SET texta = :texta WHERE art = :art"_s,
                          QVariantMap{{u"art"_s, art}, {u"texta"_s, text}});
        } else {
            database.exec(u"INSERT INTO "_s + table +
                              u" (art, ab, texta, textb, descr) "
                              "VALUES (:art, :ab, :texta, NULL, :descr)"_s,
                          QVariantMap{{u"art"_s, art},
                                      {u"ab"_s, today},
                                      {u"texta"_s, text},
                                      {u"descr"_s, u"Prompt vor Drucken"_s}});
        }
    };
    write(userBooks(), u"eud"_s, 2);
    write(books(), u"emd"_s, perUserCopy + 2);
    EUD.refresh();
    EMD.refresh();
    Fpvdd = wert ? 2 : 1;
}

int TD_C1::getusetrevo()
{
    if (Futrevo != 0)
        return Futrevo - 1;
    const std::optional<UserSetting> row = readUserSetting(6);
    const std::optional<int> mode = row ? storedInteger(row->texta) : std::nullopt;
    if (!mode)
        return 0;
    Futrevo = *mode + 1;
    return *mode;
}

void TD_C1::setusetrevo(int wert)
{
    writeBoth(*this, 6, [&](db::Table &table, bool, bool user) {
        table.fieldByName(u"texta"_s).setValue(QString::number(wert));
        table.fieldByName(u"descr"_s).setValue(user ? u"Trevo Übernahme"_s : u"Trevo benutzen"_s);
    });
    Futrevo = wert + 1;
}

QString TD_C1::getTrevohost()
{
    const std::optional<UserSetting> row = readUserSetting(7);
    return row ? row->texta : QString();
}

QString TD_C1::getTrevohttpport()
{
    const std::optional<UserSetting> row = readUserSetting(8);
    return row ? row->texta : QString();
}

void TD_C1::setTrevohost(const QString &wert)
{
    writeUserSetting(7, wert, std::nullopt, u"Host Trevo-Server"_s);
}

void TD_C1::setTrevohttpport(const QString &wert)
{
    writeUserSetting(8, wert, std::nullopt, u"HttpPort Trevo-Server"_s);
}

void TD_C1::setnotshow(int art, bool wert)
{
    if (art != 15 && art != 16 && art != 17 && art != 21 && art != 22)
        return;
    writeBoth(*this, art, [&](db::Table &table, bool neu, bool) {
        table.fieldByName(u"texta"_s).setValue(wert ? u"1"_s : u"0"_s);
        if (neu)
            table.fieldByName(u"descr"_s).setValue(u"Nicht im Menü zeigen"_s);
    });
}

int TD_C1::getschriftfarbe(int art)
{
    int fallback = 0;
    switch (art) {
    case 123:
        // The system colour of window text; black without a desktop.
        fallback =
            qGuiApp ? windowsColour(QGuiApplication::palette().color(QPalette::WindowText)) : 0;
        break;
    case 125:
        fallback = 0x808080;
        break;
    case 126:
        fallback = 0xC0C0C0;
        break;
    default:
        break;
    }
    return userInteger(*this, art, fallback);
}

void TD_C1::setschriftfarbe(int art, int value)
{
    writeUserSetting(art, QString::number(value), std::nullopt, u"Schriftfarbe"_s);
}

void TD_C1::setjournalcolor(int value)
{
    writeUserSetting(127, QString::number(value), std::nullopt, u"Journalcolor"_s);
}

// The client selection reads the window colour from "ZELTO.INI" before any client is open.
void TD_C1::setfensterfarbe(int value)
{
    writeUserSetting(128, QString::number(value), std::nullopt, u"Fensterfarbe"_s);
    if (getnachuserspeichern()) {
        os::IniFile ini(os::programFolder() + u"/ZELTO.INI"_s);
        ini.writeInteger(u"Farben"_s, u"Fensterhintergrund"_s, value);
    }
}

int TD_C1::getbreite(int sp)
{
    if (userInteger(*this, rememberWidths, -1) <= 0)
        return -1;
    return userInteger(*this, sp, -1);
}

void TD_C1::setbreite(int sp, int value)
{
    writeBoth(*this, sp, [&](db::Table &table, bool, bool user) {
        table.fieldByName(u"texta"_s).setValue(QString::number(value));
        table.fieldByName(u"descr"_s)
            .setValue(user ? u"Journalbreite"_s : u"Journalspaltenbreite"_s);
    });
}

// With per-user storage off the remembered paths are not offered, although the writer records
// them in both tables.
QString TD_C1::getstoredpath(int art, bool nurstandard)
{
    const QString fallback = defaultPath(art);
    if (nurstandard || !getnachuserspeichern())
        return fallback;
    if (const std::optional<QString> paths = firstTextb(userBooks(), u"eud"_s, art))
        return *paths;
    if (const std::optional<QString> paths = firstTextb(books(), u"emd"_s, perUserCopy + art))
        return *paths;
    return fallback;
}

// A path used again is appended again; the list is never shortened.
void TD_C1::setstoredpath(int art, const QString &wert)
{
    if (wert.isEmpty())
        return;
    writeBoth(*this, art, [&](db::Table &table, bool, bool) {
        db::Field &paths = table.fieldByName(u"textb"_s);
        const QString stored = paths.asString();
        paths.setValue(stored.isEmpty() ? wert : QString(stored + u'\r' + wert));
    });
}

QString TD_C1::getkaksdir()
{
    if (!getnachuserspeichern())
        return {};
    if (const std::optional<QString> folder = firstTextb(userBooks(), u"eud"_s, kaksDir))
        return *folder;
    return firstTextb(books(), u"emd"_s, perUserCopy + kaksDir).value_or(QString());
}

void TD_C1::storekaksdir(const QString &value)
{
    if (value.isEmpty())
        return;
    writeBoth(*this, kaksDir, [&](db::Table &table, bool, bool) {
        table.fieldByName(u"textb"_s).setValue(value);
        table.fieldByName(u"descr"_s).setValue(u"KAKS Export Dir"_s);
    });
}

// Reading clears all five first and fills what is stored; a password that cannot be opened reads
// as none. Writing needs a port; an empty value keeps what is stored, and a password that cannot
// be sealed is not stored at all.
void TD_C1::getsetproxy(int direction, QString &auth, QString &pw, QString &server, QString &user,
                        int &port)
{
    db::Database &database = userBooks();
    if (direction == 1) {
        auth = firstTextb(database, u"eud"_s, proxyAuth).value_or(QString());
        server = firstTextb(database, u"eud"_s, proxyServer).value_or(QString());
        user = firstTextb(database, u"eud"_s, proxyUser).value_or(QString());
        pw.clear();
        if (const std::optional<QString> sealed = firstTextb(database, u"eud"_s, proxyPassword)) {
            const std::optional<secrets::SecretBox> box = secrets::SecretBox::forCurrentUser();
            pw = (box ? box->open(*sealed) : std::nullopt).value_or(QString());
        }
        const QVariant portText =
            database.selectValue(u"SELECT texta FROM eud WHERE art = :art ORDER BY ab, texta"_s,
                                 QVariantMap{{u"art"_s, int(proxyPort)}});
        port = portText.isValid() ? storedInteger(portText.toString()).value_or(0) : 0;
        return;
    }
    if (direction != 2 || port == 0)
        return;
    const auto writeText = [&](int art, const QString &value) {
        if (value.isEmpty())
            return;
        upsertFirstRow(EUD, art, [&](db::Table &table, bool) {
            table.fieldByName(u"textb"_s).setValue(value);
        });
    };
    writeText(proxyAuth, auth);
    writeText(proxyServer, server);
    writeText(proxyUser, user);
    if (!pw.isEmpty()) {
        if (const std::optional<secrets::SecretBox> box = secrets::SecretBox::forCurrentUser())
            writeText(proxyPassword, box->seal(pw));
    }
    upsertFirstRow(EUD, proxyPort, [&](db::Table &table, bool) {
        table.fieldByName(u"texta"_s).setValue(QString::number(port));
    });
}

// Steps:
//   1. the row of the print kind in `EUD`, stamped with today;
//   2. storing: the index of `aktuell` in the printer list, else of the default printer;
//   3. reading: the printer of the stored name, wherever it now stands in the list (a printer
//      added or removed must not move a kind onto another printer); a name that is gone gives
//      the default printer; only a row without a name goes by its stored index, and an index
//      outside the list gives the default printer too;
//   4. -1 and no name when the default printer is not in the list either;
//   5. the index and the printer's name stored.
int TD_C1::getsetprinter(int art, const QString &aktuell)
{
    const QStringList names = ui::printers().printerNames();
    const int standard = int(names.indexOf(getstandarddruckername()));
    int index = standard;
    upsertFirstRow(EUD, firstPrinter + art, [&](db::Table &table, bool) {
        // Step 1:
        table.fieldByName(u"ab"_s).setValue(db::dayNumber(QDate::currentDate()));
        if (!aktuell.isEmpty()) {
            // Step 2:
            const int found = int(names.indexOf(aktuell));
            index = found >= 0 ? found : standard;
        } else {
            // Step 3:
            const QString name = table.fieldByName(u"textb"_s).asString();
            const std::optional<int> stored =
                storedInteger(table.fieldByName(u"texta"_s).asString());
            if (!name.isEmpty()) {
                const int found = int(names.indexOf(name));
                index = found >= 0 ? found : standard;
            } else if (stored && *stored >= 0 && *stored < names.size()) {
                index = *stored;
            }
        }
        // Step 4 and 5:
        table.fieldByName(u"texta"_s).setValue(QString::number(index));
        table.fieldByName(u"textb"_s).setValue(index >= 0 ? names.at(index) : QString());
    });
    return index;
}

int TD_C1::getprinter(int art)
{
    return getsetprinter(art, {});
}

void TD_C1::storeprinter(int art, const QString &printername)
{
    getsetprinter(art, printername);
}

QString TD_C1::getstandarddruckername()
{
    return ui::printers().defaultPrinter().left(255).section(u',', 0, 0).trimmed();
}

} // namespace zelto::datamodule
