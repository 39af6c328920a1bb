// Coercion of the resolver's plant values.
#include "infrastructure/mappers/plant_ai/plant_ai_mapper.h"

#include "domain/core/logger.h"
#include "domain/core/number_text.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace hortana::infrastructure {

using domain::Json;
using domain::Number;

namespace {

const Json &valueAt(const Json &plant, const char *key)
{
    static const Json absent;
    if (!plant.is_object())
        return absent;
    const auto it = plant.find(key);
    return it == plant.end() ? absent : *it;
}

} // namespace

QString PlantAIMapper::text(const Json &value)
{
    return value.is_null() ? QString() : domain::jsonValueText(value);
}

bool PlantAIMapper::truth(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() == 1.0;
    if (value.is_string()) {
        const std::string &word = value.get_ref<const std::string &>();
        return word == "true" || word == "1";
    }
    return false;
}

std::optional<qint64> PlantAIMapper::parseWhole(const QString &raw)
{
    static const QRegularExpression hex(u"^([+-]?)0[xX]([0-9a-fA-F]+)$"_qs);
    const QString text = raw.trimmed();
    if (const auto match = hex.match(text); match.hasMatch()) {
        bool ok = false;
        const qint64 magnitude = match.captured(2).toLongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        return match.captured(1) == u"-" ? -magnitude : magnitude;
    }
    return domain::parseInt64(text);
}

std::optional<double> PlantAIMapper::parseReal(const QString &raw)
{
    // Decimal point only; "NaN" and "Infinity" are numbers too.
    static const QRegularExpression decimal(
        u"^[+-]?((\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?|NaN|Infinity)$"_qs);
    const QString text = raw.trimmed();
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    if (text.endsWith(u"NaN"_qs))
        return std::nan("");
    if (text.endsWith(u"Infinity"_qs))
        return text.startsWith(u'-') ? -INFINITY : INFINITY;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

qint64 PlantAIMapper::wholeByParsing(const Json &value)
{
    return parseWhole(text(value)).value_or(0);
}

double PlantAIMapper::real(const Json &value)
{
    return parseReal(text(value)).value_or(0.0);
}

Number PlantAIMapper::number(const Json &value)
{
    const QString form = text(value);
    if (const auto whole = parseWhole(form))
        return Number(*whole);
    if (const auto fraction = parseReal(form))
        return Number(*fraction);
    return Number(0);
}

qint64 PlantAIMapper::wholeByCutting(const Json &value)
{
    const Number parsed = number(value);
    if (parsed.isInteger())
        return *parsed.toInt64();
    const auto cut = domain::truncateToInt64(parsed.toDouble());
    if (!cut)
        throw std::domain_error("Unsupported operation: " + domain::numberText(parsed.toDouble()).toStdString() +
                                " cannot be cut to a whole number");
    return *cut;
}

domain::Plant PlantAIMapper::mapToPlant(const Json &plant)
{
    try {
        const auto at = [&plant](const char *key) -> const Json & { return valueAt(plant, key); };
        domain::PlantArgs args;
        args.family = text(at("family"));
        args.category = text(at("category"));
        args.growtype = text(at("growtype"));
        args.frostresistance_min = wholeByParsing(at("frostresistance_min"));
        args.frostresistance_max = wholeByParsing(at("frostresistance_max"));
        args.moisttolerance_min = wholeByParsing(at("moisttolerance_min"));
        args.moisttolerance_max = wholeByParsing(at("moisttolerance_max"));
        args.height = real(at("height"));
        args.width = real(at("width"));
        args.sunlover = wholeByCutting(at("sunlover"));
        args.shadowtolerance = wholeByCutting(at("shadowtolerance"));
        args.region = text(at("region"));
        args.soiltype = text(at("soiltype"));
        args.soilfertility = wholeByCutting(at("soilfertility"));
        args.phvalue_min = number(at("phvalue_min"));
        args.phvalue_max = number(at("phvalue_max"));
        args.roottype = text(at("roottype"));
        args.growrate = wholeByCutting(at("growrate"));
        args.nitrogenbinder = text(at("nitrogenbinder"));
        args.selffertilization = text(at("selffertilization"));
        args.pollination = text(at("pollination"));
        args.nectar = wholeByCutting(at("nectar"));
        args.pollen = wholeByCutting(at("pollen"));
        args.blossom_color = text(at("blossom_color"));
        args.edible_raw = truth(at("edible_raw")) ? u"true"_qs : u"false"_qs;
        args.poison_parts = number(at("poison_parts")).toText();
        args.lopping = truth(at("lopping"));
        args.age_max = wholeByCutting(at("age_max"));
        args.fruits_after_years = wholeByCutting(at("fruits_after_years"));
        args.scented = truth(at("scented"));
        args.leafs = truth(at("leafs"));
        args.evergreen = truth(at("evergreen"));
        args.hedge = truth(at("hedge"));
        args.spikes = truth(at("spikes"));
        args.groundcoverer = truth(at("groundcoverer"));
        args.forest = truth(at("forest"));
        args.steppe = truth(at("steppe"));
        args.montan = truth(at("montan"));
        args.openland = truth(at("openland"));
        args.wetland = truth(at("wetland"));
        args.edge = truth(at("edge"));
        args.urban = truth(at("urban"));
        args.culture = truth(at("culture"));
        args.coast = truth(at("coast"));
        args.read_permission = u"USER"_qs;
        return domain::Plant(0, text(at("name_common")), text(at("name_latin")), args);
    } catch (const std::exception &error) {
        domain::logger.error(u"Plant mapping failed"_qs, QString::fromUtf8(error.what()));
    }
    domain::PlantArgs fallback;
    fallback.read_permission = u"USER"_qs;
    return domain::Plant(0, u"Unknown"_qs, u"unknown"_qs, fallback);
}

} // namespace hortana::infrastructure
