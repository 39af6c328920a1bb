// One element of a fixed-layout plant card: what it shows, its tooltip and tap key, and
// where it sits as fractions of the card's width W or height H (or in logical pixels).
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <cmath>
#include <limits>

namespace hortana::presentation {

// A length: a fraction of the card's width ('W') or height ('H'), or logical pixels ('P').
// NaN when not given.
struct CardLength
{
    double value = std::numeric_limits<double>::quiet_NaN();
    char unit = 'W';

    [[nodiscard]] bool given() const { return !std::isnan(value); }
    [[nodiscard]] double resolve(double w, double h) const
    {
        return unit == 'W' ? value * w : unit == 'H' ? value * h : value;
    }
    // Two lengths not given are equal.
    friend bool operator==(const CardLength &a, const CardLength &b)
    {
        return a.given() == b.given() && (!a.given() || (a.value == b.value && a.unit == b.unit));
    }
};

[[nodiscard]] inline CardLength ofW(double v) { return {v, 'W'}; }
[[nodiscard]] inline CardLength ofH(double v) { return {v, 'H'}; }
[[nodiscard]] inline CardLength px(double v) { return {v, 'P'}; }

// A text's outline: the four shadows of colour c at opacity a, offsets ±o, blur b.
struct CardOutline
{
    QColor color;
    double offset = 0.0;
    double blur = 0.0;
    double opacity = 0.0;
    // One shadow at the text instead of four around it.
    bool single = false;
    [[nodiscard]] bool given() const { return color.isValid(); }
    friend bool operator==(const CardOutline &, const CardOutline &) = default;
};

struct CardElement
{
    enum class Kind {
        zoneBackground, // the zone band from 80 % down to the top, bg2 over it
        plantImage,     // the plant's photo in a frame `wd` wide, `boxHeight` high
        image,          // an asset picture, as high as its aspect gives
        text,           // plain text, optionally outlined, boxed, rotated
        gradientText,   // text painted with `colors` left to right
        rating,         // IconWithRating
        roots,          // RootIconsGroup over the card
        calendar,       // SinglePlantCalendarWidget in its box
        phBar,          // a bar `pixelHeight` high of `colors` from bottom to top
        zoneDome,       // a half-disc of `colors` from the middle of its flat lower edge to the rim
        biomes,         // the plant's habitats as the search's biome stack, at `stackScale`
    };

    int row = 0;
    Kind kind = Kind::image;
    // Names the element's item ("cardElement_" + name).
    QString name;
    QString asset;
    QString text;
    QString tooltip;
    QString tapKey;
    // Reports its tap through the shared Tappable wrapper.
    bool tappable = false;

    CardLength l, t, r, b, wd;
    // A text's box (width, height); the frame height of the plant image; an image's height
    // when it has no width (its width then follows its aspect).
    CardLength boxWidth, boxHeight;
    // Shift by fractions of the element's own size: centred (-0.5, -0.5), raised (0, -0.5).
    double shiftX = 0.0;
    double shiftY = 0.0;
    double opacity = 1.0;

    // Text: size (or the largest size when it shrinks to fit) and the least size.
    CardLength fontSize;
    CardLength minFontSize;
    bool bold = false;
    // A QFont weight (900 the heaviest); 0 takes it from `bold`.
    int fontWeight = 0;
    bool underline = false;
    // The underline's own colour; invalid: the text's.
    QColor underlineColor;
    QColor color = QColor(Qt::black);
    CardOutline outline;
    // Soft glows under a text, one per blur radius, all in `glowColor`.
    QList<double> glows;
    QColor glowColor = QColor(Qt::black);
    int maxLines = 0;
    // "left", "center".
    QString align = QStringLiteral("center");
    // "", "elide", "clip", "fade": how a text too long for its lines ends.
    QString overflow;
    // The text sits in the middle of its box, not at its top.
    bool centreVertically = false;
    // The font sizes are rounded down to whole pixels.
    bool floorFontSizes = false;
    // Radians about the box's centre.
    double rotation = 0.0;

    // Gradient colours (highest zone or pH first, as the plant gives them).
    QList<QColor> colors;
    // Image: "contain" or "cover"; the plant image fades at its top and bottom 5 %.
    QString fit = QStringLiteral("contain");
    bool fade = false;
    // Rating: the component's size and icon factor.
    CardLength ratingSize;
    int iconFactor = 1;
    // pH bar height in logical pixels (clamped by the face to the card's height).
    double pixelHeight = 0.0;
    // An image over a white glow of itself: the blur's sigma and how far the glow lies lower,
    // in logical pixels. No glow at sigma 0.
    double glowSigma = 0.0;
    double glowDrop = 0.0;
    // The biome stack's own scale.
    double stackScale = 1.0;

    [[nodiscard]] QVariantMap toVariant() const;
};

[[nodiscard]] QString cardElementKindName(CardElement::Kind kind);

} // namespace hortana::presentation
