// The cloud side of the plant catalogue: the localized download with signed
// image links, the catalogue's stamp and its change stream, the lookups on the
// table "plants", its filtered search and the upsert with field provenance.
#pragma once

#include "domain/core/result.h"
#include "domain/plant/plant.h"
#include "domain/repositories/plant_last_modified_source.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/plant/plant_stretches.h"

#include <QCoroTask>
#include <QTimer>

#include "domain/search/search_filter_plants.h"

#include <functional>
#include <map>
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

    // The rows of the catalogue download whose image links are asked for in one
    // signing request: the first is sent once that many rows arrived, and the
    // request of the last stretch is left to sign once the answer ended.
    static constexpr size_t signingRequestRows = 1000;
    // The signing requests of the download under way at once.
    static constexpr size_t signingRequestsAhead = 2;

    // The catalogue download joined; rows that do not convert are logged and left out.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAll();
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAll(QString langCode);
    // One call of get_plants_localized in the language, handed to `stretches` stretch
    // by stretch while its answer still arrives: each stretch's links are signed in a
    // request of its own while the stretches before it are completed, and the local
    // copy is written meanwhile. The stretches end in any case, abandoned when the
    // download fails (UnexpectedFailure, logged).
    [[nodiscard]] QCoro::Task<domain::UnitResult> downloadInStretches(QString langCode,
                                                                      std::shared_ptr<PlantStretches> stretches);
    // The rows as the download receives them, links added (for measurements).
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> downloadRows(QString langCode);
    // Plants from downloaded rows; the skipped ones logged.
    [[nodiscard]] static QList<domain::Plant> plantsFromRows(const nlohmann::ordered_json &rows);

    // The cloud stamp of the catalogue in local time. Throws when it cannot be
    // read (request refused, no "plants" row, no parseable text).
    [[nodiscard]] QCoro::Task<QDateTime> getLastModifiedTimestamp();

    // How long after a first failure of the stamp's stream it is followed again (twice as
    // long after each further one, up to a minute).
    static constexpr int stampStreamRetryMs = 5000;
    // Follows the stamp row: lastModifiedChanged with the current stamp, then
    // after every change. Calling it again renews the stream. When the stream fails,
    // lastModifiedChanged without a stamp (the stamp is read anew by request), and the
    // stream is followed again later.
    void watchLastModified() override;

    // Lookups on the table's rows as they are (no "localized_" texts, so no
    // common name; links unsigned).
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getOneByID(qint64 plantId);
    // Errors throw.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getAllByIDs(QList<qint64> plantIds);
    // Common or Latin name containing the text, case-insensitive; the text is
    // one quoted value, so its punctuation adds no condition.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getByName(QString name);
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getLatinName(QString latinName);
    // The row with the slug of the text; PlantNotFoundFailure without one.
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> getBySlug(QString text);
    // The cloud keeps no offline copy: always empty, no request.
    [[nodiscard]] QCoro::Task<std::map<qint64, domain::Plant>> getManyByIdsOffline(QList<qint64> plantIds);
    // The search as one request, by common name; UnexpectedFailure on any failure.
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::Plant>>> getFiltered(domain::SearchFilterPlants filter);

    // Writes the plant on its Latin name, recording the changed fields against
    // the row with its id under the signed-in user's key; the stored plant, or
    // UpsertFailure. `changedAt` is not used: the cloud keeps its own time.
    [[nodiscard]] QCoro::Task<domain::Result<domain::Plant>> upsert(domain::Plant plant, QDateTime changedAt);

    [[nodiscard]] CloudService &cloud() { return m_cloud; }
    [[nodiscard]] QString currentLangCode() const;

private:
    CloudService &m_cloud;
    LangCode m_langCode;
    std::unique_ptr<CloudChangeStream> m_stampStream;
    QTimer m_rewatch;
    int m_stampStreamFailures = 0;
};

} // namespace hortana::infrastructure
