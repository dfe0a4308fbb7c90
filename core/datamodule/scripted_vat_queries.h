// A scripted stand-in for the VAT query dialogs, for tests.
//
// While it lives it is the installed `VatQueries`. A test queues the answers it expects to give,
// in order; every question asked is recorded by its dialog name ("D_C2", "D_C10", "D_C4",
// "D_C5"). A question that does not find an answer for its dialog at the front of the queue fails
// the test and is answered with the dialog's opening state. Answers left unused fail the test
// when the stand-in ends.
#pragma once

#include "core/datamodule/vat_queries.h"

#include <QStringList>

#include <deque>
#include <variant>

namespace zelto::datamodule {

class ScriptedVatQueries : public VatQueries {
public:
    ScriptedVatQueries();
    ~ScriptedVatQueries() override;
    ScriptedVatQueries(const ScriptedVatQueries &) = delete;
    ScriptedVatQueries &operator=(const ScriptedVatQueries &) = delete;

    ScriptedVatQueries &answer(const ErwerbAntwort &antwort);
    ScriptedVatQueries &answer(const Erwerb13bAntwort &antwort);
    ScriptedVatQueries &answerSteuerfreierUmsatz(int index);
    ScriptedVatQueries &answerSteuerfreieEuLieferung(int index);

    // The dialogs asked so far, in order.
    const QStringList &asked() const { return asked_; }
    // The standard rate the last `TD_C2` or `TD_C10` question was opened with.
    double lastStandardsatz() const { return lastStandardsatz_; }

    ErwerbAntwort innergemeinschaftlicherErwerb(double standardsatz) override;
    Erwerb13bAntwort erwerb13b(double standardsatz) override;
    int steuerfreierUmsatz() override;
    int steuerfreieEuLieferung() override;

private:
    struct Umsatz {
        int index;
    };
    struct EuLieferung {
        int index;
    };
    using Answer = std::variant<ErwerbAntwort, Erwerb13bAntwort, Umsatz, EuLieferung>;

    // The queued answer for `dialog` when it is next; fails the test otherwise.
    template <typename T> std::optional<T> take(const QString &dialog);

    std::deque<Answer> queue_;
    QStringList asked_;
    double lastStandardsatz_ = 0;
};

} // namespace zelto::datamodule
