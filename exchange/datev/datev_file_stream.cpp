#include "exchange/datev/datev_file_stream.h"

#include "platform/os/code_page.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {

namespace {

// Characters gathered before they are converted and written: large enough that the writes stay
// few, small enough that the file's size never shows in the memory.
constexpr qsizetype stueck = 64 * 1024;

} // namespace

DatevDateiStrom::DatevDateiStrom(const QString &pfad) : pfad_(pfad), datei_(pfad)
{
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
    if (!puffer_.isEmpty())
        datei_.schreiben(os::toWindows1252(puffer_));
    puffer_.clear();
}

std::optional<QString> DatevDateiStrom::abschliessen()
{
    ausgeben();
    if (datei_.abschliessen())
        return std::nullopt;
    return u"Die Datei \""_s + QDir::toNativeSeparators(pfad_) +
           u"\" konnte nicht geschrieben werden. Prüfen Sie, ob der Ordner beschreibbar ist und "
           u"ob auf dem Datenträger genug Platz frei ist."_s;
}

} // namespace zelto::exchange
