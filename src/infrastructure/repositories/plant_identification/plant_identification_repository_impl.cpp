// Identification and quota results.
#include "infrastructure/repositories/plant_identification/plant_identification_repository_impl.h"

namespace hortana::infrastructure {

using domain::fail;
using domain::UnableToIdentify;

PlantIdentificationRepositoryImpl::PlantIdentificationRepositoryImpl(SupabasePlantNETApi &api, IsOnline isOnline)
    : m_api(api)
    , m_isOnline(std::move(isOnline))
{
}

QCoro::Task<domain::Result<domain::IdentificationAnswer>>
PlantIdentificationRepositoryImpl::identifyPlant(QList<domain::IdentificationPhoto> photos, QString userId)
{
    // Both limits are checked before anything is sent, and reaching a limit exactly is allowed: 20
    // photos pass, 21 do not.
    if (photos.size() > MaxPhotos)
        co_return fail<UnableToIdentify>(u"Too many photos: at most %1 per identification"_qs.arg(MaxPhotos));
    for (const domain::IdentificationPhoto &photo : photos) {
        if (photo.jpeg.size() > MaxPhotoBytes)
            co_return fail<UnableToIdentify>(u"Photo too large: at most 10 MB per photo"_qs);
    }
    // Without an `isOnline` function the connection is not checked and the request is simply
    // tried.
    if (m_isOnline && !m_isOnline())
        co_return fail<UnableToIdentify>(u"No internet connection"_qs);
    try {
        // The photos and the user id are moved into the call and must not be read after it.
        domain::Json body = co_await m_api.identifyPlant(std::move(photos), std::move(userId));
        domain::IdentificationAnswer answer;
        answer.body = std::move(body);
        co_return answer;
    } catch (const PlantapiError &error) {
        // An error of the API keeps the failure it carries; other exceptions become
        // UnableToIdentify with their text.
        co_return fail(error.failure());
    } catch (const std::exception &error) {
        co_return fail<UnableToIdentify>(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<domain::Result<domain::PlantnetQuota>> PlantIdentificationRepositoryImpl::getQuota()
{
    // Being offline gives the shared NetworkFailure here, while identifyPlant reports it as
    // UnableToIdentify with a text, so a caller handling both has to know both forms.
    if (m_isOnline && !m_isOnline())
        co_return fail(domain::NetworkFailure::instance());
    try {
        domain::PlantnetQuota quota = co_await m_api.getQuota();
        co_return quota;
    } catch (const PlantapiError &error) {
        co_return fail(error.failure());
    } catch (const std::exception &error) {
        co_return fail<UnableToIdentify>(QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::infrastructure
