// The standard accounts each chart suggests (see standard_account_defaults.h).

#include "assets/standard_account_defaults.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::assets {

std::array<int, 14> vorgabekonten(int kr)
{
    static constexpr std::array<std::array<int, 14>, 13> tabelle{{
        {4860, 4860, 4860, 4860, 4860, 4870, 4860, 4865, 2530, 2035, 2030, 2545, 2045, 1589},
        {4822, 4826, 4824, 4830, 4840, 4860, 4820, 4870, 2710, 2310, 2315, 2785, 2287, 1578},
        {6200, 6210, 6205, 6220, 6230, 6262, 6268, 7200, 4910, 6900, 4900, 4955, 7690, 1408},
        {6511, 6511, 6512, 6520, 6520, 6549, 6500, 7400, 5440, 6962, 5462, 5493, 7090, 2620},
        {8400, 8410, 8400, 8400, 8410, 8400, 8400, 8600, 6610, 8540, 6600, 6690, 8590, 2570},
        {4920, 4920, 4920, 4910, 4910, 4910, 4910, 4930, 2730, 2040, 2710, 0, 4240, 1890},
        {9520, 9520, 9520, 9520, 9520, 9520, 9520, 9520, 9150, 9595, 9590, 9150, 9100, 1578},
        {4720, 4720, 4720, 4720, 4720, 4720, 4720, 4790, 2580, 2020, 2520, 2540, 2040, 1538},
        {4581, 4582, 4581, 4510, 4511, 4594, 4580, 4585, 1336, 2310, 2315, 2780, 2285, 1583},
        {7360, 7410, 7370, 7400, 7430, 7350, 7380, 7440, 5510, 7450, 5500, 7970, 6540, 1430},
        {4860, 4860, 4860, 4860, 4860, 4860, 4860, 4869, 2530, 2035, 2030, 2540, 2040, 1589},
        {4860, 4860, 4860, 4860, 4860, 4860, 4860, 4869, 2530, 2035, 2030, 2540, 2040, 1589},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    }};
    return tabelle[size_t(kr >= 1 && kr <= 13 ? kr - 1 : 1)];
}

const std::vector<Kontenzeile> &standardkontenzeilen()
{
    static const std::vector<Kontenzeile> zeilen{
        {10, u"Planmäßige Abschreibung auf immaterielle Wirtschaftsgüter"_s},
        {11, u"Außerplanmäßige Abschreibungen auf immaterielle Wirtschaftsgüter"_s},
        {12, u"Abschreibung auf den Geschäfts- oder Firmenwert"_s},
        {13, u"Planmäßige Abschreibungen auf Sachanlagen"_s},
        {14, u"Außerplanmäßige Abschreibungen auf Sachanlagen"_s},
        {15, u"Abschreibung auf aktivierte geringwertige Wirtschaftgüter"_s},
        {16, u"Abschreibung auf aktivierte Ingangsetzungsaufwendungen"_s},
        {17, u"Abschreibungen auf Finanzanlagen"_s},
        {18, u"Zuschreibungen zum Anlagevermögen"_s},
        {19, u"Anlagenabgänge (Restbuchwert bei Buchverlust)"_s},
        {20, u"Anlagenabgänge (Restbuchwert bei Buchgewinn)"_s},
        {21, u"Erträge - Steuererstattungen wegen §15a UStG"_s},
        {22, u"Aufwendungen - Steuernachzahlungen wegen § 15a UStG"_s},
        {23, u"Steuerkonto für Berichtigungen nach § 15a UStG"_s},
    };
    return zeilen;
}

const std::vector<Kontenzeile> &kalkulationszeilen()
{
    static const std::vector<Kontenzeile> zeilen{
        {100, u"Kostenart - Abschreibung auf immaterielle Wirtschaftsgüter"_s},
        {101, u"Kostenart - Abschreibung auf den Geschäfts- oder Firmenwert"_s},
        {102, u"Kostenart - Abschreibung auf Sachanlagen"_s},
        {103, u"Kostenart - Abschreibungen auf Finanzanlagen"_s},
        {104, u"Kostenart - Verwertung von Anlagevermögen"_s},
        {105, u"Konto kalkulatorische Abschreibung auf immaterielle WG"_s},
        {106, u"Konto kalkulatorische Abschreibung auf Sachanlagen"_s},
        {107, u"Gegenkonto für kalkulatorische Abschreibungen"_s},
    };
    return zeilen;
}

} // namespace zelto::assets
