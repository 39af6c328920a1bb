// How a drawn layer is painted and named: its colour read from the stored colour text,
// the subtitle of a link status, and the settings a new or edited layer starts from.
#pragma once

#include "domain/garden/garden_layer.h"
#include "domain/map_layers/draw_mode_type.h"
#include "domain/map_layers/layer_coupling.h"
#include "domain/map_layers/layer_settings.h"

#include <QColor>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>

namespace hortana::presentation {

class LayerStyle final
{
public:
    using Translate = std::function<QString(const QString &key)>;

    // "#RRGGBB" as an opaque colour. A missing text, or one that is not "#" and six
    // hexadecimal digits, gives the type's default colour: a layer never turns invisible
    // or black because its stored colour cannot be read.
    [[nodiscard]] static std::uint32_t colorFromText(const std::optional<QString> &text,
                                                     std::optional<domain::DrawModeType> type);

    // "existing", "desired" and "remove" give their translated status; anything else nothing.
    [[nodiscard]] static QString subtitleForStatus(const std::optional<QString> &status, const Translate &translate);

    // The type's defaults, or with a coupling its label (the type's title when empty),
    // status subtitle and links; a new plant of the coupling is not part of the settings.
    [[nodiscard]] static domain::LayerSettings createDefaultSettings(std::optional<domain::DrawModeType> type,
                                                                     const std::optional<domain::LayerCoupling> &coupling,
                                                                     const Translate &translate);

    // The stored values of an edited layer, with the type's title, colour and width where
    // the layer has none, and opacity 0.8.
    [[nodiscard]] static domain::LayerSettings fromLayer(const domain::GardenLayer &layer,
                                                         std::optional<domain::DrawModeType> type,
                                                         const Translate &translate);

    // {title, subtitle, color, opacity, width, layerStatus, visionElement,
    //  linkedGardenplantId, linkedGroupId}; absent links are undefined.
    [[nodiscard]] static QVariantMap toVariant(const domain::LayerSettings &settings);
    // The dialog's result over `base`: the presentation values it holds replace those of
    // `base`, whose links are kept.
    [[nodiscard]] static domain::LayerSettings fromVariant(const QVariantMap &map, const domain::LayerSettings &base);

    [[nodiscard]] static Translate appTranslate();
};

} // namespace hortana::presentation
