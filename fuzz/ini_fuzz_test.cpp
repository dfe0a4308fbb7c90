// The INI reader on damaged files: mutations of a program INI file with sections, comments, keys
// of every kind, umlauts in both encodings and both line ends. Every key it lists can be read,
// and a value written into the damaged file reads back as written.
#include "fuzz/mutator.h"
#include "platform/os/ini_file.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::fuzz {
namespace {

constexpr int iniCases = 3000;

const QByteArray iniOriginal = "; ZELTO.INI\r\n"
                               "[Allgemein]\r\n"
                               "Mandant=ZLT00001\r\n"
                               "Zahl=$1F\r\n"
                               "Flagge=1\r\n"
                               "Leer=\r\n"
                               "[Pfade]\r\n"
                               "Daten = C:\\ZELTO\\DATEN \r\n"
                               "Gr\xfc\xdf"
                               "e=M\xfcller\r\n"
                               "[Stra\xc3\x9f"
                               "e]\r\n"
                               "Ort=K\xc3\xb6ln\n"
                               "ohne Gleichheitszeichen\r\n"
                               "[allgemein]\r\n"
                               "Mandant=doppelt\r\n";

const QList<QByteArray> iniWords = {
    "[", "]",  "=", "\r\n",         "\n",       "\r",   ";",
    "$", "0x", "-", "\xef\xbb\xbf", "\xff\xfe", "\xc3", QByteArray(1, '\0')};

} // namespace

TEST(IniFuzz, DamagedFilesAreReadAndStayWritable)
{
    const QString path = qEnvironmentVariable("ZELTO_HOME") + u"/fuzz.ini"_s;
    Mutator mutator(fuzzSeed + 3, iniWords);
    for (int n = 0; n < iniCases; ++n) {
        SCOPED_TRACE(caseName(fuzzSeed + 3, n));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(mutator.mutate(iniOriginal));
        }
        os::IniFile ini(path);
        for (const QString &section : ini.readSections()) {
            EXPECT_TRUE(ini.sectionExists(section));
            for (const QString &key : ini.readSection(section)) {
                EXPECT_TRUE(ini.valueExists(section, key));
                ini.readString(section, key, QString());
                ini.readInteger(section, key, 0);
                ini.readBool(section, key, false);
            }
        }
        // Every thirtieth case writes: a write is synced to disk and costs milliseconds.
        if (n % 30 == 0) {
            const QString value = u"Wert %1 äöü"_s.arg(n);
            ASSERT_TRUE(ini.writeString(u"Fuzz"_s, u"Schlüssel"_s, value))
                << qPrintable(ini.lastError());
            EXPECT_EQ(os::IniFile(path).readString(u"Fuzz"_s, u"Schlüssel"_s, QString()), value);
        }
    }
}

} // namespace zelto::fuzz
