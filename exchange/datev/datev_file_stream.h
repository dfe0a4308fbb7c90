// A DATEV file written line by line as it is made: each line gets CR LF, the text goes out in
// Windows-1252 a piece at a time, so a year of bookings never stands whole in memory. The file
// replaces the target only when it is complete (os::ErsetzendeDatei); a stream that is not
// finished leaves no file behind.
#pragma once

#include "platform/os/replacing_file.h"

#include <QString>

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
    os::ErsetzendeDatei datei_;
    QString puffer_;
};

} // namespace zelto::exchange
