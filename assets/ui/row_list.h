// A list shown as one row of equal columns, without scroll bars: the year and month lists of the
// register's print windows. The item under a point is its column.
#pragma once

#include <QListWidget>

namespace zelto::assets {

class Zeilenliste : public QListWidget {
    Q_OBJECT

public:
    Zeilenliste(const QString &name, QWidget *parent = nullptr);

    // How many items share the width.
    void setSpalten(int spalten);
    int spalten() const { return spalten_; }
    // The column under x of the viewport: x ÷ (width ÷ columns), whole numbers; may name a
    // column beyond the last item in the strip that the division leaves over.
    int spalteBei(int x) const;
    // The items' texts and which are selected.
    QList<bool> auswahl() const;
    void setAuswahl(const QList<bool> &auswahl);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rasterSetzen();

    int spalten_ = 12;
};

} // namespace zelto::assets
