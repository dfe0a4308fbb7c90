// Controls of the loan window bound to fields of the current row of a data set: they show the
// row's texts whenever it moves or changes, and a user's entry goes into the field through its
// text rules (the row put into edit state first). A refused entry shows its German message and
// the control shows the field's value again; nothing is stored until the row is posted.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace zelto::db {
class DataSet;
class Field;
} // namespace zelto::db

namespace zelto::loans {

class FeldBindung : public QObject {
    Q_OBJECT
public:
    FeldBindung(db::DataSet &daten, QObject *parent = nullptr);
    ~FeldBindung() override;

    // An edit shows the field's edit text and writes when editing finishes.
    void edit(QLineEdit &e, const QString &feld);
    // A list of the field's words: the word shown is current; a click writes it.
    void liste(QListWidget &l, const QString &feld);
    void haken(QCheckBox &c, const QString &feld);
    // Every control from the current row.
    void zeigen();
    // Writes `text` into the field (edit state first); false when it was refused.
    bool schreiben(const QString &feld, const QString &text);

Q_SIGNALS:
    // After a user's entry went into the field.
    void geschrieben(const QString &feld);

private:
    struct Bindung {
        QObject *control;
        QString feld;
    };
    db::DataSet &daten_;
    std::vector<Bindung> bindungen_;
    int beobachter_ = 0;
    bool schreibt_ = false;
};

} // namespace zelto::loans
