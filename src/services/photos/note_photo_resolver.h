// Which picture a note photo shows: its device copy, else the cloud copy
// through a signed address (fetched into the note photo folder meanwhile),
// else the placeholder.
#pragma once

#include "infrastructure/datasources/note/note_local_data_source.h"
#include "services/photos/note_photo_downloads.h"

#include <QCoroTask>

#include <QNetworkAccessManager>
#include <QString>

#include <memory>
#include <optional>

namespace hortana::services {

struct ResolvedPhotoSource final
{
    enum class Kind { local, remote, placeholder };
    Kind kind = Kind::placeholder;
    // The file path (local) or the signed address (remote); none for the placeholder.
    std::optional<QString> address;

    bool operator==(const ResolvedPhotoSource &) const = default;
};

class NotePhotoResolver final : public std::enable_shared_from_this<NotePhotoResolver>
{
public:
    static constexpr int signedSeconds = 3600;

    NotePhotoResolver(std::shared_ptr<infrastructure::NotePhotoLocalDataSource> photos, SignUrl sign, QString folder);

    // Starts the background download of a remote copy without waiting for it.
    [[nodiscard]] QCoro::Task<ResolvedPhotoSource> resolve(QString photoId);
    // The background download itself, for a caller that wants to await it.
    [[nodiscard]] QCoro::Task<void> cacheRemote(QString photoId, QString remotePath, QString signedUrl);

private:
    std::shared_ptr<infrastructure::NotePhotoLocalDataSource> m_photos;
    SignUrl m_sign;
    QString m_folder;
    QNetworkAccessManager m_network;
};

} // namespace hortana::services
