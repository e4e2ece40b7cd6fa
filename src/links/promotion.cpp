#include "links/promotion.h"

#include <algorithm>
#include <cmath>

namespace tintwise {

qint16 coBrandNumber(double r)
{
    r = std::isnan(r) ? 0.0 : std::clamp(r, 0.0, std::nextafter(1.0, 0.0));
    const double x = 6.0 * r + 1.0;
    // remainder() rounds the quotient to the nearest integer, ties to even, whatever the rounding mode.
    return static_cast<qint16>(x - std::remainder(x, 1.0));
}

CoBrandOffer coBrandOfferFor(qint16 number)
{
    if (number < 1 || number > 6)
        return CoBrandOffer::Unchanged;
    return number % 2 ? CoBrandOffer::CoBrand : CoBrandOffer::FullBrand;
}

} // namespace tintwise
