// Card elements in the map form the face reads.
#include "presentation/plant_designs/card_element.h"

namespace hortana::presentation {

namespace {

// Converts a card element into nested maps and lists of plain values. toVariant writes every key
// on each call, sending lengths through lengthOf and the kind through cardElementKindName. A
// length that was not given becomes an invalid QVariant, undefined in QML, so the reader can tell
// an unset edge from one at 0; a given one carries its number under "v" and its one-character unit
// under "u".
QVariant lengthOf(const CardLength &length)
{
    if (!length.given())
        return {};
    return QVariantMap{{u"v"_qs, length.value}, {u"u"_qs, QString(QChar::fromLatin1(length.unit))}};
}

} // namespace

QString cardElementKindName(CardElement::Kind kind)
{
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // without a case. A value that matches none falls through to the empty string below.
    switch (kind) {
    case CardElement::Kind::zoneBackground: return u"zoneBackground"_qs;
    case CardElement::Kind::plantImage: return u"plantImage"_qs;
    case CardElement::Kind::image: return u"image"_qs;
    case CardElement::Kind::text: return u"text"_qs;
    case CardElement::Kind::gradientText: return u"gradientText"_qs;
    case CardElement::Kind::rating: return u"rating"_qs;
    case CardElement::Kind::roots: return u"roots"_qs;
    case CardElement::Kind::calendar: return u"calendar"_qs;
    case CardElement::Kind::phBar: return u"phBar"_qs;
    case CardElement::Kind::zoneDome: return u"zoneDome"_qs;
    case CardElement::Kind::biomes: return u"biomes"_qs;
    }
    return {};
}

QVariantMap CardElement::toVariant() const
{
    // Colours and glow radii are copied item by item into variant lists, which QML reads as
    // arrays; their order is kept.
    QVariantList colours;
    for (const QColor &c : colors)
        colours.append(c);
    QVariantList glowRadii;
    for (const double blur : glows)
        glowRadii.append(blur);
    // Two values are filled in here so the face needs no rule of its own: an unset underline
    // colour takes the text colour, and a missing outline reports transparent. The outline's
    // offset, blur and opacity are passed on even then, so "outlined" is the key that tells
    // whether they count.
    return {
        {u"row"_qs, row},
        {u"kind"_qs, cardElementKindName(kind)},
        {u"name"_qs, name},
        {u"asset"_qs, asset},
        {u"text"_qs, text},
        {u"tooltip"_qs, tooltip},
        {u"tapKey"_qs, tapKey},
        {u"tappable"_qs, tappable},
        {u"l"_qs, lengthOf(l)},
        {u"t"_qs, lengthOf(t)},
        {u"r"_qs, lengthOf(r)},
        {u"b"_qs, lengthOf(b)},
        {u"wd"_qs, lengthOf(wd)},
        {u"boxWidth"_qs, lengthOf(boxWidth)},
        {u"boxHeight"_qs, lengthOf(boxHeight)},
        {u"shiftX"_qs, shiftX},
        {u"shiftY"_qs, shiftY},
        {u"opacity"_qs, opacity},
        {u"fontSize"_qs, lengthOf(fontSize)},
        {u"minFontSize"_qs, lengthOf(minFontSize)},
        {u"bold"_qs, bold},
        {u"fontWeight"_qs, fontWeight},
        {u"underline"_qs, underline},
        {u"underlineColor"_qs, underlineColor.isValid() ? underlineColor : color},
        {u"color"_qs, color},
        {u"outlined"_qs, outline.given()},
        {u"outlineColor"_qs, outline.given() ? outline.color : QColor(Qt::transparent)},
        {u"outlineOffset"_qs, outline.offset},
        {u"outlineBlur"_qs, outline.blur},
        {u"outlineOpacity"_qs, outline.opacity},
        {u"singleShadow"_qs, outline.single},
        {u"glows"_qs, glowRadii},
        {u"glowColor"_qs, glowColor},
        {u"maxLines"_qs, maxLines},
        {u"align"_qs, align},
        {u"overflow"_qs, overflow},
        {u"rotation"_qs, rotation},
        {u"centreVertically"_qs, centreVertically},
        {u"floorFontSizes"_qs, floorFontSizes},
        {u"colors"_qs, colours},
        {u"fit"_qs, fit},
        {u"fade"_qs, fade},
        {u"ratingSize"_qs, lengthOf(ratingSize)},
        {u"iconFactor"_qs, iconFactor},
        {u"pixelHeight"_qs, pixelHeight},
        {u"glowSigma"_qs, glowSigma},
        {u"glowDrop"_qs, glowDrop},
        {u"stackScale"_qs, stackScale},
    };
}

} // namespace hortana::presentation
