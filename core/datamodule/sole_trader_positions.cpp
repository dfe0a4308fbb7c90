/*
 * Translates position numbers beginning with 2114 into their 2113 counterparts through a fixed
 * table.
 */
#include "core/datamodule/sole_trader_positions.h"

#include <map>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

QString soleTraderPosition(const QString &position)
{
    // The endings can't be computed: 2114000490 becomes 2113000492. Seven keys share 2113000171,
    // so the mapping can't be reversed.
    static const std::map<QString, QString> mapping{
        {u"2114000171"_s, u"2113000171"_s}, {u"2114000090"_s, u"2113000171"_s},
        {u"2114000091"_s, u"2113000171"_s}, {u"2114000092"_s, u"2113000171"_s},
        {u"2114000093"_s, u"2113000171"_s}, {u"2114000094"_s, u"2113000171"_s},
        {u"2114000801"_s, u"2113000171"_s}, {u"2114000201"_s, u"2113000201"_s},
        {u"2114000301"_s, u"2113000301"_s}, {u"2114000401"_s, u"2113000401"_s},
        {u"2114000490"_s, u"2113000492"_s}, {u"2114000491"_s, u"2113000493"_s},
        {u"2114000501"_s, u"2113000501"_s}, {u"2114000590"_s, u"2113000591"_s},
        {u"2114000591"_s, u"2113000593"_s}, {u"2114000592"_s, u"2113000594"_s},
        {u"2114000593"_s, u"2113000595"_s}, {u"2114000601"_s, u"2113000601"_s},
    };
    // Only exact matches are replaced; other text passes through unchanged. No result is itself a
    // key, so a second pass changes nothing.
    const auto it = mapping.find(position);
    return it == mapping.end() ? position : it->second;
}

} // namespace zelto::datamodule
