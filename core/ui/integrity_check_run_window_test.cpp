// The integrity check's error log: shown with the listed rows under its caption, not at all
// when nothing was listed.
#include "core/ui/integrity_check_run.h"

#include "core/datamodule/test_client.h"
#include "core/ui/message_list_window.h"
#include "platform/testing/modal_dialogs.h"

#include <QApplication>
#include <QListWidget>
#include <gtest/gtest.h>

namespace zelto::coreui {
namespace {

using namespace Qt::Literals::StringLiterals;

class IntegrityCheckRunTest : public datamodule::OpenClientTest {
protected:
    // Closes the modal error log as soon as it is up, noting its caption and lines.
    void beimZeigen()
    {
        zelto::testing::erwarteModalen<TD_X5>([this](TD_X5 &log) {
            titel = log.windowTitle();
            for (int i = 0; i < log.ListBox1->count(); ++i)
                zeilen << log.ListBox1->item(i)->text();
            log.reject();
        });
    }

    QString titel;
    QStringList zeilen;
};

TEST_F(IntegrityCheckRunTest, FaultyRowsAreShownInTheErrorLog)
{
    module->books().exec(u"DELETE FROM J"_s);
    module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben,"
                         u" Nettobetrag, Bruttobetrag, Steuerbetrag, Ustsatz)"
                         u" VALUES (4711, 45000, 45000, 1200, 8400, '', '', '', 0.19)"_s);
    beimZeigen();
    const QStringList gezeigt = integritaetscheck(*module, true);
    EXPECT_EQ(titel, u"Buchungsnummern fehlerhafter Buchungen"_s);
    EXPECT_EQ(zeilen, QStringList{u"4711 Netto-, Brutto- und Steuerbetrag fehlerhaft;"_s});
    EXPECT_EQ(gezeigt, zeilen);
}

TEST_F(IntegrityCheckRunTest, NothingListedShowsNothing)
{
    module->books().exec(u"DELETE FROM J"_s);
    EXPECT_TRUE(integritaetscheck(*module, true).isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Lines left for the next check follow its own lines once, even when it found nothing itself.
TEST_F(IntegrityCheckRunTest, LinesLeftForTheNextCheckFollowItsOwn)
{
    module->books().exec(u"DELETE FROM J"_s);
    pruefprotokollNachtragen({u"Buchung 7 gelöscht"_s});
    beimZeigen();
    EXPECT_EQ(integritaetscheck(*module, true), QStringList{u"Buchung 7 gelöscht"_s});
    EXPECT_EQ(zeilen, QStringList{u"Buchung 7 gelöscht"_s});
    EXPECT_TRUE(integritaetscheck(*module, true).isEmpty());
}

} // namespace
} // namespace zelto::coreui
