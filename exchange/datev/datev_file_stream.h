// A DATEV file written line by line as it is made: each line gets CR LF, the text goes out in
// Windows-1252 a piece at a time, so a year of bookings never stands whole in memory. The file is
// written under a hidden temporary name in its folder and renamed over the target only when it is
// complete; a stream that is not finished leaves no file behind.
#pragma once

#include <QString>
#include <QTemporaryFile>

#include <optional>

namespace zelto::exchange {

class DatevDateiStrom {
public:
    explicit DatevDateiStrom(const QString &pfad);
    DatevDateiStrom(const DatevDateiStrom &) = delete;
    DatevDateiStrom &operator=(const DatevDateiStrom &) = delete;

    // Appends `zeile` and its CR LF.
    void zeile(const QString &zeile);

    // Writes what is left and puts the file in place; the German message when it could not be
    // written (then no file is left).
    std::optional<QString> abschliessen();

private:
    void ausgeben();

    QString pfad_;
    QTemporaryFile datei_;
    QString puffer_;
    bool ok_ = false;
};

} // namespace zelto::exchange
