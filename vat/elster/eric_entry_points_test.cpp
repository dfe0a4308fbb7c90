/*
 * Tests the entry-point table and the calls made through it, first with nothing loaded and then
 * with a test library. The fixture `EricTest` provides the library file to install and `calls()`,
 * the list of what reached the library. Return values alone cannot show whether a call got
 * through, so the tests also compare that list. The binding is shared by the whole process, so the
 * unbound test depends on no library being left loaded.
 */
#include "vat/elster/eric_entry_points.h"

#include "vat/elster/eric_test_support.h"

namespace zelto::elster {
using namespace Qt::Literals::StringLiterals;

namespace {

using EricEntryPointsTest = EricTest;

// The expected text is written out and not derived from the enum. Reordering enum and table
// together would satisfy the compile-time check but fail here.
TEST_F(EricEntryPointsTest, BindingOrderAndCodesWhenMissing)
{
    const QString expected =
        u"EricBearbeiteVorgang 2, EricBeende 2, EricInitialisiere 2, EricDekodiereDaten 3, "
        u"EricRegistriereFortschrittCallback 4, EricRegistriereGlobalenFortschrittCallback 5, "
        u"EricRegistriereLogCallback 6, EricEinstellungAlleZuruecksetzen 12, "
        u"EricEinstellungLesen 13, EricEinstellungSetzen 14, EricEinstellungZuruecksetzen 15, "
        u"EricPruefeIdentifikationsMerkmal 16, EricFormatStNr 17, EricGetAuswahlListen 18, "
        u"EricHoleFehlerText 19, EricHoleFinanzaemter 20, EricHoleFinanzamtLandNummern 21, "
        u"EricHoleTestfinanzaemter 22, EricHoleFinanzamtsdaten 23, "
        u"EricHoleZertifikatFingerabdruck 24, EricPruefeBIC 26, EricPruefeIBAN 27, "
        u"EricPruefeSteuernummer 28, EricRueckgabepufferErzeugen 29, "
        u"EricRueckgabepufferInhalt 30, EricRueckgabepufferLaenge 31, "
        u"EricRueckgabepufferFreigeben 32, EricCheckXML 34, EricCloseHandleToCertificate 35, "
        u"EricCreateKey 36, EricCreateTH 37, EricGetErrormessagesFromXMLAnswer 38, "
        u"EricGetHandleToCertificate 39, EricGetPinStatus 41, EricGetPublicKey 42, "
        u"EricVersion 43, EricEntladePlugins 43"_s;
    QStringList actual;
    // `missingCode` is an 8-bit integer; `QString::number` promotes it to int, so 43 becomes the
    // digits "43" and not a character.
    for (const EricEntryPointInfo &info : ericEntryPoints())
        actual.append(QString::fromLatin1(info.name) + u' ' + QString::number(info.missingCode));
    EXPECT_EQ(actual.join(u", "_s), expected);
}

TEST_F(EricEntryPointsTest, CallsWithoutALoadedLibraryAreRefused)
{
    for (const EricEntryPointInfo &info : ericEntryPoints())
        EXPECT_FALSE(isBound(info.entryPoint)) << info.name;

    EricZertifikatHandle handle = 0;
    std::uint32_t pinFlags = 0;
    const EricVerschluesselungsParameter verschluesselung;
    const EricDruckParameter druck;
    // The calls run while this array is being filled, in the order written; the loop below only
    // compares their stored results.
    struct Case {
        const char *name;
        int result;
    } cases[] = {
        {"EricInitialisiere", EricInitialisiere(nullptr, nullptr)},
        {"EricBeende", EricBeende()},
        {"EricEntladePlugins", EricEntladePlugins()},
        {"EricEinstellungSetzen", EricEinstellungSetzen("http.proxy_host", "")},
        {"EricGetHandleToCertificate", EricGetHandleToCertificate(&handle, &pinFlags, "a.pfx")},
        {"EricGetPublicKey", EricGetPublicKey(&verschluesselung, nullptr)},
        {"EricCloseHandleToCertificate", EricCloseHandleToCertificate(handle)},
        {"EricBearbeiteVorgang",
         EricBearbeiteVorgang("<Elster/>", "UStVA", 36, &druck, &verschluesselung, nullptr, nullptr,
                              nullptr)},
        {"EricHoleFehlerText", EricHoleFehlerText(610001001, nullptr)},
        {"EricRueckgabepufferFreigeben", EricRueckgabepufferFreigeben(nullptr)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, ericNotBound);
    }
    // These two stand apart from the cases because their refusals are a null buffer and an empty
    // text, not `ericNotBound`.
    EXPECT_EQ(EricRueckgabepufferErzeugen(), nullptr);
    EXPECT_STREQ(EricRueckgabepufferInhalt(nullptr), "");
    // An empty list shows that the refusals came from the program's side.
    EXPECT_EQ(calls(), QStringList());
}

TEST_F(EricEntryPointsTest, BoundCallsReachTheLibrary)
{
    installLibrary(full());
    // Stops the test on failure, since the calls below need a complete binding.
    ASSERT_EQ(ericladen(ericBibliotheksordner()), 0);

    EXPECT_EQ(EricInitialisiere(nullptr, nullptr), 0);
    EXPECT_EQ(EricEinstellungSetzen("http.proxy_host", ""), 0);
    EricZertifikatHandle handle = 0;
    // Starting at 99 makes the later 0 proof that the library wrote the flags; likewise the handle
    // must change from 0 to 1.
    std::uint32_t pinFlags = 99;
    EXPECT_EQ(EricGetHandleToCertificate(&handle, &pinFlags, "a.pfx"), 0);
    EXPECT_EQ(handle, 1u);
    EXPECT_EQ(pinFlags, 0u);

    EricRueckgabepufferHandle puffer = EricRueckgabepufferErzeugen();
    ASSERT_NE(puffer, nullptr);
    EXPECT_EQ(EricHoleFehlerText(610001001, puffer), 0);
    // The text passes through the buffer: one call writes it, another reads it, so both must
    // receive the same handle.
    EXPECT_STREQ(EricRueckgabepufferInhalt(puffer), "Platzhalter-Fehler 610001001");
    // The stand-in never reports a transmission.
    const EricDruckParameter druck;
    const EricVerschluesselungsParameter verschluesselung;
    // An unbound call would return -1 and pass this check too; the call list at the end shows that
    // this one arrived.
    EXPECT_NE(EricBearbeiteVorgang("<Elster/>", "UStVA", 36, &druck, &verschluesselung, nullptr,
                                   puffer, nullptr),
              0);
    EXPECT_EQ(EricRueckgabepufferFreigeben(puffer), 0);
    EXPECT_EQ(EricBeende(), 0);

    // "geladen" comes before the first call, so the load itself is recorded. `EricEntladePlugins`
    // is absent because this test does not call `ericentladen`.
    EXPECT_EQ(calls(), (QStringList{u"geladen"_s, u"EricInitialisiere"_s,
                                    u"EricEinstellungSetzen"_s, u"EricGetHandleToCertificate"_s,
                                    u"EricRueckgabepufferErzeugen"_s, u"EricHoleFehlerText"_s,
                                    u"EricRueckgabepufferInhalt"_s, u"EricBearbeiteVorgang"_s,
                                    u"EricRueckgabepufferFreigeben"_s, u"EricBeende"_s}));
}

} // namespace
} // namespace zelto::elster
