#include "exchange/datev/datev_file_stream.h"

#include "platform/os/code_page.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// Characters gathered before they are converted and written: large enough that the writes stay
// few, small enough that the file's size never shows in the memory.
constexpr qsizetype stueck = 64 * 1024;

// A new file's mode: what the process's file-creation mask leaves of read and write for all
// (the temporary file is made readable by its owner only).
mode_t dateirechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

} // namespace

DatevDateiStrom::DatevDateiStrom(const QString &pfad)
    : pfad_(pfad),
      datei_(QFileInfo(pfad).absolutePath() + u"/."_s + QFileInfo(pfad).fileName() + u".XXXXXX"_s)
{
    ok_ = datei_.open();
    puffer_.reserve(stueck + 4096);
}

void DatevDateiStrom::zeile(const QString &zeile)
{
    puffer_ += zeile;
    puffer_ += u"\r\n"_s;
    if (puffer_.size() >= stueck)
        ausgeben();
}

// Windows-1252 has one byte per character and no shift state, so pieces cut at line ends give
// the same bytes as the whole text converted at once.
void DatevDateiStrom::ausgeben()
{
    if (ok_ && !puffer_.isEmpty()) {
        const QByteArray bytes = os::toWindows1252(puffer_);
        ok_ = datei_.write(bytes) == bytes.size();
    }
    puffer_.clear();
}

std::optional<QString> DatevDateiStrom::abschliessen()
{
    ausgeben();
    bool geschrieben = ok_ && datei_.flush() && ::fchmod(datei_.handle(), dateirechte()) == 0;
    datei_.close();
    geschrieben = geschrieben && datei_.error() == QFileDevice::NoError;
    if (geschrieben) {
        std::error_code fehler;
        std::filesystem::rename(datei_.fileName().toStdString(), pfad_.toStdString(), fehler);
        if (!fehler) {
            datei_.setAutoRemove(false);
            return std::nullopt;
        }
    }
    return u"Die Datei \""_s + QDir::toNativeSeparators(pfad_) +
           u"\" konnte nicht geschrieben werden. Prüfen Sie, ob der Ordner beschreibbar ist und "
           u"ob auf dem Datenträger genug Platz frei ist."_s;
}

} // namespace zelto::exchange
