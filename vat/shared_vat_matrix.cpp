/*
 * Loads a period into the client's matrix when its first or last day differs from the one
 * remembered, and otherwise leaves the matrix untouched.
 */
#include "vat/shared_vat_matrix.h"

#include "core/datamodule/client_data_module.h"

namespace zelto::vat {

void GeteilteUstMatrix::halten(int von, int bis)
{
    if (von == von_ && bis == bis_)
        return;
    c1_.getustwerte(von, bis);
    von_ = von;
    bis_ = bis;
    ++ladungen_;
}

void GeteilteUstMatrix::vergessen()
{
    von_ = 0;
    bis_ = 0;
}

const datamodule::TUSTMATRIX &GeteilteUstMatrix::matrix() const
{
    return c1_.ustmatrix;
}

} // namespace zelto::vat
