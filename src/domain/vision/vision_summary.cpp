// The summary's lenient reading of a vision row.
#include "domain/vision/vision_summary.h"

#include "domain/vision/garden_vision.h"

#include <cmath>

namespace hortana::domain {

namespace {

const Json *member(const Json &row, const char *key)
{
    if (!row.is_object())
        return nullptr;
    const auto found = row.find(key);
    return found == row.end() || found->is_null() ? nullptr : &*found;
}

double realOf(const Json &row, const char *key)
{
    const Json *value = member(row, key);
    return value && value->is_number() ? value->get<double>() : 0.0;
}

qint64 wholeOf(const Json &row, const char *key)
{
    const Json *value = member(row, key);
    if (!value || !value->is_number())
        return 0;
    return value->is_number_float() ? qint64(std::trunc(value->get<double>())) : value->get<qint64>();
}

QStringList textsOf(const Json &row, const char *key)
{
    QStringList texts;
    const Json *value = member(row, key);
    if (value && value->is_array())
        for (const Json &entry : *value)
            if (entry.is_string())
                texts.append(QString::fromStdString(entry.get<std::string>()));
    return texts;
}

} // namespace

VisionSummary VisionSummary::fromRow(const Json &row)
{
    VisionSummary summary;
    if (const Json *vision = member(row, "vision"); vision && vision->is_string())
        summary.vision = QString::fromStdString(vision->get<std::string>());
    summary.existingElements = textsOf(row, "existing_elements");
    summary.desiredElements = textsOf(row, "desired_elements");
    for (std::size_t i = 0; i < visionWeights.size(); ++i)
        summary.weights[i] = realOf(row, visionWeights[i].key);
    for (std::size_t i = 0; i < visionScales.size(); ++i)
        summary.scales[i] = wholeOf(row, visionScales[i].key);
    summary.timeNow = wholeOf(row, "time_now");
    summary.timeFuture = wholeOf(row, "time_future");
    return summary;
}

} // namespace hortana::domain
