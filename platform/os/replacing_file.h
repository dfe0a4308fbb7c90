// A file that replaces its target in one step: written under a hidden temporary name in the
// target's folder and renamed over the target when complete. A reader finds the old file or the
// whole new one, never half of it, and a write that fails or is never finished leaves no file.
//
// Unlike QSaveFile it does not sync each file to the disc: the exports that use it write
// thousands of files in a run, and a full disc still shows at a write or at the close.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

namespace zelto::os {

class ErsetzendeDatei {
public:
    // The mode of the finished file: what the file-creation mask leaves of read and write for
    // all, as for any new file, or read and write for the owner alone (tax data).
    enum class Rechte { WieNeueDatei, NurBesitzer };

    explicit ErsetzendeDatei(const QString &ziel, Rechte rechte = Rechte::WieNeueDatei);
    ErsetzendeDatei(const ErsetzendeDatei &) = delete;
    ErsetzendeDatei &operator=(const ErsetzendeDatei &) = delete;

    // Whether the temporary file could be made; its error text when not.
    bool offen() const { return ok_; }
    QString fehlertext() const { return datei_.errorString(); }

    // Appends `bytes`; false once any write has failed.
    bool schreiben(const QByteArray &bytes);

    // Puts the file in place of the target; false when anything failed, and then no file is
    // left beside an unchanged target.
    bool abschliessen();

private:
    QString ziel_;
    Rechte rechte_;
    QTemporaryFile datei_;
    bool ok_ = false;
};

} // namespace zelto::os
