#include "core/datamodule/form_sizes.h"

#include "platform/db/database.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

namespace {

constexpr int nameLength = 8;

const db::TableDef &ssDef()
{
    using db::FieldType;
    static const db::TableDef def{
        u"SS"_s,
        {{u"Formular"_s, FieldType::String, nameLength},
         {u"L"_s, FieldType::Integer},
         {u"T"_s, FieldType::Integer},
         {u"W"_s, FieldType::Integer},
         {u"H"_s, FieldType::Integer},
         {u"O"_s, FieldType::Integer}},
        {{u"idxPrimaryKey"_s, u"Formular"_s, db::IndexOption::Primary | db::IndexOption::Unique}}};
    return def;
}

QString storedName(const QString &name)
{
    return name.left(nameLength);
}

// One axis: a window running past the screen's end moves back; one larger than the screen is put
// at 0 and cut to the screen.
void fitAxis(int &start, int &extent, int screenExtent)
{
    if (start + extent <= screenExtent)
        return;
    start = screenExtent - extent;
    if (start < 0) {
        start = 0;
        extent = screenExtent;
    }
}

} // namespace

TSizes::TSizes(db::Database &userDatabase) : SS(userDatabase, u"SS"_s)
{
    if (!SS.exists())
        userDatabase.createTable(ssDef());
    SS.open();
    Sizes = this;
}

TSizes::~TSizes()
{
    if (Sizes == this)
        Sizes = nullptr;
    SS.close();
}

bool TSizes::hasFixedSize(const QString &name)
{
    static const QSet<QString> fixed{
        u"A31"_s,  u"A32"_s,  u"D_A2"_s, u"D_A4"_s, u"D_A6"_s,  u"D_A8"_s,   u"D_C2"_s,
        u"D_C4"_s, u"D_C5"_s, u"D_C6"_s, u"D_C7"_s, u"D_C10"_s, u"D_H2"_s,   u"D_H4"_s,
        u"D_H5"_s, u"D_H9"_s, u"D_I1"_s, u"D_I4"_s, u"D_J2"_s,  u"D_L2"_s,   u"D_M5"_s,
        u"D_P1"_s, u"D_R1"_s, u"D_S1"_s, u"D_S2"_s, u"D_V1"_s,  u"D_W1"_s,   u"D_X1"_s,
        u"D_X2"_s, u"D_X4"_s, u"D_Y4"_s, u"E1"_s,   u"J1"_s,    u"UMSTELL"_s};
    return fixed.contains(name);
}

// Steps:
// 1. The row of the window's name.
// 2. With a row: position (not for the client selection "D_O1"), size (not for windows of fixed
//    size) and Tag from it.
// 3. Without a row: one is appended with the window's current geometry.
// 4. The window is fitted onto the screen, horizontally and then vertically.
void TSizes::sset(FormGeometry &form, QSize screen)
{
    // Step 1:
    if (SS.findKey({storedName(form.name)})) {
        // Step 2:
        if (form.name != u"D_O1"_s) {
            form.left = SS.fieldByName(u"L"_s).asInteger();
            form.top = SS.fieldByName(u"T"_s).asInteger();
        }
        if (!hasFixedSize(form.name)) {
            form.width = SS.fieldByName(u"W"_s).asInteger();
            form.height = SS.fieldByName(u"H"_s).asInteger();
        }
        form.tag = SS.fieldByName(u"O"_s).asInteger();
    } else {
        // Step 3:
        SS.append();
        SS.fieldByName(u"Formular"_s).setValue(storedName(form.name));
        SS.fieldByName(u"L"_s).setValue(form.left);
        SS.fieldByName(u"T"_s).setValue(form.top);
        SS.fieldByName(u"W"_s).setValue(form.width);
        SS.fieldByName(u"H"_s).setValue(form.height);
        SS.fieldByName(u"O"_s).setValue(form.tag);
        SS.post();
    }
    // Step 4:
    fitAxis(form.left, form.width, screen.width());
    fitAxis(form.top, form.height, screen.height());
}

void TSizes::sstore(const FormGeometry &form)
{
    if (form.name.startsWith(u"D_O"_s) || form.name == u"D_Z4"_s)
        return;
    if (SS.findKey({storedName(form.name)})) {
        SS.edit();
    } else {
        SS.append();
        SS.fieldByName(u"Formular"_s).setValue(storedName(form.name));
    }
    SS.fieldByName(u"L"_s).setValue(form.left);
    SS.fieldByName(u"T"_s).setValue(form.top);
    SS.fieldByName(u"W"_s).setValue(form.width);
    SS.fieldByName(u"H"_s).setValue(form.height);
    SS.fieldByName(u"O"_s).setValue(form.tag);
    SS.post();
}

} // namespace zelto::datamodule
