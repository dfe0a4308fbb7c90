#include "platform/os/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::os;

namespace {

class IniFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString path() const { return folder_.path() + u"/ZELTO.INI"_s; }
    void writeBytes(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
};

TEST_F(IniFileTest, UmlautsAndEuroSurviveARoundTrip)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString(u"Mandant 1"_s, u"Datensätze"_s, u"Müller & Söhne €"_s));

    EXPECT_EQ(ini.readString(u"Mandant 1"_s, u"Datensätze"_s, QString()), u"Müller & Söhne €"_s);
    const IniFile fresh(path());
    EXPECT_EQ(fresh.readString(u"Mandant 1"_s, u"Datensätze"_s, QString()), u"Müller & Söhne €"_s);
    EXPECT_EQ(bytes(), u"[Mandant 1]\nDatensätze=Müller & Söhne €\n"_s.toUtf8());
}

TEST_F(IniFileTest, LookupIgnoresCaseAndMissingEntriesGiveDefaults)
{
    writeBytes(u"[Farben]\nFensterhintergrund=14610415\nDatensätze=3\n"_s.toUtf8());
    const IniFile ini(path());

    const struct {
        const char *name;
        QString section;
        QString key;
        QString expected;
    } cases[] = {
        {"as written", u"Farben"_s, u"Fensterhintergrund"_s, u"14610415"_s},
        {"upper case", u"FARBEN"_s, u"FENSTERHINTERGRUND"_s, u"14610415"_s},
        {"umlaut in upper case", u"farben"_s, u"DATENSÄTZE"_s, u"3"_s},
        {"missing key", u"Farben"_s, u"Schrift"_s, u"Vorgabe"_s},
        {"missing section", u"Fehlt"_s, u"Fensterhintergrund"_s, u"Vorgabe"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ini.readString(c.section, c.key, u"Vorgabe"_s), c.expected);
    }
    EXPECT_EQ(ini.readInteger(u"Farben"_s, u"Schrift"_s, -7), -7);
    EXPECT_TRUE(ini.readBool(u"Fehlt"_s, u"X"_s, true));
    EXPECT_EQ(IniFile(folder_.path() + u"/FEHLT.INI"_s).readString(u"A"_s, u"B"_s, u"d"_s), u"d"_s);
}

TEST_F(IniFileTest, RewritingKeepsCommentsUnknownLinesAndOrder)
{
    writeBytes(R"(; ZELTO Konfiguration
Kopfzeile ohne Abschnitt
[Farben]
; Hintergrund der Fenster
Fensterhintergrund = 14610415
irgendwas ohne Gleichheitszeichen
Schrift=Arial

[PC01Aktuell]
Mandant=3
)");
    IniFile ini(path());

    ASSERT_TRUE(ini.writeString(u"farben"_s, u"FENSTERHINTERGRUND"_s, u"255"_s));
    ASSERT_TRUE(ini.writeString(u"Farben"_s, u"Rahmen"_s, u"0"_s));
    ASSERT_TRUE(ini.writeInteger(u"PC01Aktuell"_s, u"Mandant"_s, 0));
    ASSERT_TRUE(ini.writeString(u"PC01ZELTOv1"_s, u"CFG"_s, u"KeineUebernahme"_s));

    EXPECT_EQ(bytes(), QByteArray(R"(; ZELTO Konfiguration
Kopfzeile ohne Abschnitt
[Farben]
; Hintergrund der Fenster
Fensterhintergrund=255
irgendwas ohne Gleichheitszeichen
Schrift=Arial
Rahmen=0

[PC01Aktuell]
Mandant=0

[PC01ZELTOv1]
CFG=KeineUebernahme
)"));
}

TEST_F(IniFileTest, ValuesAreVerbatimButTrimmed)
{
    writeBytes(u"[S]\n  Pfad  =  /daten/Müller ; kein Kommentar  \nQ=\"a=b\"\nLeer=\n"_s.toUtf8());
    const IniFile ini(path());

    EXPECT_EQ(ini.readString(u"S"_s, u"Pfad"_s, QString()), u"/daten/Müller ; kein Kommentar"_s);
    EXPECT_EQ(ini.readString(u"S"_s, u"Q"_s, QString()), u"\"a=b\""_s);
    EXPECT_EQ(ini.readString(u"S"_s, u"Leer"_s, u"d"_s), QString());
    EXPECT_TRUE(ini.valueExists(u"S"_s, u"leer"_s));
}

TEST_F(IniFileTest, IntegersAndBooleansAsDelphiReadsThem)
{
    const struct {
        QString text;
        int integer;  // default 99
        bool boolean; // default true
    } cases[] = {
        {u"1"_s, 1, true},      {u"0"_s, 0, false},    {u"-12"_s, -12, true},
        {u"+7"_s, 7, true},     {u"$1F"_s, 31, true},  {u"0x10"_s, 16, true},
        {u"12abc"_s, 99, true}, {QString(), 99, true}, {u"99999999999"_s, 99, true},
        {u"-"_s, 99, true},     {u"TRUE"_s, 99, true}, {u"2147483647"_s, 2147483647, true},
    };
    IniFile ini(path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(ini.writeString(u"Zahlen"_s, u"Wert"_s, c.text));
        EXPECT_EQ(ini.readInteger(u"Zahlen"_s, u"Wert"_s, 99), c.integer);
        EXPECT_EQ(ini.readBool(u"Zahlen"_s, u"Wert"_s, true), c.boolean);
    }
    ASSERT_TRUE(ini.writeString(u"Zahlen"_s, u"Wert"_s, u"x"_s));
    EXPECT_FALSE(ini.readBool(u"Zahlen"_s, u"Wert"_s, false));

    ASSERT_TRUE(ini.writeBool(u"B"_s, u"Ja"_s, true));
    ASSERT_TRUE(ini.writeBool(u"B"_s, u"Nein"_s, false));
    EXPECT_TRUE(bytes().endsWith("[B]\nJa=1\nNein=0\n"));
}

TEST_F(IniFileTest, SectionsKeysAndDuplicates)
{
    writeBytes("[1]\nNummer=1\nStatus=1\n[Farben]\nX=1\n[1]\nNummer=2\nWeiter=1\n");
    const IniFile ini(path());

    EXPECT_EQ(ini.readSections(), (QStringList{u"1"_s, u"Farben"_s}));
    EXPECT_EQ(ini.readSection(u"1"_s), (QStringList{u"Nummer"_s, u"Status"_s}));
    EXPECT_EQ(ini.readString(u"1"_s, u"Nummer"_s, QString()), u"1"_s);
    EXPECT_TRUE(ini.sectionExists(u"FARBEN"_s));
    EXPECT_FALSE(ini.sectionExists(u"2"_s));
    EXPECT_TRUE(ini.readSection(u"2"_s).isEmpty());
    EXPECT_FALSE(ini.valueExists(u"1"_s, u"Weiter"_s));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    writeBytes("[1]\nNummer=1\n; Kommentar von 1\nStatus=1\n\n[2]\nNummer=2\n\n[1]\nAlt=1\n");
    IniFile ini(path());

    ASSERT_TRUE(ini.deleteKey(u"2"_s, u"NUMMER"_s));
    ASSERT_TRUE(ini.deleteKey(u"2"_s, u"fehlt"_s));
    ASSERT_TRUE(ini.eraseSection(u"1"_s));
    ASSERT_TRUE(ini.eraseSection(u"fehlt"_s));

    EXPECT_EQ(bytes(), QByteArray("[2]\n\n"));
    EXPECT_FALSE(ini.sectionExists(u"1"_s));
    EXPECT_TRUE(ini.readSection(u"2"_s).isEmpty());
}

TEST_F(IniFileTest, OldWindows1252FileIsReadAndBecomesUtf8)
{
    writeBytes("[Mandant]\r\nName=M\xFCller \x80\r\nStra\xDF"
               "e=Hauptstr. 1\r\n");
    IniFile ini(path());

    EXPECT_EQ(ini.readString(u"Mandant"_s, u"Name"_s, QString()), u"Müller €"_s);
    EXPECT_EQ(ini.readString(u"MANDANT"_s, u"STRASSE"_s, u"-"_s), u"-"_s);
    EXPECT_EQ(ini.readString(u"Mandant"_s, u"Straße"_s, QString()), u"Hauptstr. 1"_s);
    ASSERT_TRUE(ini.writeString(u"Mandant"_s, u"Ort"_s, u"Köln"_s));

    EXPECT_EQ(bytes(),
              u"[Mandant]\r\nName=Müller €\r\nStraße=Hauptstr. 1\r\nOrt=Köln\r\n"_s.toUtf8());
}

TEST_F(IniFileTest, ByteOrderMarkIsKept)
{
    writeBytes("\xEF\xBB\xBF[A]\nB=\xC3\xA4\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString(u"A"_s, u"B"_s, QString()), u"ä"_s);
    ASSERT_TRUE(ini.writeString(u"A"_s, u"C"_s, u"1"_s));
    EXPECT_EQ(bytes(), QByteArray("\xEF\xBB\xBF[A]\nB=\xC3\xA4\nC=1\n"));
}

TEST_F(IniFileTest, ChangesByAnotherWriterAreSeenAndKept)
{
    IniFile first(path());
    IniFile second(path());
    ASSERT_TRUE(first.writeString(u"PC01Aktuell"_s, u"Mandant"_s, u"4"_s));
    EXPECT_EQ(second.readInteger(u"PC01Aktuell"_s, u"Mandant"_s, 0), 4);

    ASSERT_TRUE(second.writeString(u"Farben"_s, u"Fensterhintergrund"_s, u"1"_s));
    ASSERT_TRUE(first.writeString(u"PC01Aktuell"_s, u"Mandant"_s, u"0"_s));

    const IniFile third(path());
    EXPECT_EQ(third.readString(u"Farben"_s, u"Fensterhintergrund"_s, QString()), u"1"_s);
    EXPECT_EQ(third.readString(u"PC01Aktuell"_s, u"Mandant"_s, QString()), u"0"_s);
}

TEST_F(IniFileTest, RefusedWritesChangeNothing)
{
    writeBytes("[A]\nB=1\n");
    IniFile ini(path());

    const struct {
        const char *name;
        QString section;
        QString key;
    } invalidNames[] = {
        {"key with equals sign", u"A"_s, u"B=C"_s}, {"empty key", u"A"_s, u" "_s},
        {"comment key", u"A"_s, u";B"_s},           {"bracket in section", u"A]"_s, u"B"_s},
        {"line break in key", u"A"_s, u"B\nC=2"_s},
    };
    for (const auto &c : invalidNames) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ini.writeString(c.section, c.key, u"2"_s));
        EXPECT_FALSE(ini.lastError().isEmpty());
    }
    EXPECT_EQ(bytes(), QByteArray("[A]\nB=1\n"));

    IniFile unwritable(folder_.path() + u"/fehlt/ZELTO.INI"_s);
    EXPECT_FALSE(unwritable.writeString(u"A"_s, u"B"_s, u"2"_s));
    EXPECT_TRUE(unwritable.lastError().contains(u"fehlt/ZELTO.INI"_s));
    EXPECT_EQ(unwritable.readString(u"A"_s, u"B"_s, u"d"_s), u"d"_s);
}

TEST_F(IniFileTest, LineBreaksInAValueBecomeBlanks)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString(u"A"_s, u"B"_s, u"Zeile 1\nZeile 2"_s));
    EXPECT_EQ(ini.readString(u"A"_s, u"B"_s, QString()), u"Zeile 1 Zeile 2"_s);
    EXPECT_EQ(ini.readSection(u"A"_s), QStringList{u"B"_s});
}

TEST_F(IniFileTest, BatchWritesOnceAtItsEnd)
{
    writeBytes("[Anzahl]\nDatensätze=1\n");
    IniFile ini(path());
    {
        IniFile::Batch batch(ini);
        {
            IniFile::Batch nested(ini);
            ASSERT_TRUE(ini.writeInteger(u"Anzahl"_s, u"Datensätze"_s, 2));
            EXPECT_TRUE(nested.commit());
        }
        ASSERT_TRUE(ini.writeString(u"2"_s, u"Bezeichnung"_s, u"Müller"_s));
        EXPECT_EQ(ini.readInteger(u"Anzahl"_s, u"Datensätze"_s, 0), 2);
        EXPECT_EQ(bytes(), u"[Anzahl]\nDatensätze=1\n"_s.toUtf8());
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(bytes(), u"[Anzahl]\nDatensätze=2\n\n[2]\nBezeichnung=Müller\n"_s.toUtf8());
}

TEST_F(IniFileTest, FailedBatchDropsItsChanges)
{
    IniFile ini(folder_.path() + u"/fehlt/ZELTO.INI"_s);
    IniFile::Batch batch(ini);
    ASSERT_TRUE(ini.writeString(u"A"_s, u"B"_s, u"1"_s));
    EXPECT_FALSE(batch.commit());
    EXPECT_FALSE(ini.lastError().isEmpty());
    EXPECT_EQ(ini.readString(u"A"_s, u"B"_s, u"d"_s), u"d"_s);
}

} // namespace
