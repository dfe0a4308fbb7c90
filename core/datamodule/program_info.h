// What the program says about itself: its version (`versionstext`, written into the tax filings
// and shown by the splash and about windows) and the maker's copyright notice and web address.
//
// The version comes from the build (the CMake project version), not from a resource of the
// program file; its four parts are major, minor, release and build, a missing part counting 0.
#pragma once

#include <QString>

namespace zelto::datamodule {

// "major.minor.release.build", for example "2.3.0.0"; "Keine Versionsinformationen" when the
// build carried no version.
QString versionstext();

// Builds the version text from the build's version string ("2.3" or "2.3.0.1").
QString versionstextOf(const QString &buildVersion);

QString herstellerCopyright();
QString herstellerWebadresse();

} // namespace zelto::datamodule
