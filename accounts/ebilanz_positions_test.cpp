#include "accounts/ebilanz_positions.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(EBilanzPositionFilterTest, StandardGroupRangeLegalFormAndKind)
{
    const struct {
        QString bilpos;
        int standard, bpflag, gruppe, ktoart;
        bool angeboten;
    } faelle[] = {
        {u"1421000001"_s, 13, 4, 3, 3, true},   // receivables of a corporation's customer
        {u"1431000001"_s, 13, 4, 3, 3, false},  // "143" is not for a personal account
        {u"1421000001"_s, 13, 3, 3, 3, false},  // no corporation bit
        {u"1421000001"_s, 13, 1, 1, 3, true},   // sole trader: bit 1
        {u"1421000001"_s, 13, 1, 4, 3, true},   // group 4 as sole traders
        {u"1421000001"_s, 13, 2, 2, 3, true},   // partnership: bit 2
        {u"1421000001"_s, 13, 7, 0, 3, false},  // a legal form below 100 sees nothing
        {u"1421000001"_s, 100, 7, 3, 3, false}, // standard group above 99
        {u"1614100000"_s, 0, 7, 3, 1, true},    {u"1616000000"_s, 0, 7, 3, 1, false},
        {u"1612000000"_s, 0, 7, 3, 1, false},   {u"1615000000"_s, 0, 7, 3, 1, true},
        {u"1615100000"_s, 0, 7, 3, 1, true},    {u"3111120101"_s, 28, 7, 3, 2, true},
        {u"3111120101"_s, 28, 7, 3, 1, false},  {u"2450000001"_s, 0, 7, 3, 4, true},
        {u"1228000001"_s, 0, 7, 3, 5, false},   {u"1221000001"_s, 0, 7, 3, 5, true},
        {u"1421000001"_s, 13, 7, 3, 0, false},  {u"1421000001"_s, 13, 7, 3, 6, false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(positionAngeboten(f.bilpos, f.standard, f.bpflag, f.gruppe, f.ktoart),
                  f.angeboten)
            << f.bilpos.toStdString() << " kind " << f.ktoart << " group " << f.gruppe;
}

// The 16... sub-positions of the shipped numbering do not exist: fixture rows show the rule and
// the tree by parent positions, the first of two rows of one position winning.
class EBilanzTreeTest : public datamodule::OpenClientTest {};

TEST_F(EBilanzTreeTest, TreeByParentsForACorporation)
{
    db::Database &books = module->books();
    module->setgsform(300);
    books.exec(u"DELETE FROM Taxonomie"_s);
    books.exec(u"INSERT INTO Taxonomie (BilPos, Name, Standard, StehtUnter, Darstellung,"
               u" standardDe, BpFlag) VALUES"
               u" ('1420000000', 'a', 0, '', 0, 'Forderungen', 7),"
               u" ('1421000001', 'b', 13, '1420000000', 1, 'aus L+L', 4),"
               u" ('1421000002', 'c', 13, '1420000000', 2, 'nur Einzel', 1),"
               u" ('1431000001', 'd', 13, '1420000000', 1, 'Wertpapiere', 4),"
               u" ('1614100000', 'e', 0, '', 12, 'Kapital 1', 4),"
               u" ('1616000000', 'f', 0, '', 1, 'Kapital 2', 4),"
               u" ('1420000000', 'g', 0, '', 0, 'Forderungen alt', 7),"
               u" ('1421000003', 'h', 13, '1420000000', 3, 'sonstige', 4)"_s);
    const std::vector<EBilanzKnoten> baum = ebilanzbaum(*module, 3);
    QStringList zeilen;
    for (const EBilanzKnoten &k : baum)
        zeilen << k.bilpos + u'/' + QString::number(k.symbol) + u'/' + QString::number(k.eltern);
    EXPECT_EQ(zeilen, (QStringList{u"1420000000/0/-1"_s, u"1421000001/1/0"_s, u"1420000000/0/-1"_s,
                                   u"1421000003/3/0"_s}));
    const std::vector<EBilanzKnoten> bilanz = ebilanzbaum(*module, 1);
    ASSERT_EQ(bilanz.size(), 6U);
    EXPECT_EQ(bilanz[3].bilpos, u"1614100000"_s);
    EXPECT_EQ(bilanz[3].symbol, 0); // 12 is no symbol: a heading
}

} // namespace
} // namespace zelto::accounts
