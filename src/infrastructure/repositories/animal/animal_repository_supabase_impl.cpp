// Animal catalogue reads.
#include "infrastructure/repositories/animal/animal_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/i18n/language_service.h"
#include "infrastructure/models/animal/animal_model.h"

#include <stdexcept>

namespace hortana::infrastructure {

using domain::Json;

namespace {

CloudQuery localizedAnimals(const QString &langCode)
{
    Json params = Json::object();
    params["lang_code"] = langCode.toStdString();
    return CloudQuery::rpc(u"get_animals_localized"_qs, std::move(params));
}

} // namespace

AnimalRepositorySupabaseImpl::AnimalRepositorySupabaseImpl(CloudService &cloud, LangCode langCode)
    : m_cloud(cloud)
    , m_langCode(std::move(langCode))
{
}

QString AnimalRepositorySupabaseImpl::langCode() const
{
    return m_langCode ? m_langCode() : LanguageService::currentLangCode();
}

QCoro::Task<domain::Result<QList<domain::Animal>>> AnimalRepositorySupabaseImpl::getAll()
{
    try {
        CloudQuery query = localizedAnimals(langCode());
        query.order(u"name_common"_qs, false, CloudQuery::Nulls::Last);
        const Json rows = co_await m_cloud.execute(std::move(query));
        if (!rows.is_array())
            throw std::runtime_error("get_animals_localized: the answer is not a list");
        QList<domain::Animal> animals;
        for (const Json &row : rows) {
            if (!row.is_object())
                throw std::runtime_error("get_animals_localized: a row is not an object");
            animals.append(AnimalModel::fromSupabase(row));
        }
        co_return animals;
    } catch (const std::exception &error) {
        domain::logger.error(u"AnimalRepository.getAll failed"_qs, QString::fromUtf8(error.what()));
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(QString::fromUtf8(error.what())));
    }
}

QCoro::Task<domain::Result<domain::Animal>> AnimalRepositorySupabaseImpl::getOneById(qint64 animalId)
{
    try {
        CloudQuery query = localizedAnimals(langCode());
        query.eq(u"id"_qs, animalId);
        const std::optional<Json> row = co_await m_cloud.maybeSingle(std::move(query));
        if (!row)
            co_return domain::fail<domain::NotFoundFailure>(u"animal id %1"_qs.arg(animalId));
        domain::Animal animal = AnimalModel::fromSupabase(*row);
        co_return animal;
    } catch (const std::exception &error) {
        domain::logger.error(u"AnimalRepository.getOneById failed"_qs, QString::fromUtf8(error.what()));
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(QString::fromUtf8(error.what())));
    }
}

} // namespace hortana::infrastructure
