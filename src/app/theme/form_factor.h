// Window size classes by logical width.
#pragma once

#include <QObject>

namespace hortana::app {

namespace FormFactorNs {
Q_NAMESPACE
enum class FormFactor { mobile, tablet, desktop, large };
Q_ENUM_NS(FormFactor)
} // namespace FormFactorNs
using FormFactorNs::FormFactor;

// `large` from 1600, `desktop` from 1240, `tablet` from 600, `mobile` below.
[[nodiscard]] FormFactor formFactorFor(qreal logicalWidth);

} // namespace hortana::app
