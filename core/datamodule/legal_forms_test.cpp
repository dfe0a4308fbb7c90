#include "core/datamodule/legal_forms.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(LegalFormsTest, CodesEntriesPrintedTextsAndGroups)
{
    const struct {
        int code;
        QString eintrag, druck;
        int gruppe;
    } faelle[] = {
        {100, u"100 Einzelunternehmen"_s, u"EUN Einzelunternehmen"_s, 1},
        {113, {}, u"LFW Land- oder Forstwirt"_s, 1},
        {212, u"212 AG & Co. KG"_s, u"AGKG AktiengesellschaftG & Co. KG"_s, 2},
        {360, u"360 Sonstige/ ausländische Rechtsform"_s,
         u"other.KOER Sonstige Rechtsform (Körperschft)"_s, 3},
        {400, u"400 Eingetragener Verein (eV)"_s, u"EV Eingetragener Verein"_s, 4},
    };
    for (const auto &f : faelle) {
        const Rechtsform *r = rechtsform(f.code);
        ASSERT_NE(r, nullptr) << f.code;
        EXPECT_EQ(r->eintrag, f.eintrag) << f.code;
        EXPECT_EQ(r->druck, f.druck) << f.code;
        EXPECT_EQ(r->gruppe(), f.gruppe) << f.code;
    }
    EXPECT_EQ(rechtsform(4), nullptr);
    // The dialog offers 5, 11, 13 and 1 entries, each beginning with its code.
    const int anzahl[] = {5, 11, 13, 1};
    for (int g = 1; g <= 4; ++g) {
        const std::vector<const Rechtsform *> eintraege = rechtsformenDerGruppe(g);
        EXPECT_EQ(int(eintraege.size()), anzahl[g - 1]) << g;
        for (const Rechtsform *r : eintraege)
            EXPECT_TRUE(r->eintrag.startsWith(QString::number(r->code) + u' '));
    }
    EXPECT_EQ(rechtsformgruppen().size(), 4u);
    // The settings' list: every code, each entry beginning with it.
    const QStringList liste = einstellungsliste();
    ASSERT_EQ(liste.size(), qsizetype(rechtsformen().size()));
    for (size_t i = 0; i < rechtsformen().size(); ++i)
        EXPECT_TRUE(liste[qsizetype(i)].startsWith(QString::number(rechtsformen()[i].code) + u' '));
    EXPECT_EQ(rechtsform(115)->einstellung, u"115 Selbstständig (EÜR)"_s);
}

// The group decides which chart accounts a client may use, the E-Bilanz positions and the
// capital of the closing: the partnership limited by shares is a corporation, though its code
// lies among the partnerships.
TEST(LegalFormsTest, TheKGaAIsACorporation)
{
    const struct {
        int code;
        int gruppe;
    } faelle[] = {{100, 1}, {104, 1}, {115, 1}, {200, 2}, {210, 2}, {211, 2}, {212, 2},
                  {213, 3}, {220, 2}, {260, 2}, {300, 3}, {310, 3}, {360, 3}, {400, 4}};
    for (const auto &f : faelle) {
        EXPECT_EQ(rechtsformgruppe(f.code), f.gruppe) << f.code;
        EXPECT_EQ(rechtsform(f.code)->gruppe(), f.gruppe) << f.code;
    }
    const auto angeboten = [](int gruppe) {
        QStringList codes;
        for (const Rechtsform *r : rechtsformenDerGruppe(gruppe))
            codes << QString::number(r->code);
        return codes;
    };
    // The dialog opens the corporations on the GmbH; the KGaA comes last among them.
    EXPECT_EQ(angeboten(3).first(), u"300"_s);
    EXPECT_EQ(angeboten(3).last(), u"213"_s);
    EXPECT_FALSE(angeboten(2).contains(u"213"_s));
}

} // namespace
} // namespace zelto::datamodule
