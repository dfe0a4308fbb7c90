/*
 * Checks `glaetten` on rows written straight into the journal: the rounding itself, the progress
 * calls in their order, the hidden account sheet and the untouched books after a refused row. The
 * rows are followed by `neuBuchen`, so that the balances match the journal before the run and a
 * later comparison shows only what the run did. `Fortschritt` records the calls as text, and
 * `StandInSheet` stands for the account sheet.
 */
#include "exchange/changeover/amount_smoothing.h"

#include "exchange/changeover/changeover_test_client.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::testing {
namespace {

// The progress window's messages, and whether the account sheet was out of sight meanwhile.
class Fortschritt : public Glaettungsanzeige {
public:
    explicit Fortschritt(const StandInSheet *sheet = nullptr) : m_sheet(sheet) {}
    void zeigen() override { schritte << u"zeigen"_s; }
    void buchung(int zaehler) override
    {
        schritte << QString::number(zaehler);
        // Once set, the flag stays set, so one row worked on with the sheet in view is enough to
        // fail the test.
        if (m_sheet && m_sheet->shown)
            blattSichtbar = true;
    }
    void neubuchen() override { schritte << u"neu buchen"_s; }
    void verbergen() override { schritte << u"verbergen"_s; }
    QStringList schritte;
    bool blattSichtbar = false;

private:
    const StandInSheet *m_sheet;
};

class AmountSmoothingTest : public ChangeoverTest {
protected:
    void SetUp() override
    {
        ChangeoverTest::SetUp();
        // One currency, factor 1, two decimals.
        module->books().exec(u"DELETE FROM emd WHERE art = 3"_s);
        // The currencies are loaded again because the statement above changed their table
        // directly.
        module->waehrungenladen();
    }

    QList<double> betraege(int z)
    {
        return {j(z, u"Nettobetrag"_s).toDouble(), j(z, u"Bruttobetrag"_s).toDouble(),
                j(z, u"Steuerbetrag"_s).toDouble()};
    }
};

TEST_F(AmountSmoothingTest, AmountsAreRoundedAndTheTaxIsGrossLessNet)
{
    // Net 10.004 becomes 10.00 and gross 11.907 becomes 11.91; the tax is then 11.91 - 10.00 =
    // 1.91, where rounding 1.903 by itself would give 1.90.
    const int z = zeile({tag(2024, 3, 1), 1200, 8400, 10.004, 11.907, 1.903, 1200, 3806});
    // A net of 0.004 lies under the threshold of 0.005, so even the unrounded gross and tax must
    // survive.
    const int klein = zeile({tag(2024, 3, 2), 1200, 8400, 0.004, 0.0048, 0.0008, 1200, 3806});
    const int ganz = zeile({tag(2024, 3, 3), 1200, 8400, 100, 119, 19, 1200, 3806});
    neuBuchen();
    StandInSheet sheet;
    Fortschritt anzeige(&sheet);
    const Glaettungsergebnis e = glaetten(*module, &anzeige);
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(e.geaendert, 1);
    EXPECT_EQ(betraege(z), (QList<double>{10.00, 11.91, 1.91}));
    EXPECT_EQ(betraege(klein), (QList<double>{0.004, 0.0048, 0.0008}));
    EXPECT_EQ(betraege(ganz), (QList<double>{100, 119, 19}));
    EXPECT_EQ(anzeige.schritte,
              (QStringList{u"zeigen"_s, QString::number(z), QString::number(klein),
                           QString::number(ganz), u"neu buchen"_s, u"verbergen"_s}));
    EXPECT_FALSE(anzeige.blattSichtbar);
    EXPECT_TRUE(sheet.shown);
    EXPECT_EQ(buecher(), neugebucht());

    const QStringList vorher = journal();
    // A second run finds the amounts already rounded and stores nothing. It also shows that the
    // progress window may be null.
    EXPECT_EQ(glaetten(*module, nullptr).geaendert, 0);
    EXPECT_EQ(journal(), vorher);
}

TEST_F(AmountSmoothingTest, AnEmptyJournalShowsAndHidesTheProgressOnly)
{
    const QStringList vorher = buecher();
    Fortschritt anzeige;
    const Glaettungsergebnis e = glaetten(*module, &anzeige);
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(anzeige.schritte, (QStringList{u"zeigen"_s, u"neu buchen"_s, u"verbergen"_s}));
    EXPECT_EQ(buecher(), vorher);
}

TEST_F(AmountSmoothingTest, ARowThatCannotBeStoredLeavesTheJournalAsItWas)
{
    zeile({tag(2024, 3, 1), 1200, 8400, 10.004, 11.907, 1.903, 1200, 3806});
    // This row comes after one that does get new amounts, so the run fails with a change already
    // made and has to take it back. Its 5.555 must need rounding, or the row would not be stored
    // and the hook below would not refuse it.
    const int verweigert = zeile({tag(2024, 3, 2), 4500, 1200, 5.555, 5.555});
    neuBuchen();
    const QStringList journalVorher = journal();
    const QStringList buecherVorher = buecher();
    module->J.beforePost = [verweigert](db::DataSet &ds) {
        if (ds.fieldByName(u"Zaehler"_s).asInteger() == verweigert)
            throw db::Abort();
    };
    StandInSheet sheet;
    Fortschritt anzeige;
    const Glaettungsergebnis e = glaetten(*module, &anzeige);
    // Taken off again so that no later post is refused.
    module->J.beforePost = nullptr;
    EXPECT_EQ(e.fehler, u"Die Buchung "_s + QString::number(verweigert) +
                            u" konnte nicht gespeichert werden; es wurde nichts geändert."_s);
    EXPECT_EQ(e.geaendert, 0);
    EXPECT_EQ(anzeige.schritte.last(), u"verbergen"_s);
    EXPECT_TRUE(sheet.shown);
    EXPECT_EQ(journal(), journalVorher);
    EXPECT_EQ(buecher(), buecherVorher);
}

} // namespace
} // namespace zelto::exchange::testing
