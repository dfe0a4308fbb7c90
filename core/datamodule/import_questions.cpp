#include "core/datamodule/import_questions.h"

#include "core/datamodule/journal_data_module.h"
#include "platform/db/db_error.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::datamodule {

OhneRueckfragen::OhneRueckfragen(TD_B1 &b1)
    : b1_(b1), dialoge_(ui::dialogs()), ustFragen_(vatQueries())
{
    ui::setDialogs(this);
    setVatQueries(this);
}

OhneRueckfragen::~OhneRueckfragen()
{
    ui::setDialogs(&dialoge_);
    setVatQueries(&ustFragen_);
}

void OhneRueckfragen::verweigern(const QString &frage)
{
    b1_.einlesefehler << u"Die Zeile braucht die Rückfrage „%1“, die ein Import nicht stellt; "
                         u"bitte buchen Sie sie von Hand."_s.arg(frage.simplified());
    throw db::Abort();
}

ui::Button OhneRueckfragen::message(const ui::Message &message)
{
    if (message.kind != ui::MessageKind::Confirmation && ui::offeredButtons(message).size() == 1)
        return dialoge_.message(message);
    verweigern(message.title.isEmpty() ? message.text : message.title);
}

std::optional<QString> OhneRueckfragen::inputText(const QString &title, const QString &prompt,
                                                  const QString &)
{
    verweigern(title + u": "_s + prompt);
}

std::optional<int> OhneRueckfragen::choose(const QString &title, const QString &prompt,
                                           const QStringList &, int)
{
    verweigern(title + u": "_s + prompt);
}

std::optional<QString> OhneRueckfragen::saveFileName(const ui::SaveFileQuestion &question)
{
    verweigern(question.title);
}

std::optional<QString> OhneRueckfragen::openFileName(const ui::OpenFileQuestion &question)
{
    verweigern(question.title);
}

std::optional<QString> OhneRueckfragen::folderName(const ui::FolderQuestion &question)
{
    verweigern(question.title);
}

std::optional<QColor> OhneRueckfragen::chooseColor(const QString &title, const QColor &)
{
    verweigern(title);
}

ErwerbAntwort OhneRueckfragen::innergemeinschaftlicherErwerb(double)
{
    verweigern(u"Nachfrage zum innergemeinschaftlichen Erwerb"_s);
}

Erwerb13bAntwort OhneRueckfragen::erwerb13b(double)
{
    verweigern(u"Nachfrage zu einem Erwerb"_s);
}

int OhneRueckfragen::steuerfreierUmsatz()
{
    verweigern(u"Nachfrage zu einem steuerfreien Umsatz"_s);
}

int OhneRueckfragen::steuerfreieEuLieferung()
{
    verweigern(u"Nachfrage zu einem steuerfreien Umsatz"_s);
}

} // namespace zelto::datamodule
