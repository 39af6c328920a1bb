// The records below a client (notes, hours) and a garden (work log) in the
// cloud. Never throws: a failure is logged and answered with an empty list,
// null or false.
#pragma once

#include "domain/clients/client_records.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QList>

#include <optional>

namespace hortana::infrastructure {

class ClientSubentitiesRepo final
{
public:
    explicit ClientSubentitiesRepo(CloudService &cloud) : m_cloud(cloud) {}

    // Latest edit first.
    [[nodiscard]] QCoro::Task<QList<domain::ClientNote>> fetchNotes(QString clientId);
    // Null without a signed-in user (nothing is sent) or on failure.
    [[nodiscard]] QCoro::Task<std::optional<domain::ClientNote>> insertNote(QString clientId,
                                                                            std::optional<QString> content,
                                                                            std::optional<QString> title);
    [[nodiscard]] QCoro::Task<bool> updateNote(QString noteId, std::optional<QString> title,
                                               std::optional<QString> content);
    [[nodiscard]] QCoro::Task<bool> deleteNote(QString noteId);

    // Latest day first.
    [[nodiscard]] QCoro::Task<QList<domain::ClientTimeEntry>> fetchTimeEntries(QString clientId);
    [[nodiscard]] QCoro::Task<std::optional<domain::ClientTimeEntry>> insertTimeEntry(
        QString clientId, QDate date, double hours, std::optional<double> hourlyRate,
        std::optional<QString> description);
    [[nodiscard]] QCoro::Task<bool> deleteTimeEntry(QString entryId);

    // Latest day first, then latest written first.
    [[nodiscard]] QCoro::Task<QList<domain::GardenLogEntry>> fetchGardenLog(qint64 gardenId);
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenLogEntry>> insertGardenLog(
        qint64 gardenId, QDate date, QString title, std::optional<QString> description);
    [[nodiscard]] QCoro::Task<bool> deleteGardenLog(QString entryId);

private:
    [[nodiscard]] std::optional<QString> uid() const;
    [[nodiscard]] QCoro::Task<bool> removeRow(QString table, QString id, QString failureText);

    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
