// The reset of the local database that a long press of the home page's logo offers: the
// confirmation names the operations still waiting for the cloud, since they go with the file.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class OutboxRepository;
namespace db {
class LocalDriftDatabase;
}
} // namespace hortana::infrastructure

namespace hortana::presentation {

class LocalDatabaseReset : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Queued operations of every user; -1 until counted or when there is no database.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)

public:
    struct Target
    {
        std::shared_ptr<infrastructure::db::LocalDriftDatabase> database;
        std::shared_ptr<infrastructure::OutboxRepository> outbox;
        QString documentsDir;
    };
    // The installed target, else the app's database in its documents folder.
    [[nodiscard]] static Target current();
    static void install(std::optional<Target> target);

    explicit LocalDatabaseReset(QObject *parent = nullptr);

    [[nodiscard]] int pendingCount() const { return m_pendingCount; }
    // Counts the queued operations.
    Q_INVOKABLE void load();
    // Stops the database thread, deletes "db.sqlite" with its journal files and ends the
    // process with code 0, also when there was no file. A folder the files cannot be
    // deleted from, or a deletion that fails, goes to the global error handler and answers
    // failed(); the process goes on.
    Q_INVOKABLE void confirm();

signals:
    void pendingCountChanged();
    void failed(const QString &error);

private:
    int m_pendingCount = -1;
};

} // namespace hortana::presentation
