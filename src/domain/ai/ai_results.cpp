// Reading the AI and voice replies.
#include "domain/ai/ai_results.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hortana::domain {

namespace {

// Any present value as trimmed text; empty when missing or null.
QString anyText(const AiJson &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    return jsonValueText(*it).trimmed();
}

double realOf(const AiJson &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

} // namespace

AiJson readFunctionReply(const QString &label, int status, const AiJson &data)
{
    if (status != 200 && status != 201) {
        trackLog(u"error"_qs, label + u" failed: status="_qs + QString::number(status) + u", data="_qs
                                          + QString::fromStdString(data.dump()));
        throw std::runtime_error((label + u" failed ("_qs + QString::number(status) + u")"_qs).toStdString());
    }
    AiJson object = data;
    if (data.is_string()) {
        object = AiJson::parse(data.get<std::string>(), nullptr, false);
        if (object.is_discarded())
            throw std::runtime_error((label + u": the reply is no JSON"_qs).toStdString());
    }
    if (!object.is_object())
        throw std::runtime_error((label + u": the reply is no object"_qs).toStdString());
    return object;
}

QString replyText(const AiJson &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return QString::fromStdString(it->get<std::string>()).trimmed();
}

std::optional<AiPlantRecommendation> AiPlantRecommendation::fromJson(const AiJson &element)
{
    if (!element.is_object())
        return std::nullopt;
    AiPlantRecommendation r;
    r.latin = anyText(element, "latin");
    if (r.latin.isEmpty())
        return std::nullopt;
    r.common = anyText(element, "common");
    r.reason = anyText(element, "reason");
    const auto climate = element.find("climate");
    if (climate != element.end() && climate->is_array()) {
        for (const AiJson &code : *climate) {
            const QString text = jsonValueText(code).trimmed().toUpper();
            if (text == u"R" || text == u"M" || text == u"W" || text == u"S" || text == u"T")
                r.climate.append(text);
        }
    }
    const QString form = anyText(element, "growthForm").toLower();
    static const QStringList forms{u"tree"_qs, u"bush"_qs, u"vine"_qs, u"plant"_qs, u"waterplant"_qs};
    r.growthForm = forms.contains(form) ? form : QString();
    const auto flag = [&element](const char *key) {
        const auto it = element.find(key);
        return it != element.end() && it->is_boolean() && it->get<bool>();
    };
    r.edible = flag("edible");
    r.poisonous = flag("poisonous");
    return r;
}

AiSearchResult AiSearchResult::fromJson(const AiJson &object)
{
    AiSearchResult result;
    result.interpretation = anyText(object, "interpretation");
    const auto filters = object.find("filters");
    if (filters != object.end() && !filters->is_null()) {
        if (!filters->is_object())
            throw std::runtime_error("\"filters\" is not an object");
        result.filters = *filters;
    }
    const auto list = object.find("recommendations");
    if (list != object.end() && !list->is_null()) {
        if (!list->is_array())
            throw std::runtime_error("\"recommendations\" is not a list");
        for (const AiJson &element : *list)
            if (auto recommendation = AiPlantRecommendation::fromJson(element))
                result.recommendations.append(*recommendation);
    }
    return result;
}

PruningCut PruningCut::fromJson(const AiJson &element)
{
    PruningCut cut;
    if (!element.is_object())
        return cut;
    cut.x = std::clamp(realOf(element, "x"), 0.0, 1.0);
    cut.y = std::clamp(realOf(element, "y"), 0.0, 1.0);
    double angle = std::fmod(realOf(element, "angle"), 180.0);
    if (angle < 0)
        angle += 180.0;
    cut.angle = angle >= 180.0 ? 0.0 : angle;
    cut.title = anyText(element, "title");
    cut.reason = anyText(element, "reason");
    return cut;
}

PruningAdviceResult PruningAdviceResult::fromJson(const AiJson &object)
{
    PruningAdviceResult result;
    result.advice = anyText(object, "advice");
    if (result.advice.isEmpty())
        throw std::runtime_error("pruning-advisor returned empty advice");
    const auto cuts = object.find("cuts");
    if (cuts != object.end() && cuts->is_array())
        for (const AiJson &element : *cuts)
            result.cuts.append(PruningCut::fromJson(element));
    const auto month = object.find("best_cut_month");
    if (month != object.end() && month->is_number()) {
        const double value = std::trunc(month->get<double>());
        if (value >= 1 && value <= 12)
            result.bestCutMonth = static_cast<int>(value);
    }
    (void)replyText(object, "image_url");
    return result;
}

} // namespace hortana::domain
