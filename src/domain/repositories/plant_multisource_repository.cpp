// The automatic refresh of the local plant catalogue.
#include "domain/repositories/plant_multisource_repository.h"

#include "domain/core/logger.h"

#include <exception>

namespace hortana::domain {

PlantMultisourceRepository::PlantMultisourceRepository(InternetFlag internetFlag,
                                                       PlantLastModifiedSource *remoteChanges)
    : MultisourceRepository(std::move(internetFlag)), m_source(remoteChanges)
{
    if (!remoteChanges)
        return;
    // Whatever time an event carries, the check decides.
    m_watchRemoteChanges = QObject::connect(remoteChanges, &PlantLastModifiedSource::lastModifiedChanged,
                                            remoteChanges,
                                            [this](const std::optional<QDateTime> &) { refreshIfNewer(); });
    // Started from the event loop: the first stamp may come at once, and the
    // check it starts belongs to the derived repository, not yet built here.
    QMetaObject::invokeMethod(
        remoteChanges, [source = m_source] {
            if (source)
                source->watchLastModified();
        },
        Qt::QueuedConnection);
}

PlantMultisourceRepository::~PlantMultisourceRepository()
{
    QObject::disconnect(m_watchRemoteChanges);
}

QCoro::Task<> PlantMultisourceRepository::refreshIfNewer()
{
    // A fault here must not leave the event loop; the next stamp retries.
    try {
        const std::optional<QDateTime> newer = co_await remoteSourceIsNewer();
        if (newer)
            (void)co_await updateLocalFromRemote();
    } catch (const std::exception &error) {
        logger.error(QStringLiteral("Plant catalogue refresh failed"), QString::fromUtf8(error.what()));
    } catch (...) {
        logger.error(QStringLiteral("Plant catalogue refresh failed"));
    }
}

} // namespace hortana::domain
