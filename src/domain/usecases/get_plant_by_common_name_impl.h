// The plant lookup by common name: the container creates it, but it holds no
// repository and nothing calls it.
#pragma once

namespace hortana::domain {

class GetPlantByCommonNameImpl final
{
};

} // namespace hortana::domain
