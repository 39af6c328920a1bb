// Sharing one garden: its summary text and one picture (the first photo of its notes,
// else the logo) written to a private folder and handed to the share service.
#pragma once

#include "domain/garden/garden.h"
#include "domain/note/note.h"
#include "services/photos/note_photo_downloads.h"
#include "services/sharing/share_service.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace hortana::services {

class GardenShareHelper final
{
public:
    static constexpr auto summaryFileName = "garden_summary.txt";
    static constexpr auto imageFileName = "shared_garden_image.jpg";
    static constexpr auto placeholderAsset = ":/assets/logos/Hortana_logo-solo2.png";
    static constexpr auto photoBucket = "note-photo";
    static constexpr int photoTimeoutMs = 15000;
    static constexpr int signedSeconds = 600;

    struct Dependencies
    {
        std::function<QString(const QString &key)> translate;
        // The product's web address the text ends with.
        QString webAddress;
        // The note bloc's loaded notes; none while they are not loaded.
        std::function<std::optional<QList<domain::Note>>()> loadedNotes;
        // The bytes of a stored note photo; none for anything but a 200 answer.
        std::function<QCoro::Task<std::optional<QByteArray>>(QString path)> downloadPhoto;
        // The fallback picture; empty when it cannot be read.
        std::function<QByteArray()> placeholder;
        // The folder both files go to; none when it cannot be made.
        std::function<std::optional<QString>()> folder;
        std::function<QCoro::Task<void>(ShareRequest request)> share;
        // Shows a failure to the user (the translated "tSHARE_FAILED").
        std::function<void(const QString &text)> failed;
    };

    explicit GardenShareHelper(Dependencies dependencies) : m_deps(std::move(dependencies)) {}

    // Never throws: any failure ends the share with "tSHARE_FAILED".
    [[nodiscard]] QCoro::Task<void> shareGarden(domain::Garden garden) const;

    // The stored path of the first photo of the notes linked to the garden, in note order.
    [[nodiscard]] static std::optional<QString> firstPhotoPath(const QList<domain::Note> &notes, qint64 gardenId);
    // "<base>/<name>", made readable by the owner only; none when it cannot be made so.
    [[nodiscard]] static std::optional<QString> privateFolder(const QString &base,
                                                              const QString &name = QStringLiteral("shared"));
    // Signs `path` in the note-photo bucket and GETs it within the time-out; none when
    // it cannot be signed or fetched, or the answer is not 200.
    [[nodiscard]] static QCoro::Task<std::optional<QByteArray>> downloadSigned(SignUrl sign,
                                                                              QNetworkAccessManager &network,
                                                                              QString path);

private:
    [[nodiscard]] QCoro::Task<void> share(domain::Garden garden) const;

    Dependencies m_deps;
};

} // namespace hortana::services
