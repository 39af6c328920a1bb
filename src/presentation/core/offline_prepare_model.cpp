// The offline preparation dialog's state.
#include "presentation/core/offline_prepare_model.h"

#include "domain/core/logger.h"
#include "presentation/shared/photo_services.h"
#include "services/photos/offline_prepare_service.h"
#include "services/photos/photo_storage_service.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Drives the offline preparation dialog: counts what is pending for a garden, runs the preparation
// and mirrors its progress into properties. Opening and starting each launch a coroutine that
// reports back to the model and holds it only by QPointer, since the dialog may go first. Closing
// is final, as m_closed is never reset: later progress is refused and a start does nothing.
QCoro::Task<void> count(QPointer<OfflinePrepareModel> model, QString gardenId)
{
    // Stays 0 without a service or when the count throws, so onCounted still ends the checking
    // state.
    int pending = 0;
    if (const auto service = PhotoServices::offlinePrepare()) {
        try {
            auto counting = service->countPending(gardenId);
            pending = co_await std::move(counting);
        } catch (const std::exception &error) {
            domain::logger.error(u"OfflinePrepare error"_qs, QString::fromUtf8(error.what()));
        }
    }
    if (model)
        model->onCounted(pending);
}

// Holds the service, so the run outlives a dialog that closed during a download.
QCoro::Task<void> run(std::shared_ptr<services::OfflinePrepareService> service, QPointer<OfflinePrepareModel> model,
                      QString gardenId)
{
    try {
        auto preparing = service->prepareGarden(gardenId, [model](const services::OfflinePrepareProgress &p) {
            return model && model->onProgress(p.total, p.done, p.failed, p.bytes);
        });
        co_await std::move(preparing);
    } catch (const std::exception &error) {
        domain::logger.error(u"OfflinePrepare error"_qs, QString::fromUtf8(error.what()));
    }
    if (model)
        model->onEnded();
}

} // namespace

OfflinePrepareModel::OfflinePrepareModel(QObject *parent) : QObject(parent) {}

OfflinePrepareModel::~OfflinePrepareModel()
{
    // A dialog destroyed without calling close cancels its run here.
    close();
}

void OfflinePrepareModel::setGardenId(const QString &id)
{
    if (id == m_gardenId)
        return;
    m_gardenId = id;
    emit changed();
}

double OfflinePrepareModel::fraction() const
{
    // With a total of 10, 6 done and 1 failed this gives 0.7. The test for 0 avoids a division by
    // zero.
    return m_total == 0 ? 1.0 : double(m_done + m_failed) / m_total;
}

QString OfflinePrepareModel::size() const
{
    return services::formatBytes(m_bytes);
}

void OfflinePrepareModel::open()
{
    m_checking = true;
    emit changed();
    (void)count(QPointer<OfflinePrepareModel>(this), m_gardenId);
}

void OfflinePrepareModel::onCounted(int pending)
{
    m_pending = pending;
    m_checking = false;
    emit changed();
}

void OfflinePrepareModel::start()
{
    if (m_started || m_closed)
        return;
    m_started = true;
    emit changed();
    m_service = PhotoServices::offlinePrepare();
    if (!m_service) {
        // No run will report back without a service, so the end is signalled here.
        onEnded();
        return;
    }
    (void)run(m_service, QPointer<OfflinePrepareModel>(this), m_gardenId);
}

bool OfflinePrepareModel::onProgress(int total, int done, int failed, qint64 bytes)
{
    if (m_closed)
        return false;
    m_hasProgress = true;
    m_total = total;
    m_done = done;
    m_failed = failed;
    m_bytes = bytes;
    // Failures count as handled: 8 done and 2 failed of 10 finish the run. onEnded then finds
    // m_finished set and does not signal again.
    if (done + failed >= total)
        m_finished = true;
    emit changed();
    return true;
}

void OfflinePrepareModel::onEnded()
{
    // Has work to do only when the run ended before its progress reached the total, for example
    // after an exception.
    if (m_closed || m_finished)
        return;
    m_finished = true;
    emit changed();
}

void OfflinePrepareModel::close()
{
    // Set before the cancel, so progress reported while cancelling is already refused.
    m_closed = true;
    if (m_service)
        m_service->cancel();
}

} // namespace hortana::presentation
