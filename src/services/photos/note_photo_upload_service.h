// Uploads one note photo to the bucket "note-photo" under its garden context.
#pragma once

#include <QCoroTask>

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

// The garden context that travels with an upload and decides its storage path.
struct NotePhotoUploadMeta final
{
    qint64 gardenId = 0;
    QString gardenName;
    std::optional<qint64> gardenPlantId;
    // Present exactly when a garden plant was found.
    std::optional<QString> latinName;
    std::optional<QString> variant;

    // The form the note state carries it in: "gardenId", "gardenName", "gardenPlantId",
    // "latinName", "variant" (the last three only when present).
    [[nodiscard]] QVariantMap toVariant() const;
    [[nodiscard]] static NotePhotoUploadMeta fromVariant(const QVariantMap &map);

    bool operator==(const NotePhotoUploadMeta &) const = default;
};

class NotePhotoUploadService final
{
public:
    using Clock = std::function<QDateTime()>;

    explicit NotePhotoUploadService(infrastructure::CloudService &cloud, Clock clock = {});

    static constexpr int maxSecondsAhead = 10;

    // The storage path of the uploaded object, or nothing when the upload failed.
    // An existing object is never overwritten: a taken path moves the stamp on by a second.
    [[nodiscard]] QCoro::Task<std::optional<QString>> uploadNotePhoto(QString localFile, NotePhotoUploadMeta meta,
                                                                      QString userId);

private:
    infrastructure::CloudService &m_cloud;
    Clock m_clock;
};

} // namespace hortana::services
