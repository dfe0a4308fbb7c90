#include "core/datamodule/scripted_vat_queries.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

ScriptedVatQueries::ScriptedVatQueries()
{
    setVatQueries(this);
}

ScriptedVatQueries::~ScriptedVatQueries()
{
    setVatQueries(nullptr);
    if (!queue_.empty())
        ADD_FAILURE() << queue_.size() << " VAT query answer(s) left unused";
}

ScriptedVatQueries &ScriptedVatQueries::answer(const ErwerbAntwort &antwort)
{
    queue_.emplace_back(antwort);
    return *this;
}

ScriptedVatQueries &ScriptedVatQueries::answer(const Erwerb13bAntwort &antwort)
{
    queue_.emplace_back(antwort);
    return *this;
}

ScriptedVatQueries &ScriptedVatQueries::answerSteuerfreierUmsatz(int index)
{
    queue_.emplace_back(Umsatz{index});
    return *this;
}

ScriptedVatQueries &ScriptedVatQueries::answerSteuerfreieEuLieferung(int index)
{
    queue_.emplace_back(EuLieferung{index});
    return *this;
}

template <typename T> std::optional<T> ScriptedVatQueries::take(const QString &dialog)
{
    asked_.append(dialog);
    if (queue_.empty() || !std::holds_alternative<T>(queue_.front())) {
        ADD_FAILURE() << "unexpected VAT query " << dialog.toStdString()
                      << (queue_.empty() ? ": no answer queued"
                                         : ": another dialog's answer is next");
        return std::nullopt;
    }
    T answer = std::get<T>(queue_.front());
    queue_.pop_front();
    return answer;
}

ErwerbAntwort ScriptedVatQueries::innergemeinschaftlicherErwerb(double standardsatz)
{
    lastStandardsatz_ = standardsatz;
    return take<ErwerbAntwort>(u"D_C2"_s).value_or(ErwerbAntwort{});
}

Erwerb13bAntwort ScriptedVatQueries::erwerb13b(double standardsatz)
{
    lastStandardsatz_ = standardsatz;
    return take<Erwerb13bAntwort>(u"D_C10"_s).value_or(Erwerb13bAntwort{});
}

int ScriptedVatQueries::steuerfreierUmsatz()
{
    return take<Umsatz>(u"D_C4"_s).value_or(Umsatz{0}).index;
}

int ScriptedVatQueries::steuerfreieEuLieferung()
{
    return take<EuLieferung>(u"D_C5"_s).value_or(EuLieferung{0}).index;
}

} // namespace zelto::datamodule
