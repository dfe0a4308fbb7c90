// `TSizes`: the form-geometry store. Every window reopens where the user left it: position, size
// and its small integer of state (`Tag`) are kept per window in the table `SS` of the per-user
// database ("ZELTOV23U", or "MEMORY" in memory mode, written back with the per-user tables).
//
// The store works on plain geometry values; restoring a real window (its position, size, the
// screen it is on) is core/ui's (window_geometry.h), so this module needs no widgets. A window is
// stored under its component name cut to 8 characters, so two windows whose names agree in their
// first 8 characters share one row. Names compare exactly, letter case included.
#pragma once

#include "platform/db/table.h"

#include <QSize>
#include <QString>

namespace zelto::db {
class Database;
}

namespace zelto::datamodule {

// A window's geometry as the store sees it: screen pixels, and its `Tag`.
struct FormGeometry {
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tag = 0;

    bool operator==(const FormGeometry &) const = default;
};

class TSizes {
public:
    // `SizesCreate`: opens `SS` on `userDatabase`, creating it when it does not exist. Registers
    // the module as `Sizes`.
    explicit TSizes(db::Database &userDatabase);
    // `SizesDestroy` without the windows (core/ui stores them first): closes `SS`, clears `Sizes`.
    ~TSizes();
    TSizes(const TSizes &) = delete;
    TSizes &operator=(const TSizes &) = delete;

    // Restores `form` from its row and fits it onto a screen of `screen` pixels; a window seen
    // for the first time gets a row with its current geometry.
    void sset(FormGeometry &form, QSize screen);
    // Stores `form`, except for the client selection and its dialogs ("D_O…") and the splash
    // window ("D_Z4").
    void sstore(const FormGeometry &form);

    // Windows of fixed size: a stored size is not applied to them.
    static bool hasFixedSize(const QString &name);

    db::Table SS;
};

// The store while a client is open; empty otherwise.
inline TSizes *Sizes = nullptr;

} // namespace zelto::datamodule
