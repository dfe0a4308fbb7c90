// An import (the text import, the Trevo booking batches) never stops at a line to ask: while its
// lines are read, every question the booking rules or the account readers would put to the user
// (the VAT query dialogs, a Yes/No box, an input box, a choice) refuses the line instead, and the
// refusal names the question the line would have needed, so that the bookkeeper can book it by
// hand. Plain messages that only inform still reach the user.
#pragma once

#include "core/datamodule/vat_queries.h"
#include "platform/ui/message_box.h"

namespace zelto::datamodule {

class TD_B1;

// Installed while it lives over the dialogs and VAT queries the program installed at start-up,
// which it puts back.
class OhneRueckfragen : public ui::Dialogs, public VatQueries {
public:
    explicit OhneRueckfragen(TD_B1 &b1);
    ~OhneRueckfragen() override;
    OhneRueckfragen(const OhneRueckfragen &) = delete;
    OhneRueckfragen &operator=(const OhneRueckfragen &) = delete;

    ui::Button message(const ui::Message &message) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt,
                                     const QString &value) override;
    std::optional<int> choose(const QString &title, const QString &prompt,
                              const QStringList &options, int current) override;
    std::optional<QString> saveFileName(const ui::SaveFileQuestion &question) override;
    std::optional<QString> openFileName(const ui::OpenFileQuestion &question) override;
    std::optional<QString> folderName(const ui::FolderQuestion &question) override;
    std::optional<QColor> chooseColor(const QString &title, const QColor &current) override;

    ErwerbAntwort innergemeinschaftlicherErwerb(double standardsatz) override;
    Erwerb13bAntwort erwerb13b(double standardsatz) override;
    int steuerfreierUmsatz() override;
    int steuerfreieEuLieferung() override;

private:
    // Records why the line is refused and ends it the way the booking rules refuse a row.
    [[noreturn]] void verweigern(const QString &frage);

    TD_B1 &b1_;
    ui::Dialogs &dialoge_;
    VatQueries &ustFragen_;
};

} // namespace zelto::datamodule
