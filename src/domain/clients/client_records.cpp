// The client book of a garden consultant: clients, their notes and hours, and
// the work log of a garden, as the cloud rows hold them.
#include "domain/clients/client_records.h"

#include "domain/garden/garden.h"
#include "domain/garden/map_values.h"
#include "domain/records/record_readers.h"

namespace hortana::domain {

namespace {

QDate requireDate(const Json &map, std::string_view key)
{
    const QString text = requireText(map, key);
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        throw MapReadError(std::string(key), "not a date: " + text.toStdString());
    return date;
}

double requireReal(const Json &map, std::string_view key)
{
    const std::optional<double> value = map_values::readOptReal(map, key);
    if (!value)
        throw MapReadError(std::string(key), "a number is required");
    return *value;
}

void putIfPresent(Json &row, const char *key, const std::optional<QString> &value)
{
    if (value)
        row[key] = toJson(*value);
}

} // namespace

QString clientBookDateText(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_qs);
}

Client Client::fromMap(const Json &map)
{
    requireObject(map, "client");
    Client client;
    client.id = requireText(map, "id");
    client.userId = requireText(map, "user_id");
    client.clientName = requireText(map, "client_name");
    client.clientInfo = readOptText(map, "client_info");
    if (const Json *gardens = presentValue(map, "client_gardens")) {
        if (!gardens->is_array())
            throw MapReadError("client_gardens", "a list of integers is required");
        for (const Json &id : *gardens) {
            const std::optional<qint64> value = jsonInt64(id);
            if (!value)
                throw MapReadError("client_gardens", "a list of integers is required");
            client.clientGardens.append(*value);
        }
    }
    client.email = readOptText(map, "email");
    client.phone = readOptText(map, "phone");
    client.isActive = readBool(map, "is_active", true);
    client.createdAt = requireDateTime(map, "created_at");
    client.addressStreet = readOptText(map, "address_street");
    client.addressCity = readOptText(map, "address_city");
    client.addressPostalCode = readOptText(map, "address_postal_code");
    client.addressCountry = readOptText(map, "address_country");
    client.linkedUserId = readOptText(map, "linked_user_id");
    return client;
}

Json Client::toInsertMap() const
{
    Json gardens = Json::array();
    for (qint64 id : clientGardens)
        gardens.push_back(id);
    Json row = Json::object();
    row["user_id"] = toJson(userId);
    row["client_name"] = toJson(clientName);
    row["client_gardens"] = gardens;
    row["is_active"] = isActive;
    putIfPresent(row, "client_info", clientInfo);
    putIfPresent(row, "email", email);
    putIfPresent(row, "phone", phone);
    putIfPresent(row, "address_street", addressStreet);
    putIfPresent(row, "address_city", addressCity);
    putIfPresent(row, "address_postal_code", addressPostalCode);
    putIfPresent(row, "address_country", addressCountry);
    putIfPresent(row, "linked_user_id", linkedUserId);
    return row;
}

Client Client::copyWith(const Changes &changes) const
{
    Client copy = *this;
    if (changes.clientName)
        copy.clientName = *changes.clientName;
    if (changes.clientInfo)
        copy.clientInfo = changes.clientInfo;
    if (changes.clientGardens)
        copy.clientGardens = *changes.clientGardens;
    if (changes.email)
        copy.email = changes.email;
    if (changes.phone)
        copy.phone = changes.phone;
    if (changes.isActive)
        copy.isActive = *changes.isActive;
    if (changes.addressStreet)
        copy.addressStreet = changes.addressStreet;
    if (changes.addressCity)
        copy.addressCity = changes.addressCity;
    if (changes.addressPostalCode)
        copy.addressPostalCode = changes.addressPostalCode;
    if (changes.addressCountry)
        copy.addressCountry = changes.addressCountry;
    return copy;
}

QStringList Client::getGardenNames(const QList<Garden> &gardens) const
{
    QStringList names;
    for (qint64 id : clientGardens) {
        QString name = u"-"_qs;
        for (const Garden &garden : gardens) {
            if (garden.id() == id) {
                name = garden.name();
                break;
            }
        }
        names.append(name);
    }
    return names;
}

ClientNote ClientNote::fromMap(const Json &map)
{
    requireObject(map, "client note");
    ClientNote note;
    note.id = requireText(map, "id");
    (void)requireText(map, "client_id");
    (void)requireText(map, "user_id");
    note.title = readOptText(map, "title");
    note.content = readOptText(map, "content");
    note.createdAt = requireDateTime(map, "created_at");
    note.updatedAt = requireDateTime(map, "updated_at");
    return note;
}

ClientTimeEntry ClientTimeEntry::fromMap(const Json &map)
{
    requireObject(map, "client time entry");
    ClientTimeEntry entry;
    entry.id = requireText(map, "id");
    (void)requireText(map, "client_id");
    (void)requireText(map, "user_id");
    entry.date = requireDate(map, "date");
    entry.hours = requireReal(map, "hours");
    entry.hourlyRate = map_values::readOptReal(map, "hourly_rate");
    entry.description = readOptText(map, "description");
    entry.createdAt = requireDateTime(map, "created_at");
    return entry;
}

GardenLogEntry GardenLogEntry::fromMap(const Json &map)
{
    requireObject(map, "garden log entry");
    GardenLogEntry entry;
    entry.id = requireText(map, "id");
    if (!readOptNumber(map, "garden_id"))
        throw MapReadError("garden_id", "a number is required");
    (void)requireText(map, "user_id");
    entry.date = requireDate(map, "date");
    entry.title = requireText(map, "title");
    entry.description = readOptText(map, "description");
    entry.createdAt = requireDateTime(map, "created_at");
    return entry;
}

} // namespace hortana::domain
