#include "shell/text_macros.h"

#include "core/datamodule/client_data_module.h"

namespace zelto::shell {

using namespace Qt::Literals::StringLiterals;

void TextmakroEingabe::zuruecksetzen()
{
    m1_ = m2_ = m3_ = nichts;
}

std::optional<QChar> TextmakroEingabe::getippt(QChar zeichen)
{
    if (zeichen == u'\b') {
        m1_ = m2_;
        m2_ = m3_;
        m3_ = u' ';
        return std::nullopt;
    }
    m3_ = m2_;
    m2_ = m1_;
    m1_ = zeichen;
    if (m3_ == nichts || m3_.category() == QChar::Other_Control)
        m3_ = u' ';
    if (zeichen != u' ' || m3_ != u' ')
        return std::nullopt;
    const QChar buchstabe = m2_;
    m3_ = m2_ = nichts;
    m1_ = u' ';
    const bool letter =
        (buchstabe >= u'A' && buchstabe <= u'Z') || (buchstabe >= u'a' && buchstabe <= u'z');
    return letter ? std::optional<QChar>(buchstabe) : std::nullopt;
}

QString textmakroEinsetzen(const QString &text, int &cursor, const QString &makro)
{
    const int von = std::max(0, cursor - 2);
    QString ergebnis = text;
    ergebnis.replace(von, cursor - von, makro + u' ');
    cursor = von + int(makro.size()) + 1;
    return ergebnis;
}

QStringList textmakroTexte(datamodule::TD_C1 &c1)
{
    QStringList liste;
    for (const char16_t erster : {u'A', u'a'}) {
        for (char16_t c = erster; c < erster + 26; ++c) {
            const QString text = c1.gettextmakro(QChar(c));
            if (!text.isEmpty())
                liste << text;
        }
    }
    return liste;
}

} // namespace zelto::shell
