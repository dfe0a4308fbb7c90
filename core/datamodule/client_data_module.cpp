// Creation of the client data module, its data-set events and the folder query.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/client_selection.h"
#include "core/datamodule/lookup_cache.h"
#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// The database of `fileName` in the working folder, as the client selection names it.
db::Database &workingDatabase(const QString &name, const QString &fileName)
{
    return db::Database::define(name, routines::ohnebackslash(clientSelection().tempvz()) + u'/' +
                                          fileName);
}

} // namespace

TD_C1::TD_C1()
    : zeltov23(&workingDatabase(u"ZELTOV23"_s, u"zeltov23.abs"_s)),
      zeltov23u(&workingDatabase(u"ZELTOV23U"_s, u"zeltov23u.abs"_s)), K(*zeltov23, u"K"_s),
      J(*zeltov23, u"J"_s), JNEU(*zeltov23, u"JNEU"_s), KUMSATZ(*zeltov23, u"KUMSATZ"_s),
      OP(*zeltov23, u"OP"_s), MAHN(*zeltov23, u"MAHN"_s), DTA(*zeltov23, u"DTA"_s),
      KTOBLATT(*zeltov23, u"ktoblatt"_s), DKZiTi(*zeltov23, u"DKZiTi"_s),
      BILDAT(*zeltov23, u"BILDAT"_s), FATexte(*zeltov23, u"FATexte"_s),
      USTBMKTN(*zeltov23, u"USTBMKTN"_s), USTSAKTN(*zeltov23, u"ustsaktn"_s),
      BM(*zeltov23, u"BM"_s), IBK(*zeltov23, u"IBK"_s), Rahmen(*zeltov23, u"Rahmen"_s),
      Laender(*zeltov23, u"Laender"_s), USTCASES(*zeltov23, u"ustcases"_s),
      USTST(*zeltov23, u"USTST"_s), BIL(*zeltov23, u"BIL"_s), Taxonomie(*zeltov23, u"Taxonomie"_s),
      Unternehmensangaben(*zeltov23, u"Unternehmensangaben"_s), EMD(*zeltov23, u"EMD"_s),
      EUD(*zeltov23u, u"EUD"_s), USTQuery(*zeltov23)
{
    USTSAKTN.setIndexName(u"KONTO_"_s);
    wireEvents();
    C1Create();
    D_C1 = this;
}

TD_C1::~TD_C1()
{
    if (D_C1 == this)
        D_C1 = nullptr;
}

const Kontodaten *TD_C1::kontodaten(int nr)
{
    if (!m_accountCache)
        m_accountCache = std::make_unique<AccountCache>(K.database());
    return m_accountCache->konto(nr);
}

QVariant TD_C1::vatLookup(const QString &sql, const QVariantList &params)
{
    if (!m_vatLookups) {
        m_vatLookups = std::make_unique<LookupCache>(
            books(), QStringList{USTCASES.tableName(), USTSAKTN.tableName(), USTBMKTN.tableName(),
                                 USTST.tableName(), EMD.tableName()});
    }
    return m_vatLookups->value(sql, params);
}

// Creation:
//   1. clear the cached settings;
//   2. read the database mode of the slot from "ZELTO.INI";
//   3. name the databases of the books and of the per-user tables;
//   4. in memory mode move every data set to "MEMORY";
//   5. no account cached.
void TD_C1::C1Create()
{
    // Step 1:
    Fwjstart = 0;
    Fgtstart = 0;
    Fea = 0;
    Fpvdd = 0;
    Fnus = 0;
    Futrevo = 0;
    F13b4 = 0;

    // Step 2:
    const os::IniFile ini(os::programFolder() + u"/ZELTO.INI"_s);
    datenbankmodus =
        ini.readInteger(QString::number(clientSelection().aktuell()), u"Datenbankmodus"_s, 0);

    // Step 3:
    if (datenbankmodus == 1) {
        aliasname = db::Database::memoryName;
        useraliasname = db::Database::memoryName;
    } else {
        aliasname = u"ZELTOV23"_s;
        useraliasname = u"ZELTOV23U"_s;
    }

    // Step 4:
    if (datenbankmodus == 1) {
        for (db::DataSet *dataSet : dataSets())
            dataSet->setDatabase(db::Database::memory());
    }

    // Step 5:
    refkto1 = -1;
    refkto2 = -1;
}

void TD_C1::wireEvents()
{
    K.beforeOpen = [this](db::DataSet &ds) { KBeforeOpen(ds); };
    J.onPostError = [this](db::DataSet &ds, const db::DbError &e, db::DataAction &action) {
        JPostError(ds, e, action);
    };
    EMD.beforeOpen = [this](db::DataSet &ds) { EMDBeforeOpen(ds); };
    EMD.afterOpen = [this](db::DataSet &ds) { EMDAfterOpen(ds); };
    EUD.afterOpen = [this](db::DataSet &ds) { EMDAfterOpen(ds); };
    const auto settingsPostError = [this](db::DataSet &ds, const db::DbError &e,
                                          db::DataAction &action) { EUDPostError(ds, e, action); };
    EMD.onPostError = settingsPostError;
    EUD.onPostError = settingsPostError;
}

db::Database &TD_C1::books() const
{
    return db::Database::byName(aliasname);
}

db::Database &TD_C1::userBooks() const
{
    return db::Database::byName(useraliasname);
}

std::vector<db::DataSet *> TD_C1::dataSets()
{
    return {&K,         &J,
            &JNEU,      &KUMSATZ,
            &OP,        &MAHN,
            &DTA,       &KTOBLATT,
            &DKZiTi,    &BILDAT,
            &FATexte,   &USTBMKTN,
            &USTSAKTN,  &BM,
            &IBK,       &Rahmen,
            &Laender,   &USTCASES,
            &USTST,     &BIL,
            &Taxonomie, &Unternehmensangaben,
            &EMD,       &EUD,
            &USTQuery};
}

QString TD_C1::getaliaspath() const
{
    const QString file = zeltov23->fileName();
    const qsizetype slash = file.lastIndexOf(u'/');
    return slash < 0 ? QString() : file.left(slash);
}

// The engine refused to store a journal row: drop the pending change and stop the operation
// that posted it, without a message (the action Abort cancels and raises the silent stop).
void TD_C1::JPostError(db::DataSet &, const db::DbError &, db::DataAction &action)
{
    action = db::DataAction::Abort;
}

// The same for the settings tables `EMD` and `EUD` (a duplicate key, for instance).
void TD_C1::EUDPostError(db::DataSet &, const db::DbError &, db::DataAction &action)
{
    action = db::DataAction::Abort;
}

// Runs every time `K` is about to open: the replaced E-Bilanz position "3111300090" becomes
// "3111310204". A table without the E-Bilanz fields yet makes the statement fail; that is
// expected and ignored, `K` opens all the same.
void TD_C1::KBeforeOpen(db::DataSet &dataSet)
{
    try {
        dataSet.database().exec(
            u"UPDATE k SET newaktivbilpos = :neu, newpassivbilpos = :neu, newbilpos = :neu "
            "WHERE newbilpos = :alt"_s,
            QVariantMap{{u"neu"_s, u"3111310204"_s}, {u"alt"_s, u"3111300090"_s}});
    } catch (const db::DbError &) {
    }
}

} // namespace zelto::datamodule
