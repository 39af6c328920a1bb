// A market board entry (an offer, a request or an event) and the same with
// its author's public name and avatar.
#include "domain/community/market_entry.h"

#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/garden/map_values.h"
#include "domain/records/record_readers.h"

namespace hortana::domain {

Json MarketEntry::toJson() const
{
    using domain::toJson;
    Json row = Json::object();
    if (!id.isEmpty())
        row["id"] = toJson(id);
    row["user_id"] = toJson(userId);
    row["created_at"] = toJson(DbTime::iso(createdAt));
    row["is_offer"] = isOffer;
    row["title"] = toJson(title);
    row["description"] = toJson(description);
    row["postal_code"] = toJson(postalCode);
    row["country_code"] = toJson(countryCode);
    row["latitude"] = latitude;
    row["longitude"] = longitude;
    row["category"] = toJson(category);
    row["available_until"] = toJson(DbTime::isoOrNull(availableUntil));
    row["image_urls"] = toJson(imageUrls);
    return row;
}

MarketEntryWithUser MarketEntryWithUser::fromJson(const Json &map)
{
    requireObject(map, "market entry");
    MarketEntryWithUser entry;
    entry.id = requireText(map, "id");
    entry.userId = requireText(map, "user_id");
    entry.createdAt = requireDateTime(map, "created_at");
    const Json *isOffer = presentValue(map, "is_offer");
    if (!isOffer || !isOffer->is_boolean())
        throw MapReadError("is_offer", "a boolean is required");
    entry.isOffer = isOffer->get<bool>();
    entry.title = requireText(map, "title");
    entry.description = requireText(map, "description");
    entry.postalCode = requireText(map, "postal_code");
    entry.countryCode = requireText(map, "country_code");
    entry.latitude = map_values::readOptReal(map, "latitude").value_or(0.0);
    entry.longitude = map_values::readOptReal(map, "longitude").value_or(0.0);
    entry.category = requireText(map, "category");
    if (const std::optional<QString> until = readOptText(map, "available_until"))
        entry.availableUntil = parseIsoDateTime(*until);
    if (const Json *urls = presentValue(map, "image_urls"); urls && urls->is_array()) {
        for (const Json &url : *urls)
            if (url.is_string())
                entry.imageUrls.append(toQString(url));
    }
    const Json *users = presentValue(map, "users");
    const Json author = users && users->is_object() ? *users : Json::object();
    entry.userNickname = readOptText(author, "nickname")
                             .value_or(readOptText(map, "user_nickname").value_or(u"Unbekannt"_qs));
    entry.userAvatarUrl = readOptText(author, "avatar_url");
    return entry;
}

} // namespace hortana::domain
