#include "tablebridge/table_names.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::tablebridge;

TEST(TableNames, CopiesAndBackupsAreSkipped)
{
    EXPECT_TRUE(isSkippedTable(u"Backup.DB"_s));
    EXPECT_TRUE(isSkippedTable(u"kundenbackup.db"_s));
    EXPECT_TRUE(isSkippedTable(u"Kopie (2).DB"_s));
    EXPECT_FALSE(isSkippedTable(u"J.DB"_s));
}

TEST(TableNames, TargetNamesLoseOwnerAndExtension)
{
    const std::pair<QString, QString> cases[] = {
        {u"dbo.Kunden"_s, u"Kunden"_s}, {u"Adr.dbf"_s, u"Adr"_s},         {u"J.DB"_s, u"J"_s},
        {u"x.CDS"_s, u"x"_s},           {u"Liste.txt"_s, u"Liste.txt"_s}, {u"IL.db"_s, u"IL"_s},
    };
    for (const auto &[source, target] : cases)
        EXPECT_EQ(targetTableName(source), target) << qPrintable(source);
}
