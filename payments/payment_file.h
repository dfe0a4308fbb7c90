// Writing a payment file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

namespace zelto::payments {

// A payment file written under a temporary name beside its target and put in place only when
// asked: a run writes it before it books and puts it in place once the booking stands. Dropped
// without `einsetzen`, the temporary file goes and an older file of the name stays as it was.
class Zahlungsdateientwurf {
public:
    Zahlungsdateientwurf();
    ~Zahlungsdateientwurf();
    Zahlungsdateientwurf(const Zahlungsdateientwurf &) = delete;
    Zahlungsdateientwurf &operator=(const Zahlungsdateientwurf &) = delete;

    // Creates the folders of `datei` and writes `inhalt` under the temporary name; false when it
    // cannot be written.
    bool schreiben(const QString &datei, const QByteArray &inhalt);
    // Renames the written file to its target; false when that fails (nothing is left behind).
    bool einsetzen();

private:
    std::unique_ptr<QSaveFile> file_;
};

// Writes `inhalt` to `datei` through a draft put in place at once. False when the file could not
// be written.
bool zahlungsdateiSchreiben(const QString &datei, const QByteArray &inhalt);

} // namespace zelto::payments
