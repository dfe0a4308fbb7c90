#include "app/german_qt_texts.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString visibleText(const QAbstractButton *button)
{
    return button ? button->text().remove(u'&') : QString();
}

} // namespace

// On a machine set up by scripts/setup.sh the print dialog and the standard buttons speak German.
TEST(GermanQtTextsTest, ThePrintDialogAndTheStandardButtonsReadGerman)
{
    const zelto::app::GermanQtTexts texts;
    ASSERT_TRUE(texts.loaded()) << "qt6-translations-l10n is missing (scripts/setup.sh)";

    QPrinter printer;
    QPrintDialog dialog(&printer);
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(visibleText(buttons->button(QDialogButtonBox::Ok)), u"Drucken"_s);
    EXPECT_EQ(visibleText(buttons->button(QDialogButtonBox::Cancel)), u"Abbrechen"_s);

    const QDialogButtonBox standard(QDialogButtonBox::Close | QDialogButtonBox::Yes |
                                    QDialogButtonBox::No);
    EXPECT_EQ(visibleText(standard.button(QDialogButtonBox::Close)), u"Schließen"_s);
    EXPECT_EQ(visibleText(standard.button(QDialogButtonBox::Yes)), u"Ja"_s);
    EXPECT_EQ(visibleText(standard.button(QDialogButtonBox::No)), u"Nein"_s);
}

// The catalogue is removed with the object, so it changes nothing beyond its life.
TEST(GermanQtTextsTest, TheTextsAreEnglishAgainOnceTheObjectIsGone)
{
    {
        const zelto::app::GermanQtTexts texts;
    }
    const QDialogButtonBox standard(QDialogButtonBox::Cancel);
    EXPECT_EQ(visibleText(standard.button(QDialogButtonBox::Cancel)), u"Cancel"_s);
}
