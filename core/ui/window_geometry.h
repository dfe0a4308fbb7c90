// Restoring and storing real windows through the form-geometry store `TSizes`
// (core/datamodule/form_sizes.h).
//
// A window is stored under its objectName (its component name, "D_A1"). Its position is the
// frame's top left corner and its size the client area, so restoring and storing round-trip.
// The window's `Tag` is the dynamic property "Tag" (an int, 0 when unset). Windows are fitted
// onto the screen they are on. On platforms that do not let programs place windows (Wayland)
// only the size is restored. A window seen for the first time that was never sized opens at its
// natural size (its layout's size hint).
//
// Calling order for a modal dialog: create it, `sset`, exec, `sstore`, delete it. All calls do
// nothing while no client is open (`Sizes` is empty).
#pragma once

#include <memory>

class QWidget;

namespace zelto::datamodule {
class TSizes;
}

namespace zelto::coreui {

void sset(QWidget &F);
void sstore(QWidget &F);
// `sset` / `sstore` for every top-level window of the application.
void openall();
void closeall();

// `SizesCreate`: the store on the open client's per-user database, then every open window
// restored. `SizesDestroy`: every window stored, then the store freed.
std::unique_ptr<datamodule::TSizes> SizesCreate();
void SizesDestroy(std::unique_ptr<datamodule::TSizes> &sizes);

// The window's `Tag`.
int formTag(const QWidget &F);
void setFormTag(QWidget &F, int tag);

} // namespace zelto::coreui
