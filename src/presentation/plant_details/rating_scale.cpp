// The rating colours.
#include "presentation/plant_details/rating_scale.h"


#include <cmath>

namespace hortana::presentation {

// Turns a loosely typed rating into an optional whole number, from which the colour, the text and
// the rounded value are all derived, so the three agree on what counts as no rating. Text that
// reads as a number is accepted too.
std::optional<int> RatingScale::wholeRating(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Rounding comes before the colour limits are tested: 3.4 becomes 3 and stays red, 3.5 becomes
    // 4 and turns yellow, 6.5 becomes 7 and turns green.
    return static_cast<int>(std::round(number));
}

QColor RatingScale::colorFor(std::optional<int> value)
{
    if (!value)
        return QColor(Qt::white);
    if (*value <= 3)
        return QColor(0xFFF44336); // the palette's red
    if (*value <= 6)
        return QColor(0xFFFBC02D); // yellow, shade 700
    return QColor(0xFF4CAF50);     // the palette's green
}

QVariant RatingScale::rounded(const QVariant &value) const
{
    const auto whole = wholeRating(value);
    return whole ? QVariant(*whole) : QVariant();
}

QString RatingScale::valueText(const QVariant &value) const
{
    const auto whole = wholeRating(value);
    return whole ? QString::number(*whole) : u"?"_qs;
}

} // namespace hortana::presentation
