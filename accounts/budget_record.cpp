#include "accounts/budget_record.h"

#include "core/routines/amounts.h"

#include <QRegularExpression>

#include <cmath>

namespace zelto::accounts {

using namespace Qt::Literals::StringLiterals;

namespace {

// "[ETAT]" or "[ETAT" + four-digit year + "]", at the start of a part.
const QRegularExpression &budgetTag()
{
    static const QRegularExpression tag(u"^\\[ETAT(\\d{4})?\\]"_s);
    return tag;
}

// The record cut at every "[": each part starts with its tag (the first part may hold text in
// front of any tag).
QStringList parts(const QString &record)
{
    QStringList result;
    qsizetype start = 0;
    while (start < record.size()) {
        const qsizetype next = record.indexOf(u'[', start + 1);
        result << (next < 0 ? record.mid(start) : record.mid(start, next - start));
        if (next < 0)
            break;
        start = next;
    }
    return result;
}

// The amount after the tag: blanks removed, a German number, rounded; 0 for anything else.
qint64 amount(const QString &value)
{
    QString v = value;
    v.remove(u' ');
    return roundBudget(routines::zahlaustext(v).value_or(0));
}

} // namespace

int lastBudgetYear(int currentYear)
{
    return currentYear + 5;
}

// The first occurrence of a tag counts, as for the statements.
Budgets readBudgets(const QString &record)
{
    Budgets b;
    bool general = false;
    for (const QString &part : parts(record)) {
        const QRegularExpressionMatch m = budgetTag().match(part);
        if (!m.hasMatch())
            continue;
        const qint64 value = amount(part.mid(m.capturedLength()));
        if (m.captured(1).isEmpty()) {
            if (!general)
                b.general = value;
            general = true;
        } else if (const int year = m.captured(1).toInt(); !b.years.contains(year)) {
            b.years.insert(year, value);
        }
    }
    return b;
}

QString writeBudgets(const Budgets &budgets, const QString &previous)
{
    QString record;
    for (const QString &part : parts(previous)) {
        if (!budgetTag().match(part).hasMatch())
            record += part;
    }
    if (budgets.general != 0)
        record += u"[ETAT]"_s + QString::number(budgets.general);
    for (auto it = budgets.years.cbegin(); it != budgets.years.cend(); ++it) {
        if (it.value() != 0)
            record += u"[ETAT"_s + QString::number(it.key()) + u']' + QString::number(it.value());
    }
    return record;
}

qint64 roundBudget(double value)
{
    return qint64(std::nearbyint(value));
}

qint64 shownBudget(qint64 base, double factor)
{
    return roundBudget(std::abs(double(base) * factor));
}

qint64 baseBudget(const QString &shown, bool credit, double factor)
{
    const std::optional<double> value = routines::zahlaustext(shown);
    if (!value || factor == 0)
        return 0;
    const qint64 base = roundBudget(*value / factor);
    return credit ? -base : base;
}

} // namespace zelto::accounts
