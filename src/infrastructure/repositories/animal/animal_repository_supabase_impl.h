// The animal catalogue read from the cloud in the app's language; nothing is cached.
#pragma once

#include "domain/repositories/animal_repository.h"

#include <functional>

namespace hortana::infrastructure {

class CloudService;

class AnimalRepositorySupabaseImpl final : public domain::AnimalRepository
{
public:
    using LangCode = std::function<QString()>;

    // `langCode` is read for every call (LanguageService by default).
    explicit AnimalRepositorySupabaseImpl(CloudService &cloud, LangCode langCode = {});

    // Ordered by common name, Z to A, nameless last, as the cloud returns them.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Animal>>> getAll() override;
    // NotFoundFailure "animal id <id>" when there is no such animal.
    [[nodiscard]] QCoro::Task<domain::Result<domain::Animal>> getOneById(qint64 animalId) override;

private:
    [[nodiscard]] QString langCode() const;

    CloudService &m_cloud;
    LangCode m_langCode;
};

} // namespace hortana::infrastructure
