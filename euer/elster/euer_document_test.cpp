/*
 * Checks the Anlage EÜR document builder by building documents from sample year values and
 * comparing single values, group presence, element order and refusals. Most tests change a few
 * entries of a sample year, turn it into text with `dokument` and look values up by field number
 * for years up to 2020 or by element path for later ones, since the two formats share no
 * structure. The tests of refusals, viewing and reference documents go through `makeeuerxml`
 * instead, because the message, the protocol and the file on disk exist only there. Fields left
 * out are expected as `std::nullopt`, which is different from a field written with an empty value.
 */
#include "euer/elster/euer_document.h"

#include "euer/elster/euer_document_test_support.h"
#include "euer/elster/euer_field_map.h"
#include "platform/testing/test_seams.h"
#include "vat/elster/elster_document_checks.h"
#include "vat/elster/elster_envelope.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelto::euer {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace euer::testing;

// Several tests rely on the defaults of `musterangaben`: asset list on, adviser off, a sole
// trader's legal form. Changing one of them there changes what the documents built here contain.
QString dokument(const Jahreswerte &w, const Euerdokumentangaben &a = musterangaben())
{
    // A refused build becomes an empty text, so a lookup finds nothing and the test fails on its
    // expected value instead of reading an empty optional.
    return euerDokument(w, a).value_or(QString());
}

// Looks at UTF-16 units, not whole characters. That is enough, because both halves of a surrogate
// pair lie far above 127 too.
bool nurAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return false;
    }
    return true;
}

// --- Refusals --------------------------------------------------------------------------------

struct Verweigerung {
    // Becomes the last part of the test name through the generator at the end of the
    // instantiation, so it has to be unique in the list and consist of letters, digits and
    // underscores.
    const char *fall;
    int jahr;
    const char16_t *name;
    const char16_t *steuernummer;
    const char16_t *finanzamt;
    // The complete message text, compared as the only message shown, so a second refusal after the
    // first would fail the case as well.
    QString meldung;
};

class Refusal : public ::testing::TestWithParam<Verweigerung> {};

// Runs each refusal with otherwise complete sample data, so that only the name, year or tax
// numbers of the case can cause it.
TEST_P(Refusal, ShowsItsMessageAndWritesNothing)
{
    const Verweigerung &v = GetParam();
    Euerdokumentangaben a = musterangaben();
    a.mandant.name1 = QString::fromUtf16(v.name);
    a.mandant.steuernummer = QString::fromUtf16(v.steuernummer);
    a.mandant.finanzamtsnummer = QString::fromUtf16(v.finanzamt);
    // The old line proves that the protocol is cleared even when the build is refused. With an
    // empty list at the start, the later `isEmpty` check would show nothing.
    QStringList protokoll{u"alt"_s};
    EXPECT_EQ(makeeuerxml(false, musterjahr(v.jahr), a, protokoll), QString());
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(), QStringList{v.meldung});
    EXPECT_TRUE(protokoll.isEmpty());
    EXPECT_FALSE(QFile::exists(euerDateiname(v.jahr)));
}

// The first case breaks two rules at once, an empty name and the year 2011, and expects the name
// message, which fixes the order of the checks. The tax-number cases each miss by one detail:
// 27/123/45 leaves seven digits where eight are needed, 27/123/4567X has enough digits but also a
// letter, and 111 is an office number of three digits.
INSTANTIATE_TEST_SUITE_P(
    Euer, Refusal,
    ::testing::Values(
        Verweigerung{"NameFirstEvenIn2011", 2011, u"", u"27/123/45678", u"1116",
                     QString::fromUtf16(elster::keinMandantenname)},
        Verweigerung{"YearBefore2012", 2011, u"Muster", u"27/123/45678", u"1116",
                     QString::fromUtf16(euerVor2012)},
        Verweigerung{"TaxNumberTooShort", 2022, u"Muster", u"27/123/45", u"1116",
                     u"Die Steuernummer 27/123/45 oder die Finanzamtsnummer 1116 ist "
                     u"unvollständig."_s},
        Verweigerung{"TaxNumberWithLetters", 2022, u"Muster", u"27/123/4567X", u"1116",
                     u"Die Steuernummer 27/123/4567X oder die Finanzamtsnummer 1116 ist "
                     u"unvollständig."_s},
        Verweigerung{"OfficeNotFourDigits", 2015, u"Muster", u"27/123/45678", u"111",
                     u"Die Steuernummer 27/123/45678 oder die Finanzamtsnummer 111 ist "
                     u"unvollständig."_s}),
    [](const ::testing::TestParamInfo<Verweigerung> &i) { return std::string(i.param.fall); });

// The order of the two calls matters: viewing comes first, so that the absent file can be checked
// before the second call writes a file of the same name and leaves it.
TEST(EuerDocument, ViewingLeavesNoFileAndTheBuildForSendingLeavesIt)
{
    QStringList protokoll;
    EXPECT_EQ(makeeuerxml(true, musterjahr(2023), musterangaben(), protokoll), QString());
    EXPECT_FALSE(QFile::exists(euerDateiname(2023)));
    // An assertion rather than an expectation, because `first()` on an empty list is not allowed.
    ASSERT_FALSE(protokoll.isEmpty());
    EXPECT_EQ(protokoll.first(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s);

    const QString datei = makeeuerxml(false, musterjahr(2023), musterangaben(), protokoll);
    EXPECT_TRUE(datei.endsWith(u"/XMLs/AnlEUER2023T.XML"_s));
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(elster::testing::wohlgeformt(datei), QString());
}

// --- Envelope and general data ---------------------------------------------------------------

TEST(EuerDocument, EnvelopeCarriesTheTestMarkerTheStateAndTheYearAsTicket)
{
    const QString d = dokument(musterjahr(2022));
    // The fragments span neighbouring elements where the position counts. `Ziel` must follow the
    // recipient with id L directly, including the CR LF line end, while the tax-office number
    // belongs to the recipient with id F.
    for (const QString &teil :
         {u"<Verfahren>ElsterErklaerung</Verfahren>"_s, u"<DatenArt>EUER</DatenArt>"_s,
          u"<Testmerker>700000004</Testmerker>"_s, u"<Empfaenger id=\"L\">\r\n<Ziel>BE</Ziel>"_s,
          u"<NutzdatenTicket>2022</NutzdatenTicket>"_s, u"<Empfaenger id=\"F\">1116</Empfaenger>"_s,
          u"<E77 xmlns=\"http://finkonsens.de/elster/elstererklaerung/euer/e77/v2022\" "
          u"version=\"2022\">"_s})
        EXPECT_TRUE(d.contains(teil)) << teil.toStdString();
}

// The separators fall away and the last eight digits count: 12/345/67890 becomes 1234567890, then
// 34567890, and with office 2613 and the inserted "0" the result is 2613034567890. The same number
// must appear in the data field, in `StNr` and in the E77 element.
TEST(EuerDocument, TaxNumberWithSeparatorsGivesItsDigits)
{
    Euerdokumentangaben a = musterangaben();
    a.mandant.steuernummer = u"12/345/67890"_s;
    a.mandant.finanzamtsnummer = u"2613"_s;
    const QString feldformat = dokument(musterjahr(2015), a);
    EXPECT_EQ(feldwert(feldformat, 6000026), u"2613034567890"_s);
    EXPECT_TRUE(feldformat.contains(u"<StNr>2613034567890</StNr>"_s));
    EXPECT_EQ(pfadwert(dokument(musterjahr(2022), a), u"EUER/Allg/E6000026"_s), u"2613034567890"_s);
}

// The field format puts the name into an attribute, E77 into element text, and both must escape
// alike. Escaping twice would turn `&amp;` into `&amp;amp;` and the reference for ü into
// `&amp;#x00FC;`, which the exact comparison catches.
TEST(EuerDocument, NameIsEscapedOnceInAttributeAndTextAlike)
{
    Jahreswerte w15 = musterjahr(2015);
    Jahreswerte w22 = musterjahr(2022);
    w15.eingaben.name = w22.eingaben.name = u"Müller & Co"_s;
    const QString d15 = dokument(w15);
    const QString d22 = dokument(w22);
    EXPECT_TRUE(d15.contains(u"<Feld nr=\"6000016\" index=\"01\" wert=\"M&#x00FC;ller &amp; Co\" "
                             u"lfdNr=\"00001\"/>"_s));
    EXPECT_TRUE(d22.contains(u"<E6000016>M&#x00FC;ller &amp; Co</E6000016>"_s));
    EXPECT_TRUE(nurAscii(d15));
    EXPECT_TRUE(nurAscii(d22));
}

struct Rechtsformfall {
    int code;
    int jahr;
    const char16_t *wert;
};

TEST(EuerDocument, LegalFormByCodeAndYear)
{
    // Codes from 111 to 115 give their last two digits, so 114 becomes "14"; 100 and 300 lie
    // outside and become "19". From 2020 a "0" is appended, giving "140" and "190".
    const Rechtsformfall faelle[] = {{114, 2015, u"14"},  {114, 2020, u"140"}, {100, 2015, u"19"},
                                     {100, 2020, u"190"}, {300, 2022, u"190"}, {111, 2022, u"110"}};
    for (const Rechtsformfall &f : faelle) {
        Euerdokumentangaben a = musterangaben();
        a.rechtsform = f.code;
        const QString d = dokument(musterjahr(f.jahr), a);
        // 2020 already has the three-digit legal form but is still written in the field format, so
        // the lookup changes one year later than the value does.
        const std::optional<QString> wert =
            f.jahr <= 2020 ? feldwert(d, 6000602) : pfadwert(d, u"EUER/Allg/E6000602"_s);
        EXPECT_EQ(wert, QString::fromUtf16(f.wert)) << f.code << " " << f.jahr;
    }
}

// A year starting in July 2022 ends on 30.06.2023; the start is written without its year, the end
// with it. For a calendar year the whole group is missing, not just its values.
TEST(EuerDocument, FiscalYearFromJulyHasItsOwnPeriod)
{
    const QString d = dokument(musterjahr(2022, 7));
    EXPECT_EQ(pfadwert(d, u"EUER/Abw_Zeitraum/E6000302"_s), u"01.07."_s);
    EXPECT_EQ(pfadwert(d, u"EUER/Abw_Zeitraum/E6000303"_s), u"30.06.2023"_s);
    EXPECT_EQ(pfadwert(dokument(musterjahr(2022)), u"EUER/Abw_Zeitraum"_s), std::nullopt);
    const QString f = dokument(musterjahr(2015, 7));
    EXPECT_EQ(feldwert(f, 6000302), u"01.07."_s);
    EXPECT_EQ(feldwert(f, 6000303), u"30.06.2016"_s);
}

// --- Field format ----------------------------------------------------------------------------

TEST(EuerFieldFormat, Year2012HasItsOwnFields)
{
    const QString d = dokument(musterjahr(2012));
    const QStringList nr = feldnummern(d);
    EXPECT_EQ(feldwert(d, 6000013), u"3"_s);
    for (const char16_t *fehlt : {u"6000602", u"6000603", u"6000604", u"6004004", u"6000028"})
        EXPECT_FALSE(nr.contains(QString::fromUtf16(fehlt)))
            << QString::fromUtf16(fehlt).toStdString();
    // Income is held with a negative sign and written positive: -300 on 511501 becomes 300,00,
    // while the 400 on 523001 keeps its sign.
    Jahreswerte w = musterjahr(2012);
    w.positionen.setzen(511501, -300);
    w.positionen.setzen(523001, 400);
    w.positionen.setzen(523301, 90);
    w.positionen.setzen(523401, 50);
    const QString e = dokument(w);
    EXPECT_EQ(feldwert(e, 6001102), u"300,00"_s);
    EXPECT_EQ(feldwert(e, 6002601), u"400,00"_s);
    // No entry above sets this amount. The field belongs to the 2012 document and is gone again in
    // 2013, as the last check shows.
    EXPECT_EQ(feldwert(e, 6013701), u"2050,00"_s);
    const QStringList en = feldnummern(e);
    EXPECT_LT(en.indexOf(u"6004003"_s), en.indexOf(u"6004801"_s));
    EXPECT_FALSE(feldnummern(dokument(musterjahr(2013))).contains(u"6013701"_s));
}

// One entry feeds two fields depending on its sign, and just one of them may appear. The negative
// amount keeps its minus in 6008906.
TEST(EuerFieldFormat, NegativeAdditionOfInvestmentDeductionGoesToItsReleaseField)
{
    Jahreswerte w = musterjahr(2015);
    w.eingaben.kz[180] = u"-500"_s;
    const QString d = dokument(w);
    EXPECT_EQ(feldwert(d, 6008906), u"-500,00"_s);
    EXPECT_EQ(feldwert(d, 6007302), std::nullopt);
    w.eingaben.kz[180] = u"500"_s;
    const QString p = dokument(w);
    EXPECT_EQ(feldwert(p, 6007302), u"500,00"_s);
    EXPECT_EQ(feldwert(p, 6008906), std::nullopt);
}

TEST(EuerFieldFormat, YearWithoutPositionsWritesTheAlwaysFieldsWithZero)
{
    // Starts from default values instead of the sample year, so no position holds an amount and
    // whatever is written comes from the field map alone.
    Jahreswerte w;
    w.zeitraum.vjahr = wirtschaftsjahr(1, 2016);
    w.eingaben.name = u"Muster"_s;
    const QString d = dokument(w);
    // These fields are written as 0,00 even without an amount, whereas the two fields checked
    // after the loop are left out.
    for (int nr : {6001101, 6001201, 6005201, 6005301, 6005501, 6005601, 6006801, 6007002, 6007202,
                   6005901, 6005902, 6006901, 6005401, 6005402, 6006301, 6006302, 6006601, 6006701})
        EXPECT_EQ(feldwert(d, nr), u"0,00"_s) << nr;
    EXPECT_EQ(feldwert(d, 6000101), std::nullopt);
    EXPECT_EQ(feldwert(d, 6012403), std::nullopt);
}

TEST(EuerFieldFormat, AdviserOnlyWhenAskedFor)
{
    Euerdokumentangaben a = musterangaben();
    EXPECT_EQ(feldwert(dokument(musterjahr(2015), a), 6000028), std::nullopt);
    a.berater = true;
    const QString d = dokument(musterjahr(2015), a);
    EXPECT_EQ(feldwert(d, 6000028), u"Steuerbüro Beispiel"_s);
    // Expects the field to be present with an empty value. A missing field would be
    // `std::nullopt`, which does not equal an empty string.
    EXPECT_EQ(feldwert(d, 6000029), QString());
    EXPECT_EQ(pfadwert(dokument(musterjahr(2022), a), u"EUER/Mitwirkung/E6000031"_s),
              u"10117 Berlin"_s);
}

// --- Interest section ------------------------------------------------------------------------

struct Zinsfall {
    double zinsen;
    // Whether the interest section and the addition to the profit are expected for this amount.
    bool abschnitt;
};

TEST(EuerDocument, InterestSectionOnlyAboveTheAllowance)
{
    // The limit itself still counts as within the allowance: 2050.00 gives no section, one cent
    // more does. 6007202 is checked without the flag because it is written in both cases.
    for (const Zinsfall &z : {Zinsfall{2050.00, false}, Zinsfall{2050.01, true}}) {
        Jahreswerte w15 = musterjahr(2015);
        Jahreswerte w22 = musterjahr(2022);
        w15.positionen.setzen(527101, z.zinsen);
        w22.positionen.setzen(527101, z.zinsen);
        const QString f = dokument(w15);
        const QString e = dokument(w22);
        EXPECT_EQ(feldwert(f, 6007102).has_value(), z.abschnitt) << z.zinsen;
        EXPECT_EQ(feldwert(f, 6012403).has_value(), z.abschnitt) << z.zinsen;
        EXPECT_TRUE(feldwert(f, 6007202).has_value());
        EXPECT_EQ(pfadwert(e, u"EUER/Ermittlung_Gewinn/Stpfl_GuV/E6007102"_s).has_value(),
                  z.abschnitt);
        EXPECT_EQ(pfadwert(e, u"SZ"_s).has_value(), z.abschnitt);
        EXPECT_TRUE(pfadwert(e, u"EUER/Ermittlung_Gewinn/Stpfl_GuV/E6007202"_s).has_value());
    }
}

// The sample year is used unchanged, so 30000,00 rests on the positions set in `musterjahr`.
// Changing them there moves all three expectations, which must agree between the formats and
// within the field format.
TEST(EuerDocument, WithdrawalsLeaveOutTheInterestBookedAsWithdrawal)
{
    const QString f = dokument(musterjahr(2015));
    EXPECT_EQ(feldwert(f, 6006601), u"30000,00"_s);
    EXPECT_EQ(feldwert(f, 6012501), u"30000,00"_s);
    EXPECT_EQ(pfadwert(dokument(musterjahr(2022)),
                       u"EUER/Zus_Angabe_EinzelUntern/Entnahme_Einlage/Entnahme/Sum/E6006601"_s),
              u"30000,00"_s);
}

TEST(EuerDocument, HomeOfficeCostsReduceTheProfitOfTheInterestSection)
{
    Jahreswerte w = musterjahr(2022);
    // Entries are texts in German notation. The thousands point is read here but does not come
    // back in the output, which is 1000,00.
    w.eingaben.kz[162] = u"1.000,00"_s;
    const QString d = dokument(w);
    // This profit already has the 1000 of home-office costs taken off, as `euerSchuldzinsen` does
    // for the document in contrast to the form print.
    EXPECT_EQ(pfadwert(d, u"SZ/Erm_Massgeblicher_GuV/Massgeblicher_GuV/E6012802"_s), u"18500,00"_s);
    EXPECT_EQ(
        pfadwert(d, u"EUER/BAus/Beschr_abziehbar/Nicht_abziehbar/Arbeitszimmer/Sum/E6005102"_s),
        u"1000,00"_s);
}

// --- E77 groups ------------------------------------------------------------------------------

TEST(EuerE77, IncomeGroupsByTheirValues)
{
    Jahreswerte w;
    w.zeitraum.vjahr = wirtschaftsjahr(1, 2022);
    w.eingaben.name = u"Muster"_s;
    const QString leer = dokument(w);
    EXPECT_EQ(pfadwert(leer, u"EUER/BEin/Weitere_Angabe/E6001201"_s), u"0,00"_s);
    EXPECT_EQ(pfadwert(leer, u"EUER/BEin/Weitere_Angabe/E6001101"_s), std::nullopt);

    w.positionen.setzen(513101, -700);
    // 510000 carries the income total, which goes to E6001201, and has to be set along with the
    // single position because `setzen` does not add it up.
    w.positionen.setzen(510000, -700);
    const QString d = dokument(w);
    EXPECT_EQ(pfadwert(d, u"EUER/BEin/Umsatz_nicht_steuerbar/Sum/E6000201"_s), u"700,00"_s);
    EXPECT_EQ(pfadwert(d, u"EUER/BEin/Kleinunternehmer"_s), std::nullopt);
    EXPECT_EQ(pfadwert(d, u"EUER/BEin/Weitere_Angabe/E6001201"_s), u"700,00"_s);

    // An amount on 513001 moves the 700 of E6000201 from the non-taxable group to the
    // small-business group; the amount stays the same. The total is replaced, not increased, so
    // 800 is the sum of 700 and 100.
    w.positionen.setzen(513001, -100);
    w.positionen.setzen(510000, -800);
    const QString k = dokument(w);
    EXPECT_EQ(pfadwert(k, u"EUER/BEin/Kleinunternehmer/Sum/E6000201"_s), u"700,00"_s);
    EXPECT_EQ(pfadwert(k, u"EUER/BEin/Umsatz_nicht_steuerbar"_s), std::nullopt);

    // Same amounts, later year: the total moves from `Weitere_Angabe` to `GesamtSum`, and the old
    // group must be gone.
    w.zeitraum.vjahr = wirtschaftsjahr(1, 2024);
    const QString j = dokument(w);
    EXPECT_EQ(pfadwert(j, u"EUER/BEin/GesamtSum/E6001201"_s), u"800,00"_s);
    EXPECT_EQ(pfadwert(j, u"EUER/BEin/Weitere_Angabe"_s), std::nullopt);
    EXPECT_EQ(pfadwert(j, u"EUER/BEin/Ruecklagen_Ausgleichsposten"_s), std::nullopt);
}

TEST(EuerE77, PropertyCostsOf2024CarryTheMaintenanceShare)
{
    Jahreswerte w = musterjahr(2024);
    w.positionen.setzen(523121, 250);
    const QStringList p = pfade(dokument(w));
    const qsizetype grund =
        p.indexOf(u"EUER/BAus/Raumkosten_u_sonst/Sonst_Aufw_betr_Grund/Sum/E6003301=250,00"_s);
    // `indexOf` gives -1 when the line is missing; without this stop, the next check would compare
    // the first line of the list.
    ASSERT_GE(grund, 0);
    EXPECT_EQ(p.at(grund + 1), u"EUER/BAus/Raumkosten_u_sonst/Davon_Erhalt_Grundstueck"_s);
    EXPECT_TRUE(
        p.contains(u"EUER/BAus/Raumkosten_u_sonst/Davon_Erhalt_Grundstueck/Sum/E6004015=0,00"_s));
    // Only the year changes, so the missing maintenance group is due to the 2023 format and not to
    // the values.
    w.zeitraum.vjahr = wirtschaftsjahr(1, 2023);
    EXPECT_FALSE(pfade(dokument(w)).join(u'\n').contains(u"Davon_Erhalt_Grundstueck"_s));
}

// 0.003 is not zero but rounds to 0,00. The group and its `Sum` are therefore still written, while
// the amount element is left out.
TEST(EuerE77, TinyValueWritesItsGroupWithoutAmount)
{
    Jahreswerte w = musterjahr(2022);
    w.positionen.setzen(523401, 0.003);
    const QStringList p = pfade(dokument(w));
    EXPECT_TRUE(p.contains(u"EUER/BAus/Sonst_unbeschraenkt/Rechtsberatung_StB_Buchf/Sum"_s));
    EXPECT_FALSE(p.join(u'\n').contains(u"E6004801"_s));
}

TEST(EuerE77, InvestmentDeductionOfTheYearBeforeLast)
{
    Jahreswerte w = musterjahr(2022);
    w.eingaben.kz[181] = u"300"_s;
    EXPECT_EQ(
        pfadwert(dokument(w), u"EUER/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm2/Sum/E6007402"_s),
        u"300,00"_s);
}

// Expected groups per legal form: `einzel` for the withdrawals group, `persG` for the separate
// finding. Code 300 expects neither, so the two are not simply opposites.
struct Rechtsformgruppen {
    int code;
    bool einzel;
    bool persG;
};

TEST(EuerE77, WithdrawalsForSoleTradersAndSeparateFindingForPartnerships)
{
    for (const Rechtsformgruppen &g :
         {Rechtsformgruppen{100, true, false}, Rechtsformgruppen{210, false, true},
          Rechtsformgruppen{300, false, false}}) {
        Euerdokumentangaben a = musterangaben();
        a.rechtsform = g.code;
        const QString d = dokument(musterjahr(2022), a);
        EXPECT_EQ(pfadwert(d, u"EUER/Zus_Angabe_EinzelUntern"_s).has_value(), g.einzel) << g.code;
        EXPECT_EQ(
            pfadwert(d, u"EUER/Ermittlung_Gewinn/PersG_Gesonderte_Feststellung"_s).has_value(),
            g.persG)
            << g.code;
    }
}

// --- Asset list ------------------------------------------------------------------------------

TEST(EuerAssetList, SpecialDepreciationOfBuildingsOnlyInE77)
{
    Jahreswerte w15 = musterjahr(2015);
    Jahreswerte w22 = musterjahr(2022);
    // Row 1, column 4 holds the special depreciation of buildings. Both years get the same amount,
    // so the difference comes from the format alone.
    w15.anlagen.zelle(1, 4) = w22.anlagen.zelle(1, 4) = 1000;
    EXPECT_EQ(feldwert(dokument(w15), 6007045), std::nullopt);
    EXPECT_EQ(pfadwert(dokument(w22), u"AVEUER/Grundstueck/Gebaeude/Sum/E6007045"_s), u"1000,00"_s);
}

TEST(EuerAssetList, CollectiveItemOfThePreviousYearAlone)
{
    Jahreswerte w = musterjahr(2022);
    // An empty list replaces the sample's, leaving row 14 as the only one with values. The total
    // is set by hand to the 160 of that row, since filling a cell does not fill `summen`.
    Anlagenverzeichnis nur{};
    nur.zelle(14, 1) = 800;
    nur.zelle(14, 5) = 160;
    nur.summen[5] = 160;
    w.anlagen = nur;
    QStringList av;
    for (const QString &p : pfade(dokument(w))) {
        if (p.startsWith(u"AVEUER"_s))
            av << p;
    }
    // Comparing the whole list fixes the order and also shows that empty asset groups are not
    // written.
    EXPECT_EQ(av, (QStringList{u"AVEUER"_s, u"AVEUER/Sammelposten_VZm1"_s,
                               u"AVEUER/Sammelposten_VZm1/E6017391=800,00"_s,
                               u"AVEUER/Sammelposten_VZm1/E6017393=160,00"_s, u"AVEUER/GesamtSum"_s,
                               u"AVEUER/GesamtSum/E6017399=160,00"_s}));
}

TEST(EuerAssetList, NotSentWithoutTheCheckBox)
{
    Euerdokumentangaben a = musterangaben();
    a.anlagenverzeichnis = false;
    EXPECT_EQ(pfadwert(dokument(musterjahr(2022), a), u"AVEUER"_s), std::nullopt);
    const QStringList geschrieben = feldnummern(dokument(musterjahr(2015), a));
    // Goes through the field map itself, so a field added to the asset list there is covered
    // without changing this test.
    for (const Feldzeile &f : feldformatAnlagenverzeichnis())
        EXPECT_FALSE(geschrieben.contains(QString::number(f.nr))) << f.nr;
}

TEST(EuerAssetList, CurrentAssetsAreTheLastFields)
{
    Jahreswerte w15 = musterjahr(2015);
    Jahreswerte w22 = musterjahr(2022);
    // Both formats get the same entries. The amounts fit together, 1000 + 200 - 100 = 1100, but
    // the closing 1100 is an entry of its own.
    for (Jahreswerte *w : {&w15, &w22}) {
        w->eingaben.kz[600] = u"1.000,00"_s;
        w->eingaben.kz[602] = u"200"_s;
        w->eingaben.kz[605] = u"100"_s;
        w->eingaben.kz[606] = u"1100"_s;
    }
    Euerdokumentangaben a = musterangaben();
    a.anlagenverzeichnis = true;
    const QStringList nr = feldnummern(dokument(w15, a));
    const qsizetype letztes = nr.indexOf(u"6017399"_s);
    ASSERT_GE(letztes, 0);
    // The four fields must follow the asset total directly and in this order; index `letztes + 5`
    // is then the first field after them.
    EXPECT_EQ(nr.mid(letztes + 1, 4),
              (QStringList{u"6007513"_s, u"6007515"_s, u"6007517"_s, u"6007519"_s}));
    EXPECT_EQ(nr.at(letztes + 5), u"6012403"_s); // the interest section follows
    QStringList av;
    for (const QString &p : pfade(dokument(w22, a))) {
        // The slash leaves out the line of the `AVEUER` element itself. The last six lines are the
        // group, its `Sum` and the four amounts.
        if (p.startsWith(u"AVEUER/"_s))
            av << p;
    }
    EXPECT_EQ(av.mid(av.size() - 6),
              (QStringList{u"AVEUER/Umlaufvermoegen"_s, u"AVEUER/Umlaufvermoegen/Sum"_s,
                           u"AVEUER/Umlaufvermoegen/Sum/E6007513=1000,00"_s,
                           u"AVEUER/Umlaufvermoegen/Sum/E6007515=200,00"_s,
                           u"AVEUER/Umlaufvermoegen/Sum/E6007517=100,00"_s,
                           u"AVEUER/Umlaufvermoegen/Sum/E6007519=1100,00"_s}));
}

// --- Reference documents ---------------------------------------------------------------------

class EuerReference : public ::testing::TestWithParam<int> {};

// Compares a complete document, with adviser, against its stored reference. The file must remain
// on disk, hence `false` for viewing, because the check reads it by path.
TEST_P(EuerReference, DocumentEqualsItsReference)
{
    const int jahr = GetParam();
    Euerdokumentangaben a = musterangaben();
    a.berater = true;
    QStringList protokoll;
    const QString datei = makeeuerxml(false, musterjahr(jahr), a, protokoll);
    ASSERT_FALSE(datei.isEmpty());
    elster::testing::dokumentPruefen(datei, u"AnlEUER%1T.XML"_s.arg(jahr), euerDatenart(jahr));
}

// 2015 stands for the field format, 2022 and 2024 for E77 before and after the changes to its
// income and property-cost groups.
INSTANTIATE_TEST_SUITE_P(Euer, EuerReference, ::testing::Values(2015, 2022, 2024));

} // namespace
} // namespace zelto::euer
