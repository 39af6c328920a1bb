// The catalogue download and the cloud stamp.
#include "infrastructure/repositories/plant/plant_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/exception_text.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"
#include "domain/plant/plant_slug.h"
#include "infrastructure/cloud/rest_syntax.h"
#include "infrastructure/i18n/language_service.h"
#include "infrastructure/models/plant/plant_model.h"
#include "infrastructure/repositories/plant/plant_provenance.h"
#include "infrastructure/repositories/plant/plant_remote_filter_query.h"
#include "infrastructure/repositories/plant/plant_signed_url_helper.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <QPromise>

#include <algorithm>
#include <deque>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace hortana::infrastructure {

using Json = nlohmann::ordered_json;

namespace {

Json langParams(const QString &code)
{
    Json params = Json::object();
    params["lang_code"] = code.toStdString();
    return params;
}

std::optional<QDateTime> stampOf(const Json &row)
{
    if (!row.is_object())
        return std::nullopt;
    const Json *value = domain::presentValue(row, "last_modified");
    if (!value || !value->is_string())
        return std::nullopt;
    const auto parsed = domain::parseIsoDateTime(domain::toQString(*value));
    if (!parsed)
        return std::nullopt;
    return parsed->toLocalTime();
}

void throwUnlessArray(const Json &rows)
{
    if (!rows.is_array())
        throw std::runtime_error("get_plants_localized did not answer a list");
}

domain::Plant plantOf(const Json &row)
{
    return PlantModel::fromMap(row).toDomain();
}

QList<domain::Plant> plantsOf(const Json &rows)
{
    QList<domain::Plant> plants;
    for (const Json &row : rows)
        plants.append(plantOf(row));
    return plants;
}

// The texts that reach the app only under "localized_" keys. The upsert
// wrote them into the plain columns, so the stored row's plain values stand
// in: the plant keeps its name in the caller's hands and in the local copy.
void localizeStoredTexts(Json &row)
{
    static const char *const texts[] = {"name_common",    "distribution",   "habitat",
                                        "edible_text",    "medicine_text",  "otheruse",
                                        "other_text",     "specialty_text", "propagation_text",
                                        "cultivation_text", "wildlife_text"};
    for (const char *text : texts) {
        const std::string key = std::string("localized_") + text;
        const auto plain = row.find(text);
        if (!row.contains(key) && plain != row.end())
            row[key] = *plain;
    }
}

} // namespace

PlantRepositorySupabaseImpl::PlantRepositorySupabaseImpl(CloudService &cloud, LangCode langCode, QObject *parent)
    : domain::PlantLastModifiedSource(parent), m_cloud(cloud), m_langCode(std::move(langCode))
{
    m_rewatch.setSingleShot(true);
    connect(&m_rewatch, &QTimer::timeout, this, &PlantRepositorySupabaseImpl::watchLastModified);
}

PlantRepositorySupabaseImpl::~PlantRepositorySupabaseImpl() = default;

QString PlantRepositorySupabaseImpl::currentLangCode() const
{
    return m_langCode ? m_langCode() : LanguageService::currentLangCode();
}

QCoro::Task<Json> PlantRepositorySupabaseImpl::downloadRows(QString langCode)
{
    const Json params = langParams(langCode);
    // The catalogue may be torn down while the download runs: nothing of it is touched afterwards.
    const QPointer<PlantRepositorySupabaseImpl> alive(this);
    Json rows = co_await m_cloud.rpc(u"get_plants_localized"_qs, params);
    if (!alive)
        throw std::runtime_error("the catalogue went away during its download");
    throwUnlessArray(rows);
    co_await signUrlMiddleWare(m_cloud, rows, plantImageColumns(), plantImagePath);
    co_return rows;
}

namespace {

// The plants of the rows, and the log line of each row that was skipped.
struct MappedRows
{
    QList<domain::Plant> plants;
    QStringList skipped;
};

MappedRows mapRowRange(const Json &rows, size_t from, size_t to)
{
    MappedRows mapped;
    mapped.plants.reserve(qsizetype(to - from));
    for (size_t index = from; index < to; ++index) {
        const Json &row = rows[index];
        try {
            mapped.plants.append(PlantModel::fromMap(row).toDomain());
        } catch (const std::exception &error) {
            const Json *id = row.is_object() ? domain::presentValue(row, "id") : nullptr;
            const Json *name = row.is_object() ? domain::presentValue(row, "name_common") : nullptr;
            mapped.skipped.append(u"⚠️ Pflanze übersprungen (id="_qs
                                  + (id ? domain::jsonValueText(*id) : u"null"_qs) + u", name="_qs
                                  + (name ? domain::jsonValueText(*name) : u"null"_qs) + u"): "_qs
                                  + QString::fromUtf8(error.what()));
        }
    }
    return mapped;
}

// A whole catalogue is mapped in stretches of `stretch` rows on several threads and
// joined in the rows' order; a list of a few thousand rows on the caller's thread alone.
MappedRows mapRows(const Json &rows, size_t from, size_t to, size_t stretch = 2000)
{
    if (to - from <= stretch)
        return mapRowRange(rows, from, to);
    std::vector<size_t> starts;
    for (size_t first = from; first < to; first += stretch)
        starts.push_back(first);
    const std::vector<MappedRows> parts = QtConcurrent::blockingMapped<std::vector<MappedRows>>(
        starts, [&rows, to, stretch](size_t first) { return mapRowRange(rows, first, std::min(to, first + stretch)); });
    MappedRows mapped;
    mapped.plants.reserve(qsizetype(to - from));
    for (const MappedRows &part : parts) {
        mapped.plants.append(part.plants);
        mapped.skipped.append(part.skipped);
    }
    return mapped;
}

QList<domain::Plant> loggedPlants(MappedRows mapped)
{
    for (const QString &line : std::as_const(mapped.skipped))
        domain::logger.error(line);
    return std::move(mapped.plants);
}

MappedRows mapRows(const Json &rows)
{
    return rows.is_array() ? mapRows(rows, 0, rows.size()) : MappedRows{};
}

// What the stretches of one download share: the paths asked to be signed so far and
// their links. One stretch at a time touches them, in the download's order.
struct CatalogueSigning
{
    QSet<QString> seen;
    PlantImageLinks links;
    const QStringList columns = plantImageColumns();
    const PlantImagePathFn pathOf = plantImagePath;
};

// Completes one stretch of rows once the stretches before it are completed: adds its
// links, signed meanwhile, and hands its plants on to the storing. A failure ends the
// storing at once, and every later stretch fails with it. The stretches are completed
// one after another as fast as they arrive only when each is mapped on several threads.
// `linked` ends once its links are in (or it failed).
QCoro::Task<> completeStretch(std::optional<QCoro::Task<>> before, std::shared_ptr<Json> rows,
                              std::optional<QCoro::Task<QList<SignedUrl>>> signing,
                              std::shared_ptr<CatalogueSigning> shared, std::shared_ptr<PlantStretches> stretches,
                              std::shared_ptr<QPromise<void>> linked)
{
    try {
        if (before)
            co_await std::move(*before);
        if (signing) {
            const QList<SignedUrl> signedUrls = co_await std::move(*signing);
            addPlantImageLinks(shared->links, signedUrls);
        }
        linked->finish();
        // The rows are freed there too: megabytes of them, beside the window.
        QFuture<MappedRows> completing = QtConcurrent::run([rows, shared] {
            applyPlantImageLinks(*rows, 0, rows->size(), shared->columns, shared->pathOf, shared->links);
            constexpr size_t rowsOnOneThread = 200;
            MappedRows mapped = mapRows(*rows, 0, rows->size(), rowsOnOneThread);
            *rows = Json();
            return mapped;
        });
        MappedRows mapped = co_await completing;
        stretches->add(loggedPlants(std::move(mapped)));
    } catch (...) {
        stretches->abandon();
        throw;
    }
}

void logDownloadFailure(const std::exception_ptr &failure)
{
    domain::logger.error(u"❌ Fehler beim Laden lokalisierter Pflanzen: "_qs + domain::exceptionText(failure));
}

} // namespace

QList<domain::Plant> PlantRepositorySupabaseImpl::plantsFromRows(const Json &rows)
{
    return loggedPlants(mapRows(rows));
}

QCoro::Task<domain::Result<QList<domain::Plant>>> PlantRepositorySupabaseImpl::getAll()
{
    return getAll(currentLangCode());
}

QCoro::Task<domain::Result<QList<domain::Plant>>> PlantRepositorySupabaseImpl::getAll(QString langCode)
{
    // The refresh's own download, its stretches joined: one way to read the catalogue.
    const auto stretches = std::make_shared<PlantStretches>();
    auto downloading = downloadInStretches(std::move(langCode), stretches);
    const domain::UnitResult downloaded = co_await std::move(downloading);
    if (!downloaded)
        co_return domain::fail(downloaded.error());
    // Finished: every stretch is there, so taking them never waits.
    QList<domain::Plant> plants;
    while (std::optional<QList<domain::Plant>> stretch = stretches->next())
        plants.append(std::move(*stretch));
    co_return plants;
}

QCoro::Task<domain::UnitResult> PlantRepositorySupabaseImpl::downloadInStretches(QString langCode,
                                                                                std::shared_ptr<PlantStretches> stretches)
{
    // However the download ends, the storing job waiting for the stretches ends too.
    struct Ending
    {
        std::shared_ptr<PlantStretches> stretches;
        ~Ending() { stretches->abandon(); }
    } const ending{stretches};
    const QPointer<PlantRepositorySupabaseImpl> alive(this);
    std::exception_ptr failure;
    try {
        // The rows are signed, completed and stored stretch by stretch while later ones
        // still arrive: each stretch's links are asked for as soon as its rows are read.
        const std::unique_ptr<ArrivingRows> arriving = m_cloud.rpcRows(u"get_plants_localized"_qs, langParams(langCode));
        const auto shared = std::make_shared<CatalogueSigning>();
        std::optional<QCoro::Task<>> completed;
        // Of the stretches whose links are not in yet, the oldest first.
        std::deque<QFuture<void>> linking;
        bool arrived = false;
        while (!arrived && !stretches->abandoned()) {
            const auto rows = std::make_shared<Json>(Json::array());
            auto &items = rows->get_ref<Json::array_t &>();
            while (items.size() < signingRequestRows) {
                auto taking = arriving->next();
                std::optional<ArrivingRows::Rows> stretch = co_await std::move(taking);
                if (!alive)
                    throw std::runtime_error("the catalogue went away during its download");
                if (!stretch) {
                    arrived = true;
                    break;
                }
                if (items.empty())
                    items = std::move(*stretch);
                else
                    items.insert(items.end(), std::make_move_iterator(stretch->begin()),
                                 std::make_move_iterator(stretch->end()));
            }
            if (items.empty())
                break;
            QFuture<QStringList> collecting = QtConcurrent::run([rows, shared] {
                return plantImagePathsOf(*rows, 0, rows->size(), shared->columns, shared->pathOf, shared->seen);
            });
            QStringList paths = co_await collecting;
            if (!alive)
                throw std::runtime_error("the catalogue went away during its download");
            // A few signing requests under way at a time: the cloud signs them beside the
            // answer still being sent, and a failed one leaves few behind it.
            while (linking.size() >= signingRequestsAhead) {
                const QFuture<void> oldest = linking.front();
                linking.pop_front();
                co_await oldest;
                if (!alive)
                    throw std::runtime_error("the catalogue went away during its download");
            }
            if (stretches->abandoned())
                break;
            std::optional<QCoro::Task<QList<SignedUrl>>> signing;
            if (!paths.isEmpty())
                signing.emplace(m_cloud.createSignedUrls(QString::fromLatin1(plantImagesBucket), std::move(paths),
                                                         plantImageLinkSeconds));
            const auto linked = std::make_shared<QPromise<void>>();
            linked->start();
            linking.push_back(linked->future());
            completed = completeStretch(std::move(completed), rows, std::move(signing), shared, stretches, linked);
        }
        // A stretch that failed ends the loop early; its failure comes out here.
        if (completed)
            co_await std::move(*completed);
        stretches->finish();
        // The paths and links of a whole catalogue freed on a worker, so the window keeps drawing.
        QFuture<void> freeing = QtConcurrent::run([shared] {
            shared->seen = {};
            shared->links = {};
        });
        co_await freeing;
        co_return domain::unit;
    } catch (...) {
        failure = std::current_exception();
    }
    // A request still under way ends on its own, its answer unread.
    stretches->abandon();
    logDownloadFailure(failure);
    co_return domain::fail<domain::UnexpectedFailure>();
}

QCoro::Task<QDateTime> PlantRepositorySupabaseImpl::getLastModifiedTimestamp()
{
    CloudQuery query = CloudQuery::from(u"tables_last_modified"_qs);
    query.select().eq(u"table_name"_qs, FilterValue(u"plants"_qs)).single();
    const Json row = co_await m_cloud.single(std::move(query));
    const auto stamp = stampOf(row);
    if (!stamp)
        throw std::runtime_error("the catalogue stamp is missing or not a date-time");
    co_return *stamp;
}

void PlantRepositorySupabaseImpl::watchLastModified()
{
    m_rewatch.stop();
    m_stampStream = m_cloud.stream(u"tables_last_modified"_qs, {u"table_name"_qs},
                                   ChangeStreamFilter::eq(u"table_name"_qs, FilterValue(u"plants"_qs)));
    connect(m_stampStream.get(), &CloudChangeStream::rowsChanged, this, [this](const Json &rows) {
        m_stampStreamFailures = 0;
        std::optional<QDateTime> stamp;
        if (rows.is_array() && !rows.empty())
            stamp = stampOf(rows.front());
        Q_EMIT lastModifiedChanged(stamp);
    });
    connect(m_stampStream.get(), &CloudChangeStream::failed, this, [this](const QString &error) {
        // The first failure of a run of them is reported; the retries that follow say so only
        // in debug lines.
        if (m_stampStreamFailures++ == 0)
            domain::logger.error(u"The catalogue stamp stream failed"_qs, error);
        else
            domain::logger.debug(u"The catalogue stamp stream failed again: "_qs + error);
        // The catalogue's download waits for this stream: without it an empty copy (a first
        // start) stays empty, and a garden leaves out every plant whose catalogue row is not on
        // the device. The stamp is checked over a plain request meanwhile, and the stream
        // followed again a little later, each time after twice the pause up to a minute (the
        // failed one is replaced outside its own signal).
        Q_EMIT lastModifiedChanged(std::nullopt);
        m_rewatch.start(std::min(stampStreamRetryMs << std::min(m_stampStreamFailures - 1, 4), 60000));
    });
}

QCoro::Task<domain::Result<domain::Plant>> PlantRepositorySupabaseImpl::getOneByID(qint64 plantId)
{
    try {
        CloudQuery query = CloudQuery::from(u"plants"_qs);
        query.select().eq(u"id"_qs, FilterValue(plantId)).single();
        const Json row = co_await m_cloud.execute(std::move(query));
        domain::Plant plant = plantOf(row);
        co_return plant;
    } catch (...) {
    }
    co_return domain::fail<domain::UnexpectedFailure>();
}

QCoro::Task<domain::Result<QList<domain::Plant>>> PlantRepositorySupabaseImpl::getAllByIDs(QList<qint64> plantIds)
{
    QList<FilterValue> ids;
    for (qint64 id : plantIds)
        ids.append(FilterValue(id));
    CloudQuery query = CloudQuery::from(u"plants"_qs);
    query.select().in(u"id"_qs, ids).order(u"name_common"_qs, true);
    const Json rows = co_await m_cloud.list(std::move(query));
    QList<domain::Plant> plants = plantsOf(rows);
    co_return plants;
}

QCoro::Task<domain::Result<QList<domain::Plant>>> PlantRepositorySupabaseImpl::getByName(QString name)
{
    const QString lowered = name.toLower();
    domain::logger.debug(u"Fetching plant by name (common or latin) from Supabase with ILIKE: "_qs + lowered);
    std::exception_ptr error;
    try {
        const QString pattern = RestSyntax::quoted(u'%' + lowered + u'%');
        CloudQuery query = CloudQuery::from(u"plants"_qs);
        query.select().orFilter(u"name_common.ilike."_qs + pattern + u",name_latin.ilike."_qs + pattern);
        const Json rows = co_await m_cloud.list(std::move(query));
        QList<domain::Plant> plants = plantsOf(rows);
        if (plants.isEmpty())
            co_return domain::fail<domain::PlantNotFoundFailure>();
        co_return plants;
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.error(u"Error fetching plants by name from Supabase"_qs, domain::exceptionText(error));
    co_return domain::fail<domain::UnexpectedFailure>();
}

QCoro::Task<domain::Result<domain::Plant>> PlantRepositorySupabaseImpl::getLatinName(QString latinName)
{
    domain::logger.debug(u"Fetching plant by Latin name: "_qs + latinName);
    try {
        CloudQuery query = CloudQuery::from(u"plants"_qs);
        query.select().eq(u"name_latin"_qs, FilterValue(latinName)).limit(1).single();
        const Json row = co_await m_cloud.execute(std::move(query));
        domain::Plant plant = plantOf(row);
        co_return plant;
    } catch (...) {
    }
    co_return domain::fail<domain::UnexpectedFailure>();
}

QCoro::Task<domain::Result<domain::Plant>> PlantRepositorySupabaseImpl::getBySlug(QString text)
{
    const QString slug = domain::plantSlug(text);
    domain::logger.debug(u"Fetching plant by slug: "_qs + text + u" -> "_qs + slug);
    std::exception_ptr error;
    try {
        CloudQuery query = CloudQuery::from(u"plants"_qs);
        query.select().eq(u"slug"_qs, FilterValue(slug)).order(u"id"_qs, true).limit(1).maybeSingle();
        const Json row = co_await m_cloud.execute(std::move(query));
        if (row.is_null())
            co_return domain::fail<domain::PlantNotFoundFailure>();
        domain::Plant plant = plantOf(row);
        co_return plant;
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.debug(u"getBySlug failed for '"_qs + text + u"': "_qs + domain::exceptionText(error));
    co_return domain::fail<domain::UnexpectedFailure>();
}

QCoro::Task<std::map<qint64, domain::Plant>> PlantRepositorySupabaseImpl::getManyByIdsOffline(QList<qint64>)
{
    co_return std::map<qint64, domain::Plant>();
}

QCoro::Task<domain::Result<QList<domain::Plant>>> PlantRepositorySupabaseImpl::getFiltered(domain::SearchFilterPlants filter)
{
    try {
        CloudQuery query = buildFilteredQuery(filter);
        query.order(u"name_common"_qs, true);
        const Json rows = co_await m_cloud.list(std::move(query));
        QList<domain::Plant> plants = plantsOf(rows);
        co_return plants;
    } catch (...) {
    }
    co_return domain::fail<domain::UnexpectedFailure>();
}

QCoro::Task<domain::Result<domain::Plant>> PlantRepositorySupabaseImpl::upsert(domain::Plant plant, QDateTime)
{
    std::exception_ptr error;
    try {
        const QDateTime stamp = PlantProvenance::minuteStamp(QDateTime::currentDateTimeUtc());
        Json payload = PlantProvenance::payload(plant, stamp);

        CloudQuery existingQuery = CloudQuery::from(u"plants"_qs);
        existingQuery.select().eq(u"id"_qs, FilterValue(plant.plantId())).maybeSingle();
        const Json existing = co_await m_cloud.execute(std::move(existingQuery));
        std::optional<Json> existingRow;
        if (!existing.is_null())
            existingRow = existing;

        // The signed-in account, not the plant's author field, owns the change entries.
        const auto session = m_cloud.auth().currentSession();
        std::optional<QString> userId;
        if (session)
            userId = session->user.id;
        const QString userKey = PlantProvenance::userKey(userId);
        PlantProvenance::Merged merged = PlantProvenance::merge(existingRow, payload, userKey, stamp);
        payload["metadata"] = std::move(merged.metadata);

        CloudQuery write = CloudQuery::from(u"plants"_qs);
        write.upsert(std::move(payload), u"name_latin"_qs).select().single();
        Json stored = co_await m_cloud.execute(std::move(write));
        localizeStoredTexts(stored);
        domain::Plant storedPlant = plantOf(stored);
        domain::logger.debug(u"☁️ Supabase smart upsert success: "_qs + QString::number(storedPlant.plantId()));
        domain::logger.debug(u"🧠 Metadata diff size: "_qs + QString::number(merged.diffSize));
        co_return storedPlant;
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.error(u"❌ Supabase upsert failed"_qs, domain::exceptionText(error));
    co_return domain::fail<domain::UpsertFailure>();
}

} // namespace hortana::infrastructure
