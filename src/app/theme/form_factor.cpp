// Window size classes.
#include "app/theme/form_factor.h"

namespace hortana::app {

FormFactor formFactorFor(qreal logicalWidth)
{
    if (logicalWidth >= 1600)
        return FormFactor::large;
    if (logicalWidth >= 1240)
        return FormFactor::desktop;
    if (logicalWidth >= 600)
        return FormFactor::tablet;
    return FormFactor::mobile;
}

} // namespace hortana::app
