// The cloud side of the plant catalogue: the localized download with signed
// image links, the catalogue's stamp and its change stream.
#pragma once

#include "domain/core/result.h"
#include "domain/plant/plant.h"
#include "domain/repositories/plant_last_modified_source.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace hortana::infrastructure {

class PlantRepositorySupabaseImpl final : public domain::PlantLastModifiedSource
{
    Q_OBJECT

public:
    using LangCode = std::function<QString()>;

    // `langCode` gives the app's current language (LanguageService by default).
    explicit PlantRepositorySupabaseImpl(CloudService &cloud, LangCode langCode = {}, QObject *parent = nullptr);
    ~PlantRepositorySupabaseImpl() override;

    // One call of get_plants_localized with the current language, one signing
    // request; rows that do not convert are logged and left out.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAll();
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAll(QString langCode);
    // The rows as the download receives them, links added (for measurements).
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> downloadRows(QString langCode);
    // Plants from downloaded rows; the skipped ones logged.
    [[nodiscard]] static QList<domain::Plant> plantsFromRows(const nlohmann::ordered_json &rows);

    // The cloud stamp of the catalogue in local time. Throws when it cannot be
    // read (request refused, no "plants" row, no parseable text).
    [[nodiscard]] QCoro::Task<QDateTime> getLastModifiedTimestamp();

    // Follows the stamp row: lastModifiedChanged with the current stamp, then
    // after every change. Calling it again renews the stream.
    void watchLastModified() override;

    [[nodiscard]] CloudService &cloud() { return m_cloud; }
    [[nodiscard]] QString currentLangCode() const;

private:
    CloudService &m_cloud;
    LangCode m_langCode;
    std::unique_ptr<CloudChangeStream> m_stampStream;
};

} // namespace hortana::infrastructure
