// Public gardens through the cloud view "public_gardens"; the community map
// adds the signed-in user's own gardens, never other users' private ones.
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/cloud/rest_syntax.h"

#include <QSet>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace hortana::infrastructure {

using domain::PublicGardenWithUser;
using Json = CloudService::Json;

namespace {

const QString View = QStringLiteral("public_gardens");

// An answer that is not an array is logged and treated as no rows, and elements that are not
// objects are dropped silently. The functions after this one can therefore read every row by key.
QList<Json> rowList(const Json &answer)
{
    QList<Json> rows;
    if (!answer.is_array()) {
        domain::logger.error(u"Unexpected Supabase response type"_qs, QString::fromUtf8(answer.type_name()));
        return rows;
    }
    for (const Json &row : answer)
        if (row.is_object())
            rows.append(row);
    return rows;
}

// Nothing is caught here: an exception from converting one row ends the whole list and reaches the
// caller's handler.
QList<PublicGardenWithUser> records(const QList<Json> &rows)
{
    QList<PublicGardenWithUser> gardens;
    for (const Json &row : rows)
        gardens.append(PublicGardenWithUser::fromJson(row));
    return gardens;
}

// A number written as text is refused too. The exception passes through positionOf and mergeMap,
// so it ends the whole map and not just one marker.
double number(const Json &value)
{
    if (!value.is_number())
        throw std::runtime_error("a coordinate is not a number");
    return value.get<double>();
}

// Ids are compared as text between the view and the table. Rows without an id share the key "null"
// and so count as one garden.
QString keyOf(const Json &row)
{
    const Json *id = domain::presentValue(row, "id");
    return id ? domain::jsonValueText(*id) : u"null"_qs;
}

} // namespace

QString PublicGardenRepositoryImpl::searchExpression(const QString &text)
{
    // Quoted values: commas, full stops, parentheses and quotes in the text are
    // data, never syntax; the pattern's own wildcards are escaped as well.
    const QString pattern = RestSyntax::quoted(u"%"_qs + RestSyntax::escapedPattern(text) + u"%"_qs);
    // Name and postal code match on a part of the text, but tags and species match only as a whole
    // element: "rose" finds the tag "rose", not "rosebush". That comparison respects case, which
    // is why searchPublicGardens lowers the text first.
    const QString element = RestSyntax::quoted(text);
    // Both values go into one arg call, which does not look for place markers in the inserted
    // text. Chained calls would: searching for "2" makes the pattern %2%, whose %2 would then be
    // replaced by the element.
    return u"name.ilike.%1,postal_code.ilike.%1,tags.cs.{%2},species_list_lower.cs.{%2}"_qs.arg(pattern, element);
}

// Gives latitude, then longitude. The drawn geometry comes first, and the lat and lon columns
// serve only when it yields no point. Absent or empty parts fall through to the columns, while a
// part of the wrong type throws.
std::optional<std::pair<double, double>> PublicGardenRepositoryImpl::positionOf(const Json &row)
{
    const Json *geo = domain::presentValue(row, "geo_data");
    if (geo) {
        if (!geo->is_object())
            throw std::runtime_error("geo_data is not a map");
        const Json *paths = domain::presentValue(*geo, "paths");
        if (paths) {
            if (!paths->is_array())
                throw std::runtime_error("paths is not a list");
            // Only the first point of the first path is used, as the place of the whole garden.
            if (!paths->empty() && (*paths)[0].is_array() && !(*paths)[0].empty()) {
                const Json &point = (*paths)[0][0];
                const Json *coordinates = point.is_object() ? domain::presentValue(point, "coordinates") : nullptr;
                if (coordinates) {
                    if (!coordinates->is_array())
                        throw std::runtime_error("coordinates is not a list");
                    // The stored pair has the longitude first and is swapped here: [11.5, 48.1]
                    // becomes 48.1, 11.5.
                    if (coordinates->size() >= 2)
                        return std::pair{number((*coordinates)[1]), number((*coordinates)[0])};
                }
            }
        }
    }
    const Json *lat = domain::presentValue(row, "lat");
    const Json *lon = domain::presentValue(row, "lon");
    // One of the two alone is no position.
    if (lat && lon)
        return std::pair{number(*lat), number(*lon)};
    return std::nullopt;
}

// The view's rows go first, so a garden they already place keeps its public record; the table's
// rows only add markers for gardens not placed yet. Rows without a position from either source do
// not appear in the result.
QList<PublicGardenWithUser> PublicGardenRepositoryImpl::mergeMap(const Json &viewRows, const Json &gardenRows)
{
    QList<PublicGardenWithUser> result;
    QSet<QString> seen;
    // Ids the view lists without a position, for which a row of the table may still supply one.
    QSet<QString> publicWithoutPosition;
    for (const Json &row : rowList(viewRows)) {
        const QString key = keyOf(row);
        if (seen.contains(key))
            continue;
        // Marked before the position is known, so a later view row with the same id is ignored
        // even if it has one.
        seen.insert(key);
        if (const auto position = positionOf(row)) {
            PublicGardenWithUser garden = PublicGardenWithUser::fromJson(row);
            garden.mapPosition = position;
            result.append(std::move(garden));
        } else {
            publicWithoutPosition.insert(key);
        }
    }
    for (const Json &row : rowList(gardenRows)) {
        const QString key = keyOf(row);
        // Say the view has garden 7 with a position and garden 8 without. An own row for 7 is
        // skipped, while own rows for 8 and for an unlisted 9 go on and become markers if they
        // have a position.
        if (seen.contains(key) && !publicWithoutPosition.contains(key))
            continue;
        const auto position = positionOf(row);
        if (!position)
            continue;
        // The marker takes only the id and the position from the row; its name is the fixed text
        // "private", so the garden's real name does not reach the map.
        PublicGardenWithUser marker;
        marker.id = domain::readOptInt(row, "id");
        marker.name = u"private"_qs;
        marker.publicVisibility = u"private"_qs;
        marker.mapPosition = position;
        result.append(std::move(marker));
        seen.insert(key);
        // Now the garden counts as placed, and a further row with its id is skipped by the check
        // above.
        publicWithoutPosition.remove(key);
    }
    return result;
}

// A failure is logged and gives an empty list, so callers cannot tell it from a search without
// hits. The query and the text are taken by value because the coroutine needs them after its wait.
QCoro::Task<QList<PublicGardenWithUser>> PublicGardenRepositoryImpl::readList(CloudQuery query, QString failureText)
{
    try {
        const Json answer = co_await m_cloud.execute(query);
        co_return records(rowList(answer));
    } catch (const std::exception &error) {
        domain::logger.error(failureText, QString::fromUtf8(error.what()));
        co_return QList<PublicGardenWithUser>();
    }
}

QCoro::Task<QList<PublicGardenWithUser>> PublicGardenRepositoryImpl::loadRandomPublicGardens()
{
    try {
        // The request sets no order, so the service decides which 50 rows come back. The shuffle
        // varies the choice only among those.
        const Json answer = co_await m_cloud.execute(CloudQuery::from(View).select(ShortSelect).limit(50));
        QList<Json> rows = rowList(answer);
        std::shuffle(rows.begin(), rows.end(), std::mt19937(std::random_device{}()));
        // With fewer than seven rows mid returns what there is.
        co_return records(rows.mid(0, 7));
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to load random public gardens"_qs, QString::fromUtf8(error.what()));
        co_return QList<PublicGardenWithUser>();
    }
}

QCoro::Task<QList<PublicGardenWithUser>> PublicGardenRepositoryImpl::loadBestRatedPublicGardens()
{
    co_return co_await readList(CloudQuery::from(View).select(ShortSelect).order(u"likes_count"_qs, false).limit(7),
                                u"Failed to load best rated public gardens"_qs);
}

QCoro::Task<QList<PublicGardenWithUser>> PublicGardenRepositoryImpl::loadNewestPublicGardens()
{
    co_return co_await readList(
        CloudQuery::from(View).select(ShortSelect).order(u"creation_date"_qs, false).limit(7),
        u"Failed to load newest public gardens"_qs);
}

QCoro::Task<QList<PublicGardenWithUser>> PublicGardenRepositoryImpl::loadPublicGardensByUser(QString nickname)
{
    co_return co_await readList(CloudQuery::from(View)
                                    .select(ShortSelect)
                                    .eq(u"owner_nickname"_qs, nickname)
                                    .order(u"last_activity_at"_qs, false)
                                    .limit(8),
                                u"Failed to load public gardens for user "_qs + nickname);
}

QCoro::Task<QList<PublicGardenWithUser>> PublicGardenRepositoryImpl::searchPublicGardens(QString text)
{
    // Trimmed and lowered for the whole-element comparison in searchExpression; the ilike patterns
    // ignore case anyway.
    const QString needle = text.trimmed().toLower();
    co_return co_await readList(CloudQuery::from(View)
                                    .select(ShortSelect)
                                    .orFilter(searchExpression(needle))
                                    .order(u"creation_date"_qs, false)
                                    .limit(20),
                                u"Failed to search public gardens"_qs);
}

// Nothing is returned both when no row has the id and when the request fails; only the failure is
// logged. Unlike the lists, this query does not narrow the columns to ShortSelect.
QCoro::Task<std::optional<PublicGardenWithUser>> PublicGardenRepositoryImpl::getPublicGardenById(qint64 id)
{
    try {
        const std::optional<Json> row = co_await m_cloud.maybeSingle(CloudQuery::from(View).eq(u"id"_qs, id));
        if (!row)
            co_return std::nullopt;
        co_return PublicGardenWithUser::fromJson(*row);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to load public garden by id"_qs, QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<QList<PublicGardenWithUser>> PublicGardenRepositoryImpl::loadPublicGardensWithGeoData()
{
    try {
        // Only the caller's own gardens: another user's garden is shown only as
        // far as the public view shows it.
        Json own = Json::array();
        // Without a signed-in user `own` stays an empty array, so mergeMap adds no markers. A null
        // value would do the same but be logged by rowList as an unexpected answer.
        const std::optional<CloudSession> session = m_cloud.auth().currentSession();
        if (session && !session->user.id.isEmpty()) {
            // The filter keeps gardens with either source of a position. It is only a first sieve,
            // since geo_data may be set and still hold no point; mergeMap drops those.
            own = co_await m_cloud.list(CloudQuery::from(u"gardens"_qs)
                                            .eq(u"user_id"_qs, session->user.id)
                                            .orFilter(u"geo_data.not.is.null,lat.not.is.null"_qs));
        }
        const Json publicRows = co_await m_cloud.execute(CloudQuery::from(View));
        co_return mergeMap(publicRows, own);
    } catch (const std::exception &error) {
        // One handler covers both requests and the merge, so if the view cannot be read, own
        // gardens already fetched are not shown either.
        domain::logger.error(u"Failed to load gardens with geo fallback"_qs, QString::fromUtf8(error.what()));
        co_return QList<PublicGardenWithUser>();
    }
}

} // namespace hortana::infrastructure
