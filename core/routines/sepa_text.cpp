#include "core/routines/sepa_text.h"

#include <QHash>

namespace zelto::routines {

using namespace Qt::Literals::StringLiterals;

namespace {

bool inSepaSet(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'/' || c == U'-' || c == U'?' || c == U':' || c == U'(' || c == U')' ||
           c == U'.' || c == U',' || c == U'\'' || c == U'+' || c == U' ';
}

// The replacements that are no plain removal of an accent.
const QHash<char32_t, QString> &replacements()
{
    static const QHash<char32_t, QString> table = {
        {U'!', u"."_s},  {U'"', u"'"_s},  {U'$', u"USD"_s}, {U'&', u"u."_s},
        {U'<', u"("_s},  {U'{', u"("_s},  {U'[', u"("_s},   {U'>', u")"_s},
        {U'}', u")"_s},  {U']', u")"_s},  {U'€', u"EUR"_s}, {U'§', u"Paragr."_s},
        {U'Ä', u"Ae"_s}, {U'Æ', u"Ae"_s}, {U'Ö', u"Oe"_s},  {U'Ø', u"Oe"_s},
        {U'Ü', u"Ue"_s}, {U'ä', u"ae"_s}, {U'æ', u"ae"_s},  {U'ö', u"oe"_s},
        {U'ø', u"oe"_s}, {U'ü', u"ue"_s}, {U'ß', u"ss"_s},  {U'Ð', QString()},
        {U'\t', u" "_s}, {U'\n', u" "_s}, {U'\r', u" "_s},
    };
    return table;
}

} // namespace

QString SepaText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (inSepaSet(c)) {
            result += QChar(char16_t(c));
            continue;
        }
        const auto replacement = replacements().constFind(c);
        if (replacement != replacements().cend()) {
            result += *replacement;
            continue;
        }
        // An accented letter keeps its base letter when that is a SEPA letter (é, Ç, ÿ, š).
        const QString decomposed =
            QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
        if (!decomposed.isEmpty() && inSepaSet(decomposed.front().unicode()) &&
            decomposed.front().isLetter())
            result += decomposed.front();
        else
            result += u'.';
    }
    return result;
}

} // namespace zelto::routines
