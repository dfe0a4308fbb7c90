// The attributes of accounts that the booking rules and the posting ask for many times per
// journal row: kind, imputed status, summary account, VAT fields, cost object. Each account is
// read once and kept while `K` changes nothing but balances and booking dates (a change watch,
// platform/db/change_watch.h): a new, deleted or edited account, a rollback or a reopened file
// refills the cache. The lookups do not move the cursor of the table component `K`.
#pragma once

#include "platform/db/change_watch.h"

#include <QString>

#include <optional>
#include <unordered_map>

namespace zelto::db {
class Database;
}

namespace zelto::datamodule {

struct Kontodaten {
    int ktonr = 0;
    qint16 ktoart = 0;
    qint16 kalkulation = 0;
    int vkto = 0;
    qint16 isvkto = 0;
    qint16 ustart = 0;
    qint16 ustvorgabe = 0;
    qint16 landstatus = 0;
    QString ustidnr;
    qint16 abzugsverfahren = 0;
    bool barzahlung = false;
    bool zahlung = false;
    bool vstanzahlung = false;
    bool ustanzahlung = false;
    bool anlage = false;
    int bilpos = 0;
    QString kostenstelle;
};

class AccountCache {
public:
    explicit AccountCache(db::Database &books);

    // The account `nr`; nullptr when `K` has no such account. The answer stays valid until
    // something the watch counts is written.
    const Kontodaten *konto(int nr);

private:
    db::Database &m_db;
    db::ChangeWatch m_watch;
    std::unordered_map<int, std::optional<Kontodaten>> m_konten; // node-based: answers stay put
};

} // namespace zelto::datamodule
