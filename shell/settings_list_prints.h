// The prints of two settings lists, straight onto the printer of `rw`: the text macros and the
// cost centres with the cost types. Both read the rows as their dialog's grids show them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zelto::db {
class DataSet;
}
namespace zelto::report {
class TReportWorks;
}

namespace zelto::shell {

// The rows of `view` from its first as the display texts of `felder`; its current row and its
// grids stay as they were.
QList<QStringList> ansichtszeilen(db::DataSet &view, const QStringList &felder);

// "Liste der Textbausteine": each row the letter in bold and the macro text, all on one page.
// `makros`: letter and text.
void textmakrosDrucken(report::TReportWorks &rw, const QString &name1,
                       const QList<QStringList> &makros);

// "Liste der Erfolgsstellen " + `name1`, 50 rows a page under the repeated heading, then from a new
// page "Liste der Erfolgsarten " + `name1`. `stellen`: number, name and short name; `arten`:
// number and name.
void erfolgsobjekteDrucken(report::TReportWorks &rw, const QString &name1,
                           const QList<QStringList> &stellen, const QList<QStringList> &arten);

} // namespace zelto::shell
