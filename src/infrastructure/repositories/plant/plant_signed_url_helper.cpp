// One signing request over the distinct image paths of the whole catalogue.
#include "infrastructure/repositories/plant/plant_signed_url_helper.h"

#include "domain/core/map_reader.h"

#include <QCoroFuture>
#include <QHash>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <string>
#include <vector>

namespace hortana::infrastructure {

using Json = nlohmann::ordered_json;

// A row without an id does not fail: its path starts with the slash, as in "/image_bark/a.jpg".
QString plantImagePath(const Json &row, const QString &column, const QString &fileName)
{
    const Json *id = domain::presentValue(row, "id");
    return (id ? domain::jsonValueText(*id) : QString()) + u'/' + column + u'/' + fileName;
}

const QStringList &plantImageColumns()
{
    static const QStringList columns{u"image_card"_qs,       u"image_bark"_qs,
                                     u"image_habitat"_qs,    u"image_leaf"_qs,
                                     u"image_blossom_feminine"_qs, u"image_blossom_masculine"_qs,
                                     u"image_fruit"_qs,      u"image_fruit_tree"_qs};
    return columns;
}

namespace {

// The pieces of an image column: split at every ",", nothing trimmed, empty
// pieces kept (an empty file name still names a path).
std::optional<QStringList> filesOf(const Json &row, const QString &column)
{
    // Both walks over the rows read their files here, so an element that is not an object gets
    // neither a path nor a link.
    if (!row.is_object())
        return std::nullopt;
    const Json *value = domain::presentValue(row, column.toStdString());
    if (!value)
        return std::nullopt;
    // "a.jpg,,b.jpg" gives three pieces. The links are joined in the same order, so each link
    // keeps the place of its file.
    return domain::jsonValueText(*value).split(u',');
}

} // namespace

// `seen` belongs to the caller and carries over from one range to the next. A path that an earlier
// range returned is not returned again, so the links of earlier ranges must be kept for the rows
// of later ones.
QStringList plantImagePathsOf(const Json &rows, size_t from, size_t to, const QStringList &columns,
                              const PlantImagePathFn &pathOf, QSet<QString> &seen)
{
    QStringList paths;
    for (size_t index = from; index < to; ++index) {
        const Json &row = rows[index];
        for (const QString &column : columns) {
            const auto files = filesOf(row, column);
            if (!files)
                continue;
            for (const QString &file : *files) {
                const QString path = pathOf(row, column, file);
                if (!seen.contains(path)) {
                    seen.insert(path);
                    paths.append(path);
                }
            }
        }
    }
    return paths;
}

void addPlantImageLinks(PlantImageLinks &links, const QList<SignedUrl> &signedUrls)
{
    links.reserve(links.size() + signedUrls.size());
    for (const SignedUrl &url : signedUrls) {
        // A path without a link is left out of the hash, and its lookup later gives an empty
        // string.
        if (url.signedUrl)
            links.insert(url.path, *url.signedUrl);
    }
}

// Links are found by the path text alone, so `columns` and `pathOf` must be the ones the paths
// were collected with.
void applyPlantImageLinks(Json &rows, size_t from, size_t to, const QStringList &columns, const PlantImagePathFn &pathOf,
                          const PlantImageLinks &links)
{
    std::vector<std::string> linkKeys;
    for (const QString &column : columns)
        linkKeys.push_back((column + u"_url"_qs).toStdString());
    const auto linkRows = [&](size_t first, size_t last) {
        for (size_t index = first; index < last; ++index) {
            Json &row = rows[index];
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const auto files = filesOf(row, columns[c]);
                if (!files)
                    continue;
                QStringList pieces;
                // With only b.jpg signed, "a.jpg,b.jpg" becomes an empty piece, a comma and the
                // link of b.jpg.
                for (const QString &file : *files)
                    pieces.append(links.value(pathOf(row, columns[c], file)));
                // This may add a key to the row but never an element to `rows`, so threads working
                // on different rows do not disturb each other. `files` holds copies and stays
                // valid while the row changes.
                row[linkKeys[size_t(c)]] = domain::toJson(pieces.join(u','));
            }
        }
    };
    // Each row is completed on its own: a whole catalogue in stretches on several threads.
    constexpr size_t stretch = 2000;
    if (to - from <= stretch) {
        linkRows(from, to);
        return;
    }
    // 4500 rows from 0 give the starts 0, 2000 and 4000; the last stretch ends at `to`, after 500
    // rows.
    std::vector<size_t> starts;
    for (size_t first = from; first < to; first += stretch)
        starts.push_back(first);
    // Blocks until every stretch is done, which keeps the variables captured by reference alive.
    // `pathOf` is called from several threads at once and must allow that.
    QtConcurrent::blockingMap(starts, [&](size_t first) { linkRows(first, std::min(to, first + stretch)); });
}

// `columns` and `pathOf` are taken by value so that they live in the coroutine across its waits.
// `cloud` and `rows` are references and must outlive the task.
QCoro::Task<> signUrlMiddleWare(CloudService &cloud, Json &rows, QStringList columns, PlantImagePathFn pathOf)
{
    // A whole catalogue takes a while to walk: both walks run on a worker
    // while the caller's rows wait here untouched.
    Json *const target = &rows;
    // Anything but an array counts as no rows, which ends below without a request.
    const size_t count = rows.is_array() ? rows.size() : 0;
    QFuture<QStringList> collecting = QtConcurrent::run([target, count, columns, pathOf] {
        QSet<QString> seen;
        return plantImagePathsOf(*target, 0, count, columns, pathOf, seen);
    });
    const QStringList paths = co_await collecting;
    if (paths.isEmpty())
        co_return;
    // Rows are changed only after this answer, so a request that throws leaves them as they were.
    QList<SignedUrl> signedUrls =
        co_await cloud.createSignedUrls(QString::fromLatin1(plantImagesBucket), paths, plantImageLinkSeconds);
    QFuture<void> applying = QtConcurrent::run([target, count, columns, pathOf, signedUrls = std::move(signedUrls)] {
        PlantImageLinks links;
        addPlantImageLinks(links, signedUrls);
        applyPlantImageLinks(*target, 0, count, columns, pathOf, links);
    });
    co_await applying;
}

} // namespace hortana::infrastructure
