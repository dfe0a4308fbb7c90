// `htmlersatz`: the HTML form of one character of a rich-text letter.
//
// Letters show symbols by writing ordinary codes in a symbol font; HTML readers lack those
// fonts, so a character in "Wingdings 2", "Wingdings 3", "Wingdings", "Webdings" or "Symbol"
// becomes the Unicode reference of the glyph it shows, "&#x2047;" (the double question mark)
// when the glyph has none. The tables are data: one per font, code 0 to 255, codes 0 to 32
// unchanged. In every other font only HTML's reserved characters, the euro sign, the code 141
// and the codes from 128 up are replaced.
#include "report/report_works.h"

#include "report/rtf_code_page.h"

#include <array>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

using GlyphTable = std::array<QString, 256>;

// Stands both for table slots that were never named and for characters that have no code at all.
const QString lost = u"&#x2047;"_s;

QString hexReference(int codePoint)
{
    // Pads to four digits and writes them in lower case: 0x26 gives "&#x0026;", 0x25cf gives
    // "&#x25cf;". The width is a minimum, so longer code points are not cut.
    return u"&#x%1;"_s.arg(codePoint, 4, 16, QChar(u'0'));
}

QString decimalReference(int codePoint)
{
    return u"&#%1;"_s.arg(codePoint);
}

// Every code lost until named.
GlyphTable emptyTable()
{
    GlyphTable table;
    table.fill(lost);
    return table;
}

// Texts for the codes from `first` on.
void put(GlyphTable &t, int first, std::initializer_list<QString> texts)
{
    // The list length sets the last code written, and the index is not checked, so `first` plus
    // the number of texts must not exceed 256.
    for (const QString &text : texts)
        t[first++] = text;
}

// One text for every code of a range.
void fill(GlyphTable &t, int first, int last, const QString &text)
{
    for (int code = first; code <= last; ++code)
        t[code] = text;
}

// Hexadecimal references rising by one code point per code.
void rising(GlyphTable &t, int first, int last, int firstCodePoint)
{
    // Both ends are included: with first 106 and 0x2460, code 108 gets 0x2462.
    for (int code = first; code <= last; ++code)
        t[code] = hexReference(firstCodePoint + code - first);
}

// Decimal references rising by one code point per code.
void risingDecimal(GlyphTable &t, int first, int last, int firstCodePoint)
{
    for (int code = first; code <= last; ++code)
        t[code] = decimalReference(firstCodePoint + code - first);
}

// Texts repeated in turn over a range.
void cycle(GlyphTable &t, int first, int last, std::initializer_list<QString> texts)
{
    // Copied into a QList because an initializer_list has no index operator.
    const QList<QString> list(texts);
    // The turn is counted from `first`, not from code 0, and the range may stop in the middle of a
    // round. The list must not be empty, since its size is the divisor.
    for (int code = first; code <= last; ++code)
        t[code] = list[(code - first) % list.size()];
}

// Pairs of code and code point, in any order; a code named again later replaces the earlier entry.
void hex(GlyphTable &t, std::initializer_list<std::pair<int, int>> entries)
{
    for (const auto &[code, codePoint] : entries)
        t[code] = hexReference(codePoint);
}

// Only codes with a counterpart are named here; the gaps between the entries keep `lost`.
GlyphTable wingdings2()
{
    GlyphTable t = emptyTable();
    hex(t, {{37, 0x2704},
            {39, 0x260f},
            {62, 0x261c},
            {63, 0x261e},
            {64, 0x261a},
            {65, 0x261b},
            {70, 0x261d},
            {71, 0x261f},
            {79, 0x2717},
            {80, 0x2713},
            {82, 0x2611}});
    fill(t, 83, 84, hexReference(0x2612));
    fill(t, 85, 86, hexReference(0x2314));
    fill(t, 87, 88, hexReference(0x29b8));
    // The ampersand goes out as a numeric reference, because a bare one could be read by the
    // browser as the start of an entity.
    fill(t, 89, 92, hexReference(0x0026));
    fill(t, 93, 96, hexReference(0x203d));
    // The two circled zeros lie outside the runs of circled numbers in Unicode, so they are named
    // singly. The runs that follow cover one to ten: 115 becomes 0x2469 and 126 becomes 0x277f.
    hex(t, {{105, 0x24ea}, {116, 0x24ff}});
    rising(t, 106, 115, 0x2460);
    rising(t, 117, 126, 0x2776);
    hex(t, {{128, 0x2609}, {130, 0x263d}, {131, 0x263e}});
    fill(t, 133, 134, hexReference(0x271d));
    // These codes yield a blank instead of the double question mark.
    fill(t, 135, 148, u"&nbsp;"_s);
    hex(t, {{149, 0x2022},
            {150, 0x26ab},
            {151, 0x25cf},
            {153, 0x25cb},
            {158, 0x29bf},
            {159, 0x25a0},
            {160, 0x25fe},
            {161, 0x25fc},
            {174, 0x25c6},
            {175, 0x25c7},
            {178, 0x25c8},
            {183, 0x29eb},
            {184, 0x25ca},
            {186, 0x25d6},
            {187, 0x25d7},
            {190, 0x25fc},
            {194, 0x2b23},
            {195, 0x2b22}});
    fill(t, 198, 199, hexReference(0x002b));
    hex(t, {{204, 0x271a},
            {205, 0x2613},
            {208, 0x2715},
            {211, 0x2716},
            {222, 0x2731},
            {232, 0x2726},
            {234, 0x2605},
            {235, 0x2736},
            {237, 0x2737},
            {240, 0x2739},
            {243, 0x272f},
            {248, 0x203b},
            {249, 0x2042}});
    return t;
}

GlyphTable wingdings3()
{
    GlyphTable t = emptyTable();
    // The order is left, right, up, down, and the cycles below depend on it. The named list also
    // keeps its strings alive until the function returns, so it can be passed several times.
    const std::initializer_list<QString> arrows = {u"&larr;"_s, u"&rarr;"_s, u"&uarr;"_s,
                                                   u"&darr;"_s};
    // Up-left, up-right, down-left, down-right. That is the order of the codes, not of Unicode,
    // which is why 8601 stands before 8600.
    const std::initializer_list<QString> diagonals = {u"&#8598;"_s, u"&#8599;"_s, u"&#8601;"_s,
                                                      u"&#8600;"_s};
    const std::initializer_list<QString> small = {u"&#9666;"_s, u"&#9656;"_s, u"&#9652;"_s,
                                                  u"&#9662;"_s};
    // The runs abut: four arrows fill 33 to 36, four diagonals 37 to 40, and the next two texts 41
    // and 42. A text added to a list would spill into the following run.
    put(t, 33, arrows);
    put(t, 37, diagonals);
    put(t, 41, {u"&#8676;"_s, u"&#8677;"_s});
    put(t, 49,
        {u"&#8596;"_s, u"&#8597;"_s, u"&#8672;"_s, u"&#8674;"_s, u"&#8673;"_s, u"&#8675;"_s});
    t[55] = hexReference(0x26a1);
    put(t, 56, {u"&#8676;"_s, u"&#8677;"_s});
    put(t, 66, {u"&#8617;"_s, u"&#8618;"_s, u"&#8646;"_s, u"&#8693;"_s, u"&#8633;"_s});
    put(t, 72, {u"&#8647;"_s, u"&#8649;"_s, u"&#8648;"_s, u"&#8650;"_s, u"&#8630;"_s});
    put(t, 80, {u"&#8635;"_s, u"&#8634;"_s});
    // Even codes point left and odd codes right, because the range starts at an even code.
    cycle(t, 90, 101, {u"&#8656;"_s, u"&#8658;"_s});
    put(t, 102, arrows);
    put(t, 106, diagonals);
    put(t, 110, {u"&#8596;"_s, u"&#8597;"_s});
    // Fifteen texts reach code 126; 127 keeps `lost`, which is why a new run starts at 128.
    put(t, 112,
        {u"&#9650;"_s, u"&#9660;"_s, u"&#9651;"_s, u"&#9661;"_s, u"&#9668;"_s, u"&#9658;"_s,
         u"&#9665;"_s, u"&#9655;"_s, u"&#9699;"_s, u"&#9698;"_s, u"&#9700;"_s, u"&#9701;"_s,
         u"&#9666;"_s, u"&#9656;"_s, u"&#9652;"_s});
    // Nine texts end at 136, directly before the cycle that starts at 137.
    put(t, 128,
        {u"&#9662;"_s, u"&#9652;"_s, u"&#9662;"_s, u"&#9666;"_s, u"&#9656;"_s, u"&#9666;"_s,
         u"&#9656;"_s, u"&#9652;"_s, u"&#9662;"_s});
    // Nineteen codes are not a multiple of four: 155 is the 18th step after 137, and 18 % 4 = 2
    // gives the up arrow. Code 156 stays `lost`, and the next cycle starts again with the left
    // arrow at 157.
    cycle(t, 137, 155, arrows);
    cycle(t, 157, 164, arrows);
    cycle(t, 165, 170, {u"&larr;"_s, u"&rarr;"_s});
    t[171] = hexReference(0x2b05);
    fill(t, 172, 175, hexReference(0x2027));
    // Three full rounds of eight: code 220 is 11 steps in, and 11 % 8 = 3 gives the down arrow.
    cycle(t, 209, 232,
          {u"&larr;"_s, u"&rarr;"_s, u"&uarr;"_s, u"&darr;"_s, u"&#8598;"_s, u"&#8599;"_s,
           u"&#8601;"_s, u"&#8600;"_s});
    cycle(t, 233, 240, small);
    return t;
}

GlyphTable wingdings()
{
    GlyphTable t = emptyTable();
    hex(t,
        {{33, 0x270f},  {34, 0x2702},  {35, 0x2701},  {36, 0x260d},  {40, 0x260e},  {41, 0x2706},
         {42, 0x2709},  {54, 0x231b},  {55, 0x2328},  {62, 0x2707},  {63, 0x270d},  {65, 0x270c},
         {69, 0x261c},  {70, 0x261e},  {71, 0x261d},  {72, 0x261f},  {73, 0x270b},  {74, 0x263a},
         {76, 0x2639},  {78, 0x2620},  {79, 0x2690},  {81, 0x2708},  {82, 0x263c},  {84, 0x2744},
         {86, 0x271e},  {88, 0x2720},  {89, 0x2721},  {90, 0x262a},  {91, 0x262f},  {92, 0x0950},
         {93, 0x2638},  {108, 0x25cf}, {109, 0x274d}, {110, 0x25a0}, {111, 0x25a1}, {113, 0x2751},
         {114, 0x2752}, {115, 0x2b27}, {116, 0x29eb}, {117, 0x25c6}, {118, 0x2756}, {119, 0x2b25},
         {120, 0x2327}, {121, 0x2353}, {122, 0x2318}, {123, 0x2740}, {124, 0x273f}, {125, 0x275d},
         {126, 0x275e}, {127, 0x25af}, {128, 0x24ea}, {139, 0x24ff}, {158, 0x00b7}, {159, 0x2022},
         {160, 0x25aa}, {161, 0x25cb}, {162, 0x2b55}, {164, 0x25c9}, {165, 0x25ce}, {167, 0x25aa},
         {168, 0x25fb}, {170, 0x2726}, {171, 0x2605}, {172, 0x2736}, {173, 0x2734}, {174, 0x2739},
         {175, 0x2735}, {177, 0x2316}, {178, 0x27e1}, {179, 0x2311}, {181, 0x272a}, {182, 0x2730},
         {213, 0x232b}, {214, 0x2326}, {216, 0x27a2}, {220, 0x27b2}, {232, 0x2794}, {239, 0x21e6},
         {240, 0x21e8}, {241, 0x21e7}, {242, 0x21e9}, {243, 0x2b04}, {244, 0x21f3}, {245, 0x2b00},
         {246, 0x2b01}, {247, 0x2b03}, {248, 0x2b02}, {249, 0x25ad}, {250, 0x25ab}, {251, 0x2717},
         {252, 0x2713}, {253, 0x2612}, {254, 0x2611}});
    // The twelve signs of the zodiac, ending with 0x2653 at code 105.
    rising(t, 94, 105, 0x2648);
    fill(t, 106, 107, hexReference(0x0026));
    // The circled one to ten; their zeros are 128 and 139 in the list above, on either side of
    // this run.
    rising(t, 129, 138, 0x2460);
    rising(t, 140, 149, 0x2776);
    return t;
}

GlyphTable webdings()
{
    GlyphTable t = emptyTable();
    // Only the codes 200 to 202 have a glyph here; other characters above 32 in this font come out
    // as `lost`.
    put(t, 200, {hexReference(0x17e6), hexReference(0x260e), u"&#9113;"_s});
    return t;
}

GlyphTable symbol()
{
    GlyphTable t = emptyTable();
    // Starts with the ASCII characters themselves; the single assignments below then replace those
    // the font shows differently, so they must stay after this loop. As everything is written as a
    // reference, "&" and "<" need no further escaping.
    for (int code = 33; code <= 63; ++code)
        t[code] = hexReference(code);
    // Brackets, underscore, braces and bar keep their ASCII meaning. 92 and 94 are set further
    // down, and 96 stays `lost`.
    for (int code : {91, 93, 95, 123, 124, 125})
        t[code] = hexReference(code);
    t[34] = u"&forall;"_s;
    t[36] = u"&exist;"_s;
    t[39] = u"&#8717;"_s;
    t[42] = u"&lowast;"_s;
    t[45] = u"&minus;"_s;
    t[62] = u"&gt;"_s;
    t[64] = u"&cong;"_s;
    // Ordered by the Latin key, not by the Greek alphabet: "C" (67) is Chi, "J" (74) the theta
    // symbol and "V" (86) the final sigma. The 26 texts must match "A" to "Z" one for one; leaving
    // one out shifts all later letters.
    put(t, 65,
        {u"&Alpha;"_s, u"&Beta;"_s, u"&Chi;"_s,     u"&Delta;"_s,    u"&Epsilon;"_s, u"&Phi;"_s,
         u"&Gamma;"_s, u"&Eta;"_s,  u"&Iota;"_s,    u"&thetasym;"_s, u"&Kappa;"_s,   u"&Lambda;"_s,
         u"&Mu;"_s,    u"&Nu;"_s,   u"&Omicron;"_s, u"&Pi;"_s,       u"&Theta;"_s,   u"&Rho;"_s,
         u"&Sigma;"_s, u"&Tau;"_s,  u"&Upsilon;"_s, u"&sigmaf;"_s,   u"&Omega;"_s,   u"&Xi;"_s,
         u"&Psi;"_s,   u"&Zeta;"_s});
    t[92] = u"&there4;"_s;
    t[94] = u"&perp;"_s;
    // 106 is the font's open form of phi, U+03D5.
    put(t, 97, {u"&alpha;"_s,   u"&beta;"_s,   u"&chi;"_s,   u"&delta;"_s, u"&epsilon;"_s,
                u"&phi;"_s,     u"&gamma;"_s,  u"&eta;"_s,   u"&iota;"_s,  hexReference(0x03d5),
                u"&kappa;"_s,   u"&lambda;"_s, u"&mu;"_s,    u"&nu;"_s,    u"&omicron;"_s,
                u"&pi;"_s,      u"&theta;"_s,  u"&rho;"_s,   u"&sigma;"_s, u"&tau;"_s,
                u"&upsilon;"_s, u"&piv;"_s,    u"&omega;"_s, u"&xi;"_s,    u"&psi;"_s,
                u"&zeta;"_s});
    t[126] = u"&sim;"_s;
    put(t, 161,
        {u"&upsih;"_s, u"&prime;"_s,   u"&le;"_s,     u"&frasl;"_s,  u"&infin;"_s,  u"&fnof;"_s,
         u"&clubs;"_s, u"&diams;"_s,   u"&hearts;"_s, u"&spades;"_s, u"&harr;"_s,   u"&larr;"_s,
         u"&uarr;"_s,  u"&rarr;"_s,    u"&darr;"_s,   u"&deg;"_s,    u"&plusmn;"_s, u"&Prime;"_s,
         u"&ge;"_s,    u"&times;"_s,   u"&prop;"_s,   u"&part;"_s,   u"&#8729;"_s,  u"&divide;"_s,
         u"&ne;"_s,    u"&equiv;"_s,   u"&asymp;"_s,  u"&hellip;"_s, u"&#9168;"_s,  u"&#9135;"_s,
         u"&crarr;"_s, u"&alefsym;"_s, u"&image;"_s,  u"&real;"_s,   u"&weierp;"_s, u"&otimes;"_s,
         u"&oplus;"_s, u"&empty;"_s,   u"&cap;"_s,    u"&cup;"_s,    u"&sup;"_s,    u"&supe;"_s,
         u"&nsub;"_s,  u"&sub;"_s,     u"&sube;"_s,   u"&isin;"_s,   u"&notin;"_s,  u"&ang;"_s,
         u"&nabla;"_s, u"&reg;"_s,     u"&copy;"_s,   u"&trade;"_s,  u"&prod;"_s,   u"&radic;"_s,
         u"&sdot;"_s,  u"&not;"_s,     u"&and;"_s,    u"&or;"_s,     u"&hArr;"_s,   u"&lArr;"_s,
         u"&uArr;"_s,  u"&rArr;"_s,    u"&dArr;"_s,   u"&loz;"_s,    u"&lang;"_s,   u"&reg;"_s,
         u"&copy;"_s,  u"&trade;"_s,   u"&sum;"_s});
    // Pieces of tall parentheses, brackets and braces. The font puts the left-hand pieces at 230
    // to 239 and the right-hand ones at 246 to 254, while Unicode alternates left and right, hence
    // the separate runs.
    risingDecimal(t, 230, 232, 9115);
    risingDecimal(t, 233, 235, 9121);
    risingDecimal(t, 236, 239, 9127);
    put(t, 240, {u"&euro;"_s, u"&rang;"_s, u"&int;"_s, u"&#8992;"_s, u"&#9134;"_s, u"&#8993;"_s});
    risingDecimal(t, 246, 248, 9118);
    risingDecimal(t, 249, 251, 9124);
    risingDecimal(t, 252, 254, 9131);
    return t;
}

// The table of the first font name that occurs in `afont`, in this order; none for other fonts.
const GlyphTable *glyphTable(const QString &afont)
{
    // Built once, on the first call, and kept until the program ends, so the returned pointers
    // stay valid.
    static const GlyphTable tables[] = {wingdings2(), wingdings3(), wingdings(), webdings(),
                                        symbol()};
    // Parallel to `tables`. The numbered fonts must come before "Wingdings", because the test is
    // for a substring and "Wingdings 2" contains "Wingdings" too.
    static const QString names[] = {u"Wingdings 2"_s, u"Wingdings 3"_s, u"Wingdings"_s,
                                    u"Webdings"_s, u"Symbol"_s};
    for (int i = 0; i < 5; ++i) {
        // Case-sensitive; text around the name does not matter.
        if (afont.contains(names[i]))
            return &tables[i];
    }
    return nullptr;
}

} // namespace

// The symbol fonts are settled first, so the HTML rules below see only ordinary fonts: "a" gives
// "&alpha;" in "Symbol" but stays "a" in "Arial".
QString TReportWorks::htmlersatz(const QString &afont, const QString &s)
{
    // Needed before `s[0]`, which requires at least one character.
    if (s.isEmpty())
        return s;
    const QChar c = s[0];
    const int code = windows1252Code(c);
    if (const GlyphTable *table = glyphTable(afont)) {
        // Tested on the character, before the lookup: the tables hold `lost` at 0 to 32, so a
        // blank would otherwise turn into a question mark glyph.
        if (c.unicode() <= 32)
            return s;
        // A negative code means that the character has none, and it must not be used as an index.
        return code < 0 ? lost : (*table)[code];
    }
    // Must precede the last branch, which would write the euro sign as "&#128;".
    if (code == 0x80)
        return u"&euro;"_s;
    // This and the next three tests compare the whole string, so they apply only when `s` is
    // exactly that one character.
    if (s == u"\""_s)
        return u"&quot;"_s;
    if (s == u"&"_s)
        return u"&amp;"_s;
    if (s == u"<"_s)
        return u"&lt;"_s;
    if (s == u">"_s)
        return u"&gt;"_s;
    // Also has to come before the general rule, which would write "&#141;".
    if (code == 141)
        return u"&nbsp;"_s;
    // The code takes precedence over the Unicode value. A character without a code falls back to
    // its own number, so a Greek alpha, U+03B1, would give "&#945;".
    if (c.unicode() >= 128)
        return decimalReference(code >= 0 ? code : int(c.unicode()));
    return s;
}

} // namespace zelto::report
