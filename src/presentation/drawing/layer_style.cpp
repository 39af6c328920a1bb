// Colours, subtitles and starting settings of drawn layers.
#include "presentation/drawing/layer_style.h"

#include "app/navigation/snack_bar_helper.h"

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

using domain::LayerSettings;
using domain::LayerSettingsDefaults;

std::uint32_t LayerStyle::colorFromText(const std::optional<QString> &text, std::optional<domain::DrawModeType> type)
{
    // The length and the digits are checked before the conversion because toUInt returns 0 for a
    // text it cannot read, which would come out as black.
    if (text && text->size() == 7 && text->startsWith(u'#')) {
        const QStringView digits = QStringView(*text).mid(1);
        const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        });
        // "#1A2B3C" is read as 0x1A2B3C, and the OR sets the alpha byte, giving 0xFF1A2B3C. The
        // opacity is not part of this value; it is a setting of its own.
        if (hex)
            return 0xFF000000u | digits.toUInt(nullptr, 16);
    }
    return LayerSettingsDefaults::color(type);
}

QString LayerStyle::subtitleForStatus(const std::optional<QString> &status, const Translate &translate)
{
    if (!status)
        return {};
    if (*status == u"existing")
        return translate(u"tEXISTING_ELEMENT"_qs);
    if (*status == u"desired")
        return translate(u"tDESIRED_ELEMENT"_qs);
    if (*status == u"remove")
        return translate(u"tREMOVE_ELEMENT"_qs);
    return {};
}

namespace {

QString defaultTitle(std::optional<domain::DrawModeType> type, const LayerStyle::Translate &translate)
{
    // The defaults call their translator with a key and a map, while Translate takes the key
    // alone, so this adapter drops the map. It refers to the caller's translate and must not be
    // used after this call.
    return LayerSettingsDefaults::title(type, [&translate](const QString &key, const QVariantMap &) { return translate(key); });
}

} // namespace

LayerSettings LayerStyle::createDefaultSettings(std::optional<domain::DrawModeType> type,
                                                const std::optional<domain::LayerCoupling> &coupling,
                                                const Translate &translate)
{
    LayerSettings settings;
    // The type's defaults are filled in first, so a drawing without a link is complete at the
    // early return and the link below only has to replace what it knows better.
    settings.title = defaultTitle(type, translate);
    settings.color = LayerSettingsDefaults::color(type);
    settings.opacity = 0.8;
    settings.width = LayerSettingsDefaults::width(type);
    if (!coupling)
        return settings;
    const domain::LayerCoupling::Fields &link = coupling->fields();
    if (link.label && !link.label->isEmpty())
        settings.title = *link.label;
    settings.subtitle = subtitleForStatus(link.layerStatus, translate);
    // The status is kept as stored beside its translated subtitle, so the link itself does not
    // depend on the language.
    settings.layerStatus = link.layerStatus;
    settings.visionElement = link.visionElement;
    settings.linkedGardenplantId = link.linkedGardenplantId;
    settings.linkedGroupId = link.linkedGroupId;
    return settings;
}

LayerSettings LayerStyle::fromLayer(const domain::GardenLayer &layer, std::optional<domain::DrawModeType> type,
                                    const Translate &translate)
{
    const domain::GardenLayer::Fields &f = layer.fields();
    LayerSettings settings;
    // Only a missing title falls back to the type's. An empty stored title stays empty here,
    // unlike the empty label of a coupling in createDefaultSettings.
    settings.title = f.title ? *f.title : defaultTitle(type, translate);
    // The subtitle is taken as stored and is not worked out again from the layer status, so a text
    // changed in the settings dialog is kept.
    settings.subtitle = f.subtitle.value_or(QString());
    settings.color = colorFromText(f.color, type);
    settings.opacity = f.opacity.value_or(0.8);
    settings.width = f.width.value_or(LayerSettingsDefaults::width(type));
    settings.layerStatus = f.layerStatus;
    settings.visionElement = f.visionElement;
    settings.linkedGardenplantId = f.linkedGardenplantId;
    settings.linkedGroupId = f.linkedGroupId;
    return settings;
}

QVariantMap LayerStyle::toVariant(const LayerSettings &settings)
{
    QVariantMap map{{u"title"_qs, settings.title},
                    {u"subtitle"_qs, settings.subtitle},
                    {u"color"_qs, QColor::fromRgba(settings.color)},
                    {u"opacity"_qs, settings.opacity},
                    {u"width"_qs, settings.width}};
    if (settings.layerStatus)
        map.insert(u"layerStatus"_qs, *settings.layerStatus);
    if (settings.visionElement)
        map.insert(u"visionElement"_qs, *settings.visionElement);
    // Numbers in QML are doubles, so the ids are handed over as such. Whole numbers stay exact up
    // to 2 to the power of 53.
    if (settings.linkedGardenplantId)
        map.insert(u"linkedGardenplantId"_qs, double(*settings.linkedGardenplantId));
    if (settings.linkedGroupId)
        map.insert(u"linkedGroupId"_qs, double(*settings.linkedGroupId));
    return map;
}

LayerSettings LayerStyle::fromVariant(const QVariantMap &map, const LayerSettings &base)
{
    LayerSettings settings = base;
    // What counts is whether the key is there, not whether its text is filled: an empty title
    // clears the old one, and a missing key keeps it. A dialog can therefore send just the values
    // it changed.
    if (const auto it = map.constFind(u"title"_qs); it != map.constEnd())
        settings.title = it->toString();
    if (const auto it = map.constFind(u"subtitle"_qs); it != map.constEnd())
        settings.subtitle = it->toString();
    if (const auto it = map.constFind(u"color"_qs); it != map.constEnd()) {
        const QColor color = it->value<QColor>();
        // An invalid QColor has the RGB values of black, so taking it over would paint the layer
        // black instead of keeping its colour.
        if (color.isValid())
            settings.color = color.rgba();
    }
    if (const auto it = map.constFind(u"opacity"_qs); it != map.constEnd()) {
        bool ok = false;
        const double opacity = it->toDouble(&ok);
        // Out of range values are pulled in, so 1.7 becomes 1 and -0.2 becomes 0. The check for
        // finite numbers has to come first, because clamp hands a NaN back unchanged.
        if (ok && std::isfinite(opacity))
            settings.opacity = std::clamp(opacity, 0.0, 1.0);
    }
    if (const auto it = map.constFind(u"width"_qs); it != map.constEnd()) {
        bool ok = false;
        const double width = it->toDouble(&ok);
        // A width of zero or less is ignored rather than raised to some minimum, so the previous
        // width stays. There is no upper limit here.
        if (ok && std::isfinite(width) && width > 0)
            settings.width = width;
    }
    return settings;
}

LayerStyle::Translate LayerStyle::appTranslate()
{
    return [](const QString &key) { return app::translated(key); };
}

} // namespace hortana::presentation
