// The drawing types for QML.
#include "presentation/map_layers/layer_types.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/map_layers/draw_mode_type.h"

#include <QColor>

namespace hortana::presentation {

namespace {

// Gives QML one map of name, family and default style per drawing type. Both all() and of() build
// their maps here, so the keys are the same whether the type came from the full list or from a
// name. An empty type is a valid argument: it gets an empty name, index -1 and an empty family,
// and the style defaults are asked for it as well.
QVariantMap row(std::optional<domain::DrawModeType> type)
{
    using domain::LayerSettingsDefaults;
    const QString family = domain::isPointType(type)     ? u"point"_qs
                           : domain::isLineType(type)    ? u"line"_qs
                           : domain::isPolygonType(type) ? u"area"_qs
                                                         : QString();
    return {{u"name"_qs, type ? domain::drawModeTypeName(*type) : QString()},
            {u"index"_qs, type ? int(*type) : -1},
            {u"family"_qs, family},
            {u"titleKey"_qs, LayerSettingsDefaults::titleKey(type)},
            {u"title"_qs, LayerSettingsDefaults::title(type, [](const QString &key, const QVariantMap &) {
                 // title() gets its text through this callback; the arguments it offers are not
                 // used.
                 return app::translated(key);
             })},
            {u"color"_qs, QColor::fromRgba(LayerSettingsDefaults::color(type))},
            {u"icon"_qs, LayerSettingsDefaults::icon(type)},
            {u"width"_qs, LayerSettingsDefaults::width(type)},
            {u"opacity"_qs, LayerSettingsDefaults::opacity(type)}};
}

} // namespace

QVariantList LayerTypes::all()
{
    QVariantList rows;
    for (const domain::DrawModeType type : domain::allDrawModeTypes())
        rows.append(row(type));
    return rows;
}

QVariantMap LayerTypes::of(const QString &name)
{
    return row(domain::drawModeTypeFromName(name));
}

} // namespace hortana::presentation
