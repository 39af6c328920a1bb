// The plant catalogue read from its local copy, refreshed from the cloud
// whenever the cloud's stamp changes.
#pragma once

#include "domain/repositories/multisource_repository.h"
#include "domain/repositories/plant_last_modified_source.h"
#include "domain/repositories/plant_repository.h"

#include <QPointer>

#include <optional>

namespace hortana::domain {

class PlantMultisourceRepository : public PlantRepository, public MultisourceRepository
{
public:
    // Subscribes to the cloud's stamp for the repository's whole life (it is
    // one per process): every change starts a freshness check, and a refresh
    // when the check answers with a time. Neither is awaited.
    PlantMultisourceRepository(InternetFlag internetFlag, PlantLastModifiedSource *remoteChanges);
    ~PlantMultisourceRepository() override;

    // The cloud catalogue's stamp when the local copy should be refreshed.
    [[nodiscard]] virtual QCoro::Task<std::optional<QDateTime>> remoteSourceIsNewer() = 0;
    // Replaces the local copy with the cloud's.
    [[nodiscard]] virtual QCoro::Task<UnitResult> updateLocalFromRemote() = 0;

private:
    QCoro::Task<> refreshIfNewer();

    QPointer<PlantLastModifiedSource> m_source;
    QMetaObject::Connection m_watchRemoteChanges;
};

} // namespace hortana::domain
