// The note link colours: the shade 300 of green, brown, teal and grey.
#include "presentation/notes/note_colors.h"

namespace hortana::presentation {

namespace {

// Gives the legend and the chips their colours from one set of constants, so both stay in step
// when a shade changes.
constexpr QRgb gardenColor = 0xFF81C784;
constexpr QRgb gardenPlantColor = 0xFFA1887F;
constexpr QRgb plantColor = 0xFF4DB6AC;
constexpr QRgb generalColor = 0xFFE0E0E0;

} // namespace

QVariantList NoteColors::legend()
{
    // fromRgba keeps the alpha byte of the constant, here FF for opaque.
    const auto entry = [](const char *key, QRgb color) {
        return QVariantMap{{u"key"_qs, QString::fromLatin1(key)}, {u"color"_qs, QColor::fromRgba(color)}};
    };
    return {entry("garden", gardenColor), entry("garden_plants", gardenPlantColor), entry("plants", plantColor),
            entry("general", generalColor)};
}

// These type names differ from the legend's keys: "gardenPlant" here, "garden_plants" there. An
// unknown type falls through to the grey.
QColor NoteColors::chipColor(const QString &type)
{
    if (type == u"garden")
        return QColor::fromRgba(gardenColor);
    if (type == u"gardenPlant")
        return QColor::fromRgba(gardenPlantColor);
    if (type == u"plant")
        return QColor::fromRgba(plantColor);
    return QColor::fromRgba(generalColor);
}

} // namespace hortana::presentation
