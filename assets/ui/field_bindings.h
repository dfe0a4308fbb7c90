// Controls of the register's windows bound to fields of the current row of a data set. An edit
// shows the field's display text, and its edit text while it has the focus; a user's entry goes
// into the field through the data module's text rules (the row put into edit state first). A
// refused entry shows its German message and the control shows the field's value again. Boxes of
// code texts write the chosen text; check boxes the value; labels only show.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zelto::db {
class DataSet;
}

namespace zelto::assets {

class Feldbindung : public QObject {
    Q_OBJECT
public:
    explicit Feldbindung(db::DataSet &daten, QObject *parent = nullptr);
    ~Feldbindung() override;

    void edit(QLineEdit &e, const QString &feld);
    void box(QComboBox &b, const QString &feld);
    void haken(QCheckBox &c, const QString &feld);
    void anzeige(QLabel &l, const QString &feld);
    // Every control from the current row.
    void zeigen();
    // Writes `text` into the field (edit state first); false when it was refused.
    bool schreiben(const QString &feld, const QString &text);
    // The control of a field shows it anew (after a write made elsewhere).
    void zeigen(const QString &feld);

Q_SIGNALS:
    // After a user's entry went into the field.
    void geschrieben(const QString &feld);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    struct Bindung {
        QObject *control;
        QString feld;
    };
    void zeigen(const Bindung &b);

    db::DataSet &daten_;
    std::vector<Bindung> bindungen_;
    int beobachter_ = 0;
    bool schreibt_ = false;
};

} // namespace zelto::assets
