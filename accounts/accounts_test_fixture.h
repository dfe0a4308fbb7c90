// The client of the account-sheet tests: the small chart of the ledger tests
// (ledger_test_fixture.h) with the open fiscal year from 1 January 2025, a report header line and a
// client name, and helpers that book sales, payments and long runs of lines.
#pragma once

#include "core/datamodule/ledger_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <unistd.h>

namespace zelto::accounts {

using namespace Qt::Literals::StringLiterals;

class AccountsFixture : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        module->setwjstart(tag(2025, 1, 1));
        module->seteinstellung(63, 0, u"Muster GmbH, Berlin"_s, QString());
        module->seteinstellung(64, 0, u"Muster GmbH"_s, QString());
    }

    // A cash sale of 100 net with 19 tax: 1200 to 8400, the tax on 1776.
    int barverkauf(int datum, const QString &kommentar = u"Barverkauf"_s,
                   const QString &beleg = u"1"_s)
    {
        return buche({.datum = datum,
                      .soll = 1200,
                      .haben = 8400,
                      .netto = 100,
                      .steuer = 19,
                      .ustsoll = 1200,
                      .usthaben = 1776,
                      .kommentar = kommentar,
                      .art = 0,
                      .beleg = beleg});
    }

    // A booking without tax.
    int ohneSteuer(int datum, int soll, int haben, double betrag, const QString &kommentar,
                   const QString &beleg = QString())
    {
        return buche({.datum = datum,
                      .soll = soll,
                      .haben = haben,
                      .netto = betrag,
                      .steuer = 0,
                      .ustsoll = 0,
                      .usthaben = 0,
                      .kommentar = kommentar,
                      .art = 0,
                      .beleg = beleg});
    }
};

// A folder nobody may write into while the object lives: mode 0555 and, for root (whom modes do
// not stop), the immutable attribute. `schreibgeschuetzt()` says whether that took.
class SchreibgeschuetzterOrdner {
public:
    explicit SchreibgeschuetzterOrdner(const QString &pfad) : pfad_(pfad)
    {
        QDir().mkpath(pfad_);
        QFile::setPermissions(pfad_, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                         QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (geteuid() == 0)
            QProcess::execute(u"chattr"_s, {u"+i"_s, pfad_});
        QFile probe(pfad_ + u"/probe"_s);
        geschuetzt_ = !probe.open(QIODevice::WriteOnly);
        if (!geschuetzt_)
            probe.remove();
    }
    ~SchreibgeschuetzterOrdner()
    {
        if (geteuid() == 0)
            QProcess::execute(u"chattr"_s, {u"-i"_s, pfad_});
        QFile::setPermissions(pfad_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
    }
    SchreibgeschuetzterOrdner(const SchreibgeschuetzterOrdner &) = delete;
    SchreibgeschuetzterOrdner &operator=(const SchreibgeschuetzterOrdner &) = delete;

    bool schreibgeschuetzt() const { return geschuetzt_; }

private:
    QString pfad_;
    bool geschuetzt_ = false;
};

} // namespace zelto::accounts
