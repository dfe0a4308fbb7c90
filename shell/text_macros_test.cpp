#include "shell/text_macros.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"

#include <QHash>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

// Types `tasten` ("\b" a backspace) into an empty comment cell with these macros.
QString tippen(const QString &tasten, const QHash<QChar, QString> &makros)
{
    TextmakroEingabe eingabe;
    QString text;
    int cursor = 0;
    for (const QChar c : tasten) {
        const std::optional<QChar> buchstabe = eingabe.getippt(c);
        if (c == u'\b') {
            if (cursor > 0)
                text.remove(--cursor, 1);
            continue;
        }
        text.insert(cursor++, c);
        if (buchstabe && makros.contains(*buchstabe))
            text = textmakroEinsetzen(text, cursor, makros.value(*buchstabe));
    }
    return text;
}

TEST(TextMacros, ALetterBetweenBlanksBecomesItsText)
{
    const QHash<QChar, QString> makros{{u'M', u"Monatsmiete"_s}, {u'm', u"monatlich"_s}};
    const struct {
        QString getippt;
        QString ergebnis;
    } faelle[] = {
        {u"Miete M "_s, u"Miete Monatsmiete "_s},
        {u"m "_s, u"monatlich "_s},
        {u"M m "_s, u"Monatsmiete monatlich "_s},
        {u"xM "_s, u"xM "_s},
        {u"Miete Q "_s, u"Miete Q "_s},
        {u"Miete 5 "_s, u"Miete 5 "_s},
        // A backspace takes the tracked character back.
        {u"Mx\b "_s, u"Monatsmiete "_s},
        {u"Miete MM\b "_s, u"Miete Monatsmiete "_s},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.getippt.toStdString());
        EXPECT_EQ(tippen(f.getippt, makros), f.ergebnis);
    }
}

TEST(TextMacros, AnotherCellStartsTheTrackingAgain)
{
    TextmakroEingabe eingabe;
    eingabe.getippt(u'x');
    eingabe.zuruecksetzen();
    eingabe.getippt(u'M');
    EXPECT_EQ(eingabe.getippt(u' '), std::optional<QChar>(u'M'));
}

class TextMacroListTest : public datamodule::OpenClientTest {
protected:
    void makro(int art, const QString &text)
    {
        module->books().exec(u"DELETE FROM EMD WHERE Art = ?"_s, QVariantList{art});
        module->books().exec(u"INSERT INTO EMD (Art, ab, texta, textb) VALUES (?, 0, '', ?)"_s,
                             QVariantList{art, text});
    }
};

// Upper-case M is setting 812, lower-case m setting 862.
TEST_F(TextMacroListTest, UpperCaseFirstThenLowerCase)
{
    EXPECT_EQ(textmakroTexte(*module), QStringList());
    makro(862, u"monatlich"_s);
    makro(812, u"Monatsmiete"_s);
    EXPECT_EQ(module->gettextmakro(u'm'), u"monatlich"_s);
    EXPECT_EQ(module->gettextmakro(u'M'), u"Monatsmiete"_s);
    EXPECT_EQ(textmakroTexte(*module), (QStringList{u"Monatsmiete"_s, u"monatlich"_s}));
}

} // namespace
} // namespace zelto::shell
