// Buying a custom avatar with Mossbits.
#include "infrastructure/repositories/avatar/avatar_repository_supabase_impl.h"

#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/repositories/json_object.h"

#include <QUuid>

namespace hortana::infrastructure {

using domain::Json;

namespace {

constexpr int TargetSize = 400;
constexpr int SizeLimitKb = 100;
constexpr int MinimumEdge = 200;

// A whole number of the answer: 0 when missing, a fraction truncated.
qint64 wholeNumber(const Json &map, const char *key)
{
    const Json *value = domain::presentValue(map, key);
    if (value && value->is_number_float())
        return static_cast<qint64>(value->get<double>());
    return domain::readInt(map, key);
}

bool succeeded(const Json &answer)
{
    const Json *success = domain::presentValue(answer, "success");
    return success && success->is_boolean() && success->get<bool>();
}

StorageFileOptions jpegUpload()
{
    StorageFileOptions options;
    options.contentType = QStringLiteral("image/jpeg");
    options.cacheControl = QStringLiteral("3600");
    options.upsert = false;
    return options;
}

} // namespace

domain::CustomAvatarResult AvatarRepositorySupabaseImpl::parseAnswer(const Json &answer, const QString &uploadedUrl)
{
    const Json map = answer.is_object() ? answer : Json::object();
    if (succeeded(map)) {
        return domain::CustomAvatarSuccess{wholeNumber(map, "mossbits_spent"), wholeNumber(map, "new_balance"),
                                           domain::readOptText(map, "avatar_url").value_or(uploadedUrl)};
    }
    const QString error = domain::readOptText(map, "error").value_or(u"unknown"_qs);
    if (error == u"insufficient_mossbits")
        return domain::CustomAvatarInsufficientMossbits{wholeNumber(map, "required"), wholeNumber(map, "current")};
    if (error == u"rank_too_low")
        return domain::CustomAvatarRankTooLow{};
    return domain::CustomAvatarError{error};
}

QCoro::Task<domain::CustomAvatarResult> AvatarRepositorySupabaseImpl::purchaseAndSetCustomAvatar(QString imageFilePath,
                                                                                                 QString userId)
{
    std::optional<QString> uploaded;
    bool charged = false;
    try {
        std::optional<QString> compressed;
        if (m_compressor)
            compressed = m_compressor(imageFilePath, TargetSize, SizeLimitKb, MinimumEdge, MinimumEdge);
        const QString path = userId + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpg"_qs;
        const QString bucketName = QString::fromLatin1(bucket);
        (void)co_await m_cloud.uploadFile(bucketName, path, compressed.value_or(imageFilePath), jpegUpload());
        uploaded = path;
        const QString url = m_cloud.publicUrl(bucketName, path);

        const Json params = jsonParam("p_avatar_url", url);
        const Json answer = co_await m_cloud.rpc(u"purchase_custom_avatar"_qs, params);
        if (succeeded(answer)) {
            // Paid: the picture is the user's avatar now, whatever reading the rest gives.
            charged = true;
            co_return parseAnswer(answer, url);
        }
        co_await safeRemove(uploaded);
        uploaded.reset();
        co_return parseAnswer(answer, url);
    } catch (const std::exception &error) {
        domain::logger.error(u"purchaseAndSetCustomAvatar failed"_qs, QString::fromUtf8(error.what()));
    }
    if (!charged)
        co_await safeRemove(uploaded);
    co_return domain::CustomAvatarError{u"upload_failed"_qs};
}

QCoro::Task<> AvatarRepositorySupabaseImpl::safeRemove(std::optional<QString> path)
{
    if (!path)
        co_return;
    try {
        const QString bucketName = QString::fromLatin1(bucket);
        const QStringList paths{*path};
        (void)co_await m_cloud.removeObjects(bucketName, paths);
    } catch (const std::exception &) {
        // Clean-up never fails the purchase.
    }
}

} // namespace hortana::infrastructure
