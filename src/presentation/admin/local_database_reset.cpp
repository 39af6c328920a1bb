// Counting what a reset loses, and the reset itself.
#include "presentation/admin/local_database_reset.h"

#include "app/errors/global_error_handler.h"
#include "app/startup/app_startup.h"
#include "app/startup/database_reset.h"
#include "domain/core/logger.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"
#include "presentation/core/app_state_access.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <cstdio>
#include <cstdlib>

namespace hortana::presentation {

namespace {

std::optional<LocalDatabaseReset::Target> &installedTarget()
{
    static std::optional<LocalDatabaseReset::Target> target;
    return target;
}

} // namespace

LocalDatabaseReset::Target LocalDatabaseReset::current()
{
    if (installedTarget())
        return *installedTarget();
    Target target;
    target.database = appService<infrastructure::db::LocalDriftDatabase>();
    target.outbox = appService<infrastructure::OutboxRepository>();
    if (const auto *startup = app::AppStartup::instance())
        target.documentsDir = startup->dataDir();
    return target;
}

void LocalDatabaseReset::install(std::optional<Target> target)
{
    installedTarget() = std::move(target);
}

LocalDatabaseReset::LocalDatabaseReset(QObject *parent) : QObject(parent) {}

void LocalDatabaseReset::load()
{
    const auto outbox = current().outbox;
    if (!outbox)
        return;
    [](QPointer<LocalDatabaseReset> self, std::shared_ptr<infrastructure::OutboxRepository> outbox) -> QCoro::Task<> {
        qint64 count = -1;
        try {
            count = co_await outbox->countAllUsers();
        } catch (const std::exception &error) {
            domain::logger.warning(u"Counting the queued operations failed: "_qs + QString::fromUtf8(error.what()));
        }
        if (self && count != self->m_pendingCount) {
            self->m_pendingCount = int(count);
            emit self->pendingCountChanged();
        }
    }(this, outbox);
}

void LocalDatabaseReset::confirm()
{
    const Target target = current();
    const auto refuse = [this](const QString &error) {
        if (auto *handler = app::GlobalErrorHandler::instance())
            handler->handle(error);
        emit failed(error);
    };
    if (target.documentsDir.isEmpty()) {
        refuse(u"The local database's folder is not known."_qs);
        return;
    }
    // Checked before the database closes: once stopped it cannot serve the app again.
    const QFileInfo folder(target.documentsDir);
    if (folder.exists() && !folder.isWritable()) {
        refuse(u"The local database cannot be deleted from "_qs + target.documentsDir);
        return;
    }
    // The write-ahead log holds committed rows until the connection closes; deleting the
    // files under an open connection would leave them behind or let the worker write anew.
    if (target.database)
        target.database->executor().stop();
    const app::DatabaseFileRemoval removal = app::deleteDatabaseFiles(target.documentsDir);
    if (!removal.failure.isEmpty()) {
        refuse(removal.failure);
        return;
    }
    const QString path = QDir(target.documentsDir).filePath(infrastructure::db::databaseFileName);
    if (removal.removed.contains(path))
        domain::logger.fatal(u"🗑️ Database file deleted: "_qs + path);
    domain::logger.fatal(u"🔥 App will now terminate to force clean restart"_qs);
    // Without tearing the app down: its objects would still reach for the closed database.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace hortana::presentation
