// Linked-entities records of direct messages.
#include "presentation/messages/linked_entities.h"

#include "app/platform/url_opener.h"
#include "domain/core/logger.h"
#include "services/market/market_vocabulary.h"

#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

// Turns the text record attached to a message into a flat map its bubble can draw, and opens web
// addresses on request. preview parses the text, then the record's type picks one of three
// branches, which read their fields through textOf and gardenIdOf, so a field of the wrong JSON
// type is handled like an absent one. Whatever cannot be shown ends in the same map with an empty
// kind. preview only trims a url, so the scheme check sits in openExternal. Nothing is kept
// between calls, so their order does not matter.
const QString helpPicture = QStringLiteral("assets/photos/help.jpg");

std::optional<QString> textOf(const Json &record, const char *key)
{
    const auto found = record.find(key);
    // The type test has to come before get, which throws when the value is a number or null.
    if (found == record.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

// An integer, or a text of digits only ("42"); anything else counts as missing.
std::optional<qint64> gardenIdOf(const Json &record)
{
    const auto found = record.find("id");
    if (found == record.end())
        return std::nullopt;
    // 42 is taken, but 42.0 is a float to the parser and ends as missing.
    if (found->is_number_integer())
        return found->get<qint64>();
    if (!found->is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(found->get<std::string>());
    // Eighteen digits stay below 10^18, well under the qint64 limit of about 9.22 * 10^18, so
    // toLongLong cannot overflow. isDigit alone would also accept digits of other scripts, hence
    // the bound of 128.
    if (text.isEmpty() || text.size() > 18 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    return text.toLongLong();
}

// The category's picture, or the help picture for no category or one without a picture.
QString categoryPicture(const std::optional<QString> &category)
{
    const QString path = services::marketCategoryPhoto(category.value_or(QString()));
    // The ":/" prefix looks the picture up among the compiled-in Qt resources; the path handed
    // back stays without it, like the garden's fallback.
    return QFile::exists(u":/"_qs + path) ? path : helpPicture;
}

} // namespace

QVariantMap LinkedEntities::preview(const QString &json, const QString &userId)
{
    const QVariantMap none{{u"kind"_qs, QString()}};
    if (json.trimmed().isEmpty())
        return none;
    // With false as last argument broken text gives a discarded value instead of an exception. The
    // object test is needed too: "[1]" parses well but has no keys.
    const Json record = Json::parse(json.toStdString(), nullptr, false);
    if (record.is_discarded() || !record.is_object())
        return none;
    const std::optional<QString> type = textOf(record, "type");
    // A missing type needs no test of its own: an empty optional equals none of the literals and
    // falls through to the last return.
    if (type == u"market_entry"_qs) {
        const std::optional<QString> id = textOf(record, "id");
        // Only a text id counts here, so {"id": 42} reads as missing, while the garden branch
        // takes both forms.
        if (!id || id->isEmpty()) {
            domain::logger.error(u"Market entry id is null"_qs);
            return none;
        }
        return {{u"kind"_qs, u"market"_qs},
                {u"title"_qs, textOf(record, "name").value_or(QString())},
                {u"picture"_qs, textOf(record, "image_url").value_or(QString())},
                {u"fallback"_qs, categoryPicture(textOf(record, "category"))},
                {u"entryId"_qs, *id}};
    }
    if (type == u"garden"_qs) {
        const std::optional<qint64> id = gardenIdOf(record);
        if (!id) {
            domain::logger.error(u"Garden id is null for preview"_qs);
            return none;
        }
        const std::optional<QString> owner = textOf(record, "owner_id");
        return {{u"kind"_qs, u"garden"_qs},
                {u"title"_qs, textOf(record, "name").value_or(QString())},
                {u"subtitle"_qs, textOf(record, "owner_nickname").value_or(QString())},
                {u"picture"_qs, textOf(record, "cover_image_url").value_or(QString())},
                {u"fallback"_qs, u"assets/photos/garden.jpg"_qs},
                {u"gardenId"_qs, *id},
                // Without an owner (as the community sheet writes it) the garden opens as one's own.
                {u"isOwningGarden"_qs, !owner || *owner == userId}};
    }
    if (type == u"external_url"_qs) {
        const std::optional<QString> url = textOf(record, "url");
        if (!url || url->trimmed().isEmpty())
            return none;
        const std::optional<QString> label = textOf(record, "label");
        return {{u"kind"_qs, u"url"_qs},
                {u"url"_qs, url->trimmed()},
                {u"label"_qs, label && !label->isEmpty() ? *label : url->trimmed()}};
    }
    return none;
}

bool LinkedEntities::openExternal(const QString &address)
{
    // fromUserInput completes its input: a bare host name gains http and passes below, an absolute
    // local path becomes a file URL and is refused. The checks must therefore look at the result,
    // not at the raw text.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    const QString scheme = url.scheme().toLower();
    // A message's record comes from another user: only the web, never a file or a program.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    // A value here is the failure's text; the empty optional means success.
    if (const std::optional<QString> failed = app::openUrlSafe(url.toString(), false)) {
        domain::logger.error(u"Failed to launch %1"_qs.arg(url.toString()), *failed);
        return false;
    }
    return true;
}

} // namespace hortana::presentation
