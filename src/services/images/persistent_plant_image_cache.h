// One image per catalogue plant on disk ("plant_images/<id>/priority.webp"),
// downloaded once and then served from the file, also after a restart.
#pragma once

#include <QCoroTask>

#include <QFuture>
#include <QHash>
#include <QNetworkAccessManager>
#include <QString>

#include <memory>
#include <optional>

namespace hortana::services {

class PersistentPlantImageCache final
{
public:
    explicit PersistentPlantImageCache(QString documentsDir);

    // The plant's file: from disk when it exists (the address is not compared), else
    // downloaded from `imageUrl`; nothing for an empty address or a failed download.
    [[nodiscard]] QCoro::Task<std::optional<QString>> getOrDownloadPriorityImage(QString imageUrl, QString plantKey);

    // The one lookup per (plant id, address) of this process: a pending or finished
    // lookup is shared, a failed one is kept until the process ends.
    [[nodiscard]] QCoro::Task<std::optional<QString>> lookup(qint64 plantId, QString imageUrl);
    // The answer of that lookup once it has finished, without waiting: nothing while it is
    // pending or before it is asked for, else the file or nothing for no image.
    [[nodiscard]] std::optional<std::optional<QString>> finishedLookup(qint64 plantId, const QString &imageUrl) const;

    // Writes "meta.json" (download time and address) in the plant folder; never fails.
    static void updateMeta(const QString &imageUrl, const QString &plantFolder);

private:
    QString m_root;
    QNetworkAccessManager m_network;
    QHash<QString, QFuture<std::optional<QString>>> m_lookups;
};

} // namespace hortana::services
