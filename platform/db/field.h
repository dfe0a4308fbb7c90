// A field of a dataset: one column of the current record, by name or position.
//
// A Field reads and writes the dataset's current record: the stored row while browsing, the
// edit buffer in edit/insert state (writing requires that state), the candidate row inside
// OnFilterRecord and OnCalcFields. Calculated fields (added with DataSet::addCalculatedField
// before opening) are filled by OnCalcFields and are never stored.
//
// Reading converts like the original engine: a number field read as text gives its German text
// ("1234,5"), a text field read as a number converts when it can and gives 0 otherwise; an empty
// value reads as 0 / "" / false. Writing a String field keeps at most `size()` characters.
//
// Events of a field:
// - onValidate: runs when a value is assigned, with the new value already visible through the
//   field; throwing (DbError or Abort) refuses the value and restores the old one.
// - onChange: after a value was assigned.
// - onGetText(field, text, displayText): supplies the text shown for the value; `displayText` is
//   true for display (grid) and false for the edit text.
// - onSetText(field, text): parses text the user entered and assigns the value.
#pragma once

#include "platform/db/field_type.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>

namespace zelto::db {

class DataSet;

enum class FieldKind { Data, Calculated };

// The reading rules of Field for a value in storage form, for readers without a field (Rows):
// a number as it is (a fraction rounded to an integer), a text converted when it holds a number
// (German or plain), anything else 0; a truth value is a number other than 0 or a text that
// reads as true.
qint64 readLargeInt(const QVariant &value);
double readNumber(const QVariant &value);
bool readBoolean(const QVariant &value);

class Field {
public:
    Field(DataSet &dataSet, int index, QString name, FieldType type, int size, FieldKind kind);

    DataSet &dataSet() const { return *m_dataSet; }
    const QString &fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }
    FieldKind kind() const { return m_kind; }
    bool isCalculated() const { return m_kind == FieldKind::Calculated; }
    // Position among all fields of the dataset (data fields first, in table order).
    int index() const { return m_index; }

    // Presentation, used by grids.
    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString &label) { m_label = label; }
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    int displayWidth = 0; // characters; 0 = from the size
    int alignment = 0;    // Qt::Alignment bits; 0 = by type (numbers right)

    // Reading.
    QVariant value() const; // in storage form; an invalid QVariant when unassigned
    bool isNull() const;    // nothing stored or the empty value of a text/date/blob field
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    double asCurrency() const { return asFloat(); }
    bool asBoolean() const;
    int asDate() const;        // day number
    double asDateTime() const; // days + fraction
    QByteArray asBlob() const;

    // Writing (edit/insert state, or a calculated field inside OnCalcFields).
    void setValue(const QVariant &value);
    void setAsString(const QString &value);
    void setAsInteger(int value) { setValue(value); }
    void setAsLargeInt(qint64 value) { setValue(value); }
    void setAsFloat(double value) { setValue(value); }
    void setAsCurrency(double value) { setValue(value); }
    void setAsBoolean(bool value) { setValue(value); }
    void setAsDate(int day) { setValue(day); }
    void setAsDateTime(double value) { setValue(value); }
    void setAsBlob(const QByteArray &value) { setValue(value); }
    void clear() { setValue(QVariant()); }

    // Texts through onGetText/onSetText; without handlers the German default forms.
    QString text() const;
    QString displayText() const;
    void setText(const QString &text);

    std::function<void(Field &)> onValidate;
    std::function<void(Field &)> onChange;
    std::function<void(Field &, QString &text, bool displayText)> onGetText;
    std::function<void(Field &, const QString &text)> onSetText;

private:
    friend class DataSet;
    QString defaultText(bool displayText) const;

    DataSet *m_dataSet;
    int m_index;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    QString m_label;
};

} // namespace zelto::db
