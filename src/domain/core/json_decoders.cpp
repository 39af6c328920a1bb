// Tolerant readers for list and object columns.
#include "domain/core/json_decoders.h"

#include "domain/core/logger.h"

namespace hortana::domain {

nlohmann::ordered_json parseJsonLenient(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
}

std::optional<QStringList> stringArrayElements(const nlohmann::ordered_json &json)
{
    if (!json.is_array())
        return std::nullopt;
    QStringList out;
    out.reserve(static_cast<qsizetype>(json.size()));
    for (const auto &element : json) {
        if (!element.is_string())
            return std::nullopt;
        out.append(QString::fromStdString(element.get<std::string>()));
    }
    return out;
}

QStringList safeDecodeStringList(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.startsWith(u'['))
        return stringArrayElements(parseJsonLenient(trimmed)).value_or(QStringList{});
    QStringList out;
    for (const QString &part : trimmed.split(u',')) {
        const QString item = part.trimmed();
        if (!item.isEmpty())
            out.append(item);
    }
    return out;
}

std::optional<nlohmann::ordered_json> safeJsonDecode(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    nlohmann::ordered_json json = parseJsonLenient(*text);
    if (!json.is_object()) {
        logger.debug(u"Invalid JSON skipped: "_qs + *text);
        return std::nullopt;
    }
    return json;
}

QStringList parseListField(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return {};
    if (auto elements = stringArrayElements(parseJsonLenient(*text)))
        return *elements;
    return {*text};
}

} // namespace hortana::domain
