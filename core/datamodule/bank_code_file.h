// The bank-code file of the Deutsche Bundesbank that the program ships in its program folder and
// reads when it builds the bank-code table `IBK`. The name is the one of the shipped edition
// (20 April 2020); a newer edition is shipped under its own name and named here.
#pragma once

#include <QString>

namespace zelto::datamodule {

inline QString bankCodeFileName()
{
    using namespace Qt::Literals::StringLiterals;
    return u"blz_20200420.txt"_s;
}

} // namespace zelto::datamodule
