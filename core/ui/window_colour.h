// The background colour of the program's windows: per-user number 128, a Windows colour integer
// (0x00BBGGRR). Without an open client or a stored colour a window keeps its palette.
#pragma once

class QWidget;

namespace zelto::coreui {

void applyFensterfarbe(QWidget &window);

} // namespace zelto::coreui
