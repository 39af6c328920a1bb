// Preset shape choices between C++ and QML, and the preset form's size parsing.
#include "presentation/drawing/preset_shape_values.h"

#include <cmath>

namespace hortana::presentation {

namespace {

// Carries preset shape choices between C++ structs and QML maps, and builds a choice from the
// form's typed texts. One table pairs each size's map key with its struct member, and both
// directions loop over it, so a size added there is converted both ways. The choice functions add
// the edge count to what the size functions do. Map values that are unusable become absent sizes,
// whereas unusable form texts become the default size.
struct Field
{
    const char16_t *name;
    std::optional<double> domain::PresetShapeParams::*member;
};

constexpr Field fields[] = {
    {u"height", &domain::PresetShapeParams::height},   {u"base", &domain::PresetShapeParams::base},
    {u"sideA", &domain::PresetShapeParams::sideA},     {u"sideB", &domain::PresetShapeParams::sideB},
    {u"sideLength", &domain::PresetShapeParams::sideLength},
};

std::optional<double> finiteOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // An absent key arrives as an invalid value and ends here as no size, like text that is no
    // number or an infinite one.
    if (!value.isValid() || !ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

QVariantMap presetParamsToMap(const domain::PresetShapeParams &params)
{
    QVariantMap map;
    for (const Field &field : fields) {
        if (const std::optional<double> &value = params.*field.member)
            map.insert(QString::fromUtf16(field.name), *value);
    }
    return map;
}

domain::PresetShapeParams presetParamsFromMap(const QVariantMap &map)
{
    domain::PresetShapeParams params;
    for (const Field &field : fields)
        params.*field.member = finiteOf(map.value(QString::fromUtf16(field.name)));
    return params;
}

QVariantMap presetChoiceToMap(const domain::PresetShapeChoice &choice)
{
    QVariantMap map = presetParamsToMap(choice.params);
    map.insert(u"edges"_qs, choice.edges);
    return map;
}

domain::PresetShapeChoice presetChoiceFromMap(const QVariantMap &map)
{
    bool ok = false;
    const int edges = map.value(u"edges"_qs).toInt(&ok);
    return {ok ? edges : 4, presetParamsFromMap(map)};
}

double presetSizeFromText(const QString &text)
{
    bool ok = false;
    // The C locale: a decimal point only, so "2,5" does not parse.
    const double value = text.trimmed().toDouble(&ok);
    // The parser accepts "nan" and "inf" as numbers, so ok alone would let them through; " 2.5 "
    // gives 2.5.
    return ok && std::isfinite(value) ? value : domain::PresetShapeHelper::defaultSize;
}

domain::PresetShapeChoice presetChoiceFromForm(const QString &kind, int edges, const QVariantMap &texts)
{
    // A field missing from the map reads as an empty text and so takes the default size.
    const auto size = [&texts](const QString &name) { return presetSizeFromText(texts.value(name).toString()); };
    domain::PresetShapeChoice choice;
    if (kind == u"tri") {
        choice.edges = 3;
        choice.params.base = size(u"base"_qs);
        choice.params.height = size(u"height"_qs);
    } else if (kind == u"poly") {
        choice.edges = edges;
        choice.params.sideLength = size(u"sideLength"_qs);
    } else {
        choice.edges = 4;
        choice.params.sideA = size(u"sideA"_qs);
        choice.params.sideB = size(u"sideB"_qs);
    }
    return choice;
}

} // namespace hortana::presentation
