// The garden's size as text.
#include "services/statistics/garden_size_text.h"

namespace hortana::services {

QString gardenSizeText(long long squareMetres)
{
    return QString::number(squareMetres) + u" m²"_qs;
}

} // namespace hortana::services
