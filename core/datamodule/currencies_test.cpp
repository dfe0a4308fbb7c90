#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "core/routines/amounts.h"
#include "platform/testing/test_days.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

using zelto::testing::dateValue;

class CurrenciesTest : public DataModuleTest {
protected:
    void open()
    {
        module = std::make_unique<TD_C1>();
        module->oeffnen();
    }
    void close()
    {
        module->schliessen();
        module->schliessen2();
        module.reset();
    }
    void TearDown() override
    {
        if (module)
            close();
        DataModuleTest::TearDown();
    }
    void addCurrency(int art, double ab, const QString &name, double factor)
    {
        module->books().exec(
            u"INSERT INTO emd (art, ab, texta, werta) VALUES (:a, :ab, :t, :w)"_s,
            QVariantMap{{u"a"_s, art}, {u"ab"_s, ab}, {u"t"_s, name}, {u"w"_s, factor}});
    }

    std::unique_ptr<TD_C1> module;
};

TEST_F(CurrenciesTest, TheFactorAndNameFollowTheSystemCurrencyOfTheDate)
{
    open();
    // A new client starts in German marks.
    QString name;
    EXPECT_DOUBLE_EQ(module->wf(dateValue(2001, 12, 31), name), 1.0);
    EXPECT_EQ(name, u"DM"_s);

    addCurrency(3, dateValue(2002, 1, 1), u"EUR"_s, 0.51129);
    addCurrency(3, dateValue(2030, 1, 1), u"Neumark"_s, 2.0);
    addCurrency(3, dateValue(2040, 1, 1), u"Vierte"_s, 3.0);
    addCurrency(123, dateValue(1950, 1, 1), u"CHF"_s, 0.8);
    close();
    open();

    struct Case {
        const char *name;
        double date;
        double factor;
        QString currency;
    };
    const Case cases[] = {
        {"last day of the mark", dateValue(2001, 12, 31), 1.0, u"DM"_s},
        {"first day of the euro", dateValue(2002, 1, 1), 0.51129, u"EUR"_s},
        {"before the first currency", dateValue(1900, 1, 1), 1.0, QString()},
        {"third row, name cut to 5", dateValue(2035, 1, 1), 2.0, u"Neuma"_s},
        {"a fourth row is never used", dateValue(2045, 1, 1), 2.0, u"Neuma"_s},
        {"date 0 is today", 0, 0.51129, u"EUR"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString currency = u"vorher"_s;
        EXPECT_DOUBLE_EQ(module->wf(c.date, currency), c.factor);
        EXPECT_EQ(currency, c.currency);
    }
    EXPECT_DOUBLE_EQ(module->wf(), 0.51129);
    EXPECT_DOUBLE_EQ(module->eurodatum(0.51129), dateValue(2002, 1, 1));
    EXPECT_DOUBLE_EQ(module->eurodatum(0.5), 0);

    EXPECT_EQ(module->getsystemwaehrung(dateValue(1900, 1, 1)), u"DM"_s);
    EXPECT_EQ(module->getsystemwaehrung(dateValue(2035, 1, 1)), u"Neumark"_s);

    QList<TD_C1::Waehrung> list;
    EXPECT_EQ(module->setwaehrungsliste(list, true), 1);
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list[3].name, u"Vierte"_s);
    EXPECT_EQ(list[4].name, u"CHF"_s);
    EXPECT_DOUBLE_EQ(list[4].faktor, 0.8);
    EXPECT_EQ(module->setwaehrungsliste(list, false), 1);
    EXPECT_EQ(list.size(), 4);
}

TEST_F(CurrenciesTest, WithoutCurrencyRowsEverythingIsMarksAtFactorOne)
{
    open();
    module->books().exec(u"DELETE FROM emd WHERE art = 3"_s);
    module->waehrungenladen();
    EXPECT_DOUBLE_EQ(module->wf(dateValue(2024, 1, 1)), 1.0);
    EXPECT_EQ(module->getsystemwaehrung(dateValue(2024, 1, 1)), u"DM"_s);
    QList<TD_C1::Waehrung> list;
    EXPECT_EQ(module->setwaehrungsliste(list, false), 0);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].name, u"DM"_s);
}

TEST_F(CurrenciesTest, RoundingByDateUsesTheFactorOfTheOpenClient)
{
    open();
    addCurrency(3, dateValue(2002, 1, 1), u"EUR"_s, 0.51129);
    close();
    open();
    // 10 stored marks are 5.1129 euros: rounded to 5.11 euros in 2002, to whole pfennigs before.
    EXPECT_DOUBLE_EQ(routines::rundebetragdatum(10.001, dateValue(2002, 6, 1)), 5.11 / 0.51129);
    EXPECT_DOUBLE_EQ(routines::rundebetragdatum(10.001, dateValue(2001, 6, 1)), 10.0);
    close();
    EXPECT_DOUBLE_EQ(routines::rundebetragdatum(10.001, dateValue(2002, 6, 1)), 10.0);
}

TEST_F(CurrenciesTest, ACurrencyRowWithoutFactorCountsAsFactorOne)
{
    open();
    module->books().exec(u"INSERT INTO emd (art, ab, texta) VALUES (3, :ab, 'EUR')"_s,
                         QVariantMap{{u"ab"_s, dateValue(2002, 1, 1)}});
    close();
    open();
    QString name;
    EXPECT_DOUBLE_EQ(module->wf(dateValue(2003, 1, 1), name), 1.0);
    EXPECT_EQ(name, u"EUR"_s);
}

} // namespace
} // namespace zelto::datamodule
