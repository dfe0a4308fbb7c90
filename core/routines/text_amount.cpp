#include "core/routines/text_amount.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::routines {

std::optional<double> textbetrag(const QString &text)
{
    const QString t = text.trimmed();
    // Step 1:
    if (t.isEmpty())
        return 0.0;
    const qsizetype punkt = t.lastIndexOf(u'.');
    if (punkt >= 0 && !t.contains(u',')) {
        const QStringView rest = QStringView(t).mid(punkt + 1);
        if (rest.size() == 3 &&
            std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
    }
    // Step 2:
    QString s = t;
    if (punkt >= 0)
        s[punkt] = u',';
    // Steps 3 and 4:
    const qsizetype komma = s.lastIndexOf(u',');
    QString zahl;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() || c == u'-')
            zahl += c;
        else if (c == u',' && i == komma)
            zahl += u'.';
    }
    // Step 5:
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok ? wert : 0.0;
}

} // namespace zelto::routines
