// Window size classes by logical width.
#pragma once

#include <QtGlobal>

namespace hortana::app {

// Declared in this order; QML reads them as 0 to 3.
enum class FormFactor { mobile, tablet, desktop, large };

// `large` from 1600, `desktop` from 1240, `tablet` from 600, `mobile` below.
[[nodiscard]] FormFactor formFactorFor(qreal logicalWidth);

} // namespace hortana::app
