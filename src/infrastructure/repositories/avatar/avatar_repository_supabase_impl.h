// Buying a custom avatar: the picture goes to the public avatar bucket, the
// back end charges the Mossbits and sets it; a refused purchase removes it again.
#pragma once

#include "domain/repositories/avatar_repository.h"
#include "domain/core/map_reader.h"
#include "infrastructure/cloud/cloud_service.h"

#include <functional>
#include <optional>

namespace hortana::infrastructure {

class AvatarRepositorySupabaseImpl final : public domain::AvatarRepository
{
public:
    static constexpr auto bucket = "user-avatars";

    // Shrinks a picture to a JPEG file of bounded size: source path, target size in
    // pixels, size limit in kilobytes, minimum width and height; nothing when it cannot.
    using ImageCompressor = std::function<std::optional<QString>(const QString &, int, int, int, int)>;

    // Without a compressor the picked file is uploaded as it is.
    explicit AvatarRepositorySupabaseImpl(CloudService &cloud, ImageCompressor compressor = {})
        : m_cloud(cloud)
        , m_compressor(std::move(compressor))
    {
    }

    [[nodiscard]] QCoro::Task<domain::CustomAvatarResult> purchaseAndSetCustomAvatar(QString imageFilePath,
                                                                                     QString userId) override;

    // Maps the procedure's answer; `uploadedUrl` stands in for a missing avatar
    // address. Throws domain::MapReadError on a value of the wrong type.
    [[nodiscard]] static domain::CustomAvatarResult parseAnswer(const domain::Json &answer, const QString &uploadedUrl);

private:
    [[nodiscard]] QCoro::Task<> safeRemove(std::optional<QString> path);

    CloudService &m_cloud;
    ImageCompressor m_compressor;
};

} // namespace hortana::infrastructure
