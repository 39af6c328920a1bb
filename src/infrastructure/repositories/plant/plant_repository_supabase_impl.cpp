// The catalogue download and the cloud stamp.
#include "infrastructure/repositories/plant/plant_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"
#include "infrastructure/i18n/language_service.h"
#include "infrastructure/models/plant/plant_model.h"
#include "infrastructure/repositories/plant/plant_signed_url_helper.h"

#include <exception>
#include <stdexcept>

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

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"unknown error"_qs;
    }
}

} // namespace

PlantRepositorySupabaseImpl::PlantRepositorySupabaseImpl(CloudService &cloud, LangCode langCode, QObject *parent)
    : domain::PlantLastModifiedSource(parent), m_cloud(cloud), m_langCode(std::move(langCode))
{
}

PlantRepositorySupabaseImpl::~PlantRepositorySupabaseImpl() = default;

QString PlantRepositorySupabaseImpl::currentLangCode() const
{
    return m_langCode ? m_langCode() : LanguageService::currentLangCode();
}

QCoro::Task<Json> PlantRepositorySupabaseImpl::downloadRows(QString langCode)
{
    const Json params = langParams(langCode);
    Json rows = co_await m_cloud.rpc(u"get_plants_localized"_qs, params);
    if (!rows.is_array())
        throw std::runtime_error("get_plants_localized did not answer a list");
    co_await signUrlMiddleWare(m_cloud, rows, plantImageColumns(), plantImagePath);
    co_return rows;
}

QList<domain::Plant> PlantRepositorySupabaseImpl::plantsFromRows(const Json &rows)
{
    QList<domain::Plant> plants;
    plants.reserve(qsizetype(rows.size()));
    for (const Json &row : rows) {
        try {
            plants.append(PlantModel::fromMap(row).toDomain());
        } catch (const std::exception &error) {
            const Json *id = row.is_object() ? domain::presentValue(row, "id") : nullptr;
            const Json *name = row.is_object() ? domain::presentValue(row, "name_common") : nullptr;
            domain::logger.error(u"⚠️ Pflanze übersprungen (id="_qs + (id ? domain::jsonValueText(*id) : u"null"_qs)
                                 + u", name="_qs + (name ? domain::jsonValueText(*name) : u"null"_qs) + u"): "_qs
                                 + QString::fromUtf8(error.what()));
        }
    }
    return plants;
}

QCoro::Task<domain::Result<QList<domain::Plant>>> PlantRepositorySupabaseImpl::getAll()
{
    return getAll(currentLangCode());
}

QCoro::Task<domain::Result<QList<domain::Plant>>> PlantRepositorySupabaseImpl::getAll(QString langCode)
{
    std::exception_ptr failure;
    try {
        const Json rows = co_await downloadRows(langCode);
        QList<domain::Plant> plants = plantsFromRows(rows);
        co_return plants;
    } catch (...) {
        failure = std::current_exception();
    }
    domain::logger.error(u"❌ Fehler beim Laden lokalisierter Pflanzen: "_qs + errorText(failure));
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
    m_stampStream = m_cloud.stream(u"tables_last_modified"_qs, {u"table_name"_qs},
                                   ChangeStreamFilter::eq(u"table_name"_qs, FilterValue(u"plants"_qs)));
    connect(m_stampStream.get(), &CloudChangeStream::rowsChanged, this, [this](const Json &rows) {
        std::optional<QDateTime> stamp;
        if (rows.is_array() && !rows.empty())
            stamp = stampOf(rows.front());
        Q_EMIT lastModifiedChanged(stamp);
    });
    connect(m_stampStream.get(), &CloudChangeStream::failed, this, [](const QString &error) {
        domain::logger.error(u"The catalogue stamp stream failed"_qs, error);
    });
}

} // namespace hortana::infrastructure
