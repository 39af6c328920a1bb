// The cloud side of plant identification: the identification edge function
// and the quota procedure. Every failure is raised as a PlantapiError.
#pragma once

#include "domain/core/plantapi_failure.h"
#include "domain/plant/plantnet_quota.h"
#include "domain/repositories/plant_identification_repository.h"

#include <QCoroTask>

#include <functional>
#include <stdexcept>

namespace hortana::infrastructure {

class CloudService;

// A plant-identification failure raised by the API; the repository turns it
// back into a value.
class PlantapiError final : public std::runtime_error
{
public:
    explicit PlantapiError(domain::FailurePtr failure);
    [[nodiscard]] const domain::FailurePtr &failure() const { return m_failure; }

private:
    domain::FailurePtr m_failure;
};

class SupabasePlantNETApi final
{
public:
    using LanguageCode = std::function<QString()>;

    static constexpr const char *FunctionName = "plantnet-identifier-with-ai-enrich";

    // `languageCode` gives the system locale's language (QLocale::system() by default).
    explicit SupabasePlantNETApi(CloudService &cloud, LanguageCode languageCode = {});

    // The answer object of the identification function, unchanged.
    [[nodiscard]] QCoro::Task<domain::Json> identifyPlant(QList<domain::IdentificationPhoto> photos, QString userId);
    [[nodiscard]] QCoro::Task<domain::PlantnetQuota> getQuota();

    // The request body: "user_id", "images" ({"file": Base64, "organ"}), "language_code".
    [[nodiscard]] static domain::Json requestBody(const QList<domain::IdentificationPhoto> &photos,
                                                  const QString &userId, const QString &languageCode);

private:
    [[nodiscard]] QCoro::Task<domain::Json> callIdentification(domain::Json body);

    CloudService &m_cloud;
    LanguageCode m_languageCode;
};

} // namespace hortana::infrastructure
