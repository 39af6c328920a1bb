// The garden vision row: strict reading and the save's fixed key order.
#include "domain/vision/garden_vision.h"

#include <algorithm>

namespace hortana::domain {

namespace {

QStringList readTextList(const Json &row, const char *key)
{
    const Json *value = presentValue(row, key);
    if (!value)
        return {};
    if (!value->is_array())
        throw MapReadError(key, std::string("\"") + key + "\": expected a list of texts, got " + value->type_name());
    QStringList texts;
    for (const Json &entry : *value) {
        if (!entry.is_string())
            throw MapReadError(key, std::string("\"") + key + "\": expected only texts, got " + entry.dump());
        texts.append(toQString(entry));
    }
    return texts;
}

Json textList(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

} // namespace

const char *visionStepKey(const VisionScale &scale, qint64 value)
{
    return scale.stepKeys[static_cast<std::size_t>(std::clamp<qint64>(value, 1, 7) - 1)];
}

GardenVision GardenVision::blank(qint64 gardenId)
{
    GardenVision vision;
    vision.gardenId = gardenId;
    return vision;
}

GardenVision GardenVision::fromRow(const Json &row, qint64 gardenId)
{
    requireObject(row, "garden_vision");
    GardenVision read = blank(gardenId);
    read.userId = readText(row, "user_id");
    read.vision = readText(row, "vision");
    read.inspiration = readText(row, "inspiration");
    read.existingElements = readTextList(row, "existing_elements");
    read.desiredElements = readTextList(row, "desired_elements");
    for (std::size_t i = 0; i < visionWeights.size(); ++i)
        read.weights[i] = readOptInt(row, visionWeights[i].key).value_or(visionWeightDefault);
    for (std::size_t i = 0; i < visionScales.size(); ++i)
        read.scales[i] = readOptInt(row, visionScales[i].key).value_or(visionScaleDefault);
    read.timeNow = readOptInt(row, "time_now").value_or(visionTimeDefault);
    read.timeFuture = readOptInt(row, "time_future").value_or(visionTimeDefault);
    read.updatedAt = readText(row, "updated_at");
    return read;
}

Json GardenVision::toRow() const
{
    Json row = Json::object();
    row["user_id"] = userId.toStdString();
    row["garden_id"] = gardenId;
    row["vision"] = vision.trimmed().toStdString();
    row["inspiration"] = inspiration.trimmed().toStdString();
    row["existing_elements"] = textList(existingElements);
    row["desired_elements"] = textList(desiredElements);
    for (std::size_t i = 0; i < visionWeights.size(); ++i)
        row[visionWeights[i].key] = weights[i];
    for (std::size_t i = 0; i < visionScales.size(); ++i)
        row[visionScales[i].key] = scales[i];
    row["time_now"] = timeNow;
    row["time_future"] = timeFuture;
    row["updated_at"] = updatedAt.toStdString();
    return row;
}

} // namespace hortana::domain
