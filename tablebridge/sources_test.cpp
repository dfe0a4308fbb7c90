#include "tablebridge/sources.h"

#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;
using namespace zelto::tablebridge;

TEST(Sources, AliasesComeFromTablebridgeIniWithoutRegardToCase)
{
    EXPECT_FALSE(aliasFolder(u"Trevo"_s));
    os::IniFile ini(os::programFolder() + u"/tablebridge.ini"_s);
    ini.writeString(u"Aliase"_s, u"Trevo"_s, u"/srv/trevo"_s);
    ini.writeString(u"Aliase"_s, u"Alt"_s, u"/srv/alt"_s);
    EXPECT_EQ(aliasNames(), QStringList({u"Trevo"_s, u"Alt"_s}));
    EXPECT_EQ(aliasFolder(u"TREVO"_s), u"/srv/trevo"_s);
    EXPECT_FALSE(aliasFolder(u"\\\\server\\daten"_s));
}

TEST(Sources, TableWordsMarkExactlyTheirTables)
{
    const QStringList tables{u"IL.DB"_s, u"KADR.DB"_s, u"KBK.DB"_s, u"Kk.DB"_s, u"X.DB"_s};
    EXPECT_EQ(markedTables(tables, {u"Kk.DB"_s, u"KADR.DB"_s, u"IL.db"_s, u"fehlt.DB"_s}),
              QStringList({u"IL.DB"_s, u"KADR.DB"_s, u"Kk.DB"_s}));
    EXPECT_EQ(markedTables(tables, {}), tables);
}
