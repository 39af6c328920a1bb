// The fixed tool list.
#include "services/planning/tool_element.h"

#include <array>

namespace hortana::services {

// Builds the two palette tools once and hands out pointers to them, so a tool can be recognised by
// its address.
const QList<const ToolType *> &ToolTypes()
{
    static const std::array<ToolType, 2> tools{{
        {u"brush"_qs, u"assets/images/brush.png"_qs},
        {u"eraser"_qs, u"assets/planning/eraser.png"_qs},
    }};
    static const QList<const ToolType *> list{&tools[0], &tools[1]};
    return list;
}

} // namespace hortana::services
