// The seam through which the filings open a file with the desktop's program for it (the PDF
// protocol of a transmission, a proof copy). The program uses the desktop's opener
// (os::openWithAssociatedProgram); tests install a recorder.
#pragma once

#include <QString>

namespace zelto::elster {

class DesktopOeffner {
public:
    virtual ~DesktopOeffner() = default;
    // Opens the file and returns at once; false with a German message when it cannot.
    virtual bool oeffnen(const QString &datei, QString &fehler) = 0;
};

// Installs the opener used from now on; the caller keeps ownership. Null: the desktop's again.
void setDesktopOeffner(DesktopOeffner *oeffner);
DesktopOeffner &desktopOeffner();

} // namespace zelto::elster
