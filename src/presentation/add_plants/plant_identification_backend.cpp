// The app's side of the photo identification screen.
#include "presentation/add_plants/plant_identification_backend.h"

#include "app/i18n/localization.h"
#include "application/user/user_cubit.h"
#include "domain/core/db_failure.h"
#include "domain/core/plantapi_failure.h"
#include "domain/usecases/get_plant_by_latin_name.h"
#include "domain/usecases/identify_plant_use_case.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/snack_bars.h"
#include "presentation/shared/card_photo_credits.h"
#include "services/device/temporary_folder.h"
#include "services/images/image_compression_helper.h"
#include "services/images/platform_image_compressor.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>
#include <utility>

namespace hortana::presentation {

namespace {

// Supplies the callables through which the identification screen reaches the app: a bundle
// installed beforehand, or one assembled on request from the app's services. The identification,
// user, lookup and contribution callables hold weak pointers and lock them when called, so a
// bundle kept by a screen does not keep those services alive and each call has to cope with one
// that is gone. The installed bundle sits in a function-local static that install() replaces and
// current() copies, so a holder keeps the bundle it took even after a later install.
std::optional<PlantIdentificationBackend> &installed()
{
    static std::optional<PlantIdentificationBackend> backend;
    return backend;
}

// The compressed copy of a picked photo and its bytes, away from the UI thread. The copy
// has a fixed name, so it goes into the app's own owner-only temporary folder.
QCoro::Task<QByteArray> prepareOnWorker(QString path)
{
    // A future carries only Qt's own exception type across (any other arrives as a bare
    // "std::exception"), so the worker hands its error over as text.
    QFuture<std::pair<QByteArray, QString>> running = QtConcurrent::run([path]() -> std::pair<QByteArray, QString> {
        // Whatever the compression or the read throws as a std::exception ends here as text in the
        // second half of the pair; on success that half is empty, which is how the awaiting side
        // tells the two apart.
        try {
            const services::ImageCompressionHelper helper(services::temporaryFolder());
            return {services::readWholeFile(helper.compressImageToJpeg(path)), QString()};
        } catch (const std::exception &error) {
            return {QByteArray(), QString::fromUtf8(error.what())};
        }
    });
    // The coroutine suspends here, so the calling thread stays free while the worker compresses.
    const std::pair<QByteArray, QString> prepared = co_await running;
    // Turned back into an exception on the awaiting side, so a submission handles a failed photo
    // in the same catch as its other errors.
    if (!prepared.second.isEmpty())
        throw std::runtime_error(prepared.second.toStdString());
    co_return prepared.first;
}

PlantIdentificationBackend appBackend()
{
    PlantIdentificationBackend backend;
    const std::weak_ptr<domain::IdentifyPlantUseCase> identify = appService<domain::IdentifyPlantUseCase>();
    backend.identify = [identify](QList<domain::IdentificationPhoto> photos,
                                  QString userId) -> QCoro::Task<domain::Result<domain::IdentificationAnswer>> {
        // The locked pointer lives in the coroutine's frame, so the use case stays alive across
        // the await below even if the app drops it meanwhile.
        const auto useCase = identify.lock();
        if (!useCase)
            co_return domain::fail<domain::UnableToIdentify>(u"Unexpected error: no identification service"_qs);
        co_return co_await useCase->call(std::move(photos), std::move(userId));
    };
    const std::weak_ptr<application::UserCubit> user = appService<application::UserCubit>();
    backend.userId = [user] {
        const auto cubit = user.lock();
        // Without a cubit the id is empty, which submit() treats as nobody being signed in.
        return cubit ? cubit->state().id : QString();
    };
    const std::weak_ptr<domain::GetPlantByLatinName> byLatinName = appService<domain::GetPlantByLatinName>();
    backend.lookup = [byLatinName](QString latinName) -> QCoro::Task<domain::Result<domain::Plant>> {
        const auto useCase = byLatinName.lock();
        // A missing service is reported as a failed result rather than thrown, so callers take
        // their ordinary failure path.
        if (!useCase)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await useCase->call(std::move(latinName));
    };
    const CardPhotoCredits credits = CardPhotoCredits::through(appService<infrastructure::CloudService>());
    backend.cardCredit = credits.cardCredit;
    backend.signedUrl = credits.signedUrl;
    const std::weak_ptr<services::IdentificationPhotoContributionService> contributions =
        appService<services::IdentificationPhotoContributionService>();
    backend.contribute = [contributions](domain::GardenPlant gardenPlant, QList<services::IdentificationPhoto> photos,
                                         QString userId) {
        // The result is discarded, so the caller learns nothing of the outcome; without the
        // service the photos are simply dropped.
        if (const auto service = contributions.lock())
            (void)service->contribute(std::move(gardenPlant), std::move(photos), std::move(userId));
    };
    backend.gardens = appGardenBloc();
    backend.prepare = prepareOnWorker;
    backend.show = [](app::SnackBar bar) {
        if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
            queue->show(std::move(bar));
    };
    backend.texts = [](const QString &key, const QVariantMap &args) {
        app::Localization *localization = app::Localization::instance();
        // Without a localization the key itself is shown, so a message is never blank for that
        // reason.
        return localization ? localization->translations().text(key, args) : key;
    };
    backend.scheduler = std::make_shared<app::QtScheduler>();
    return backend;
}

} // namespace

PlantIdentificationBackend PlantIdentificationBackend::current()
{
    // With nothing installed the bundle is built anew on each call, from the services registered
    // at that moment.
    return installed() ? *installed() : appBackend();
}

void PlantIdentificationBackend::install(std::optional<PlantIdentificationBackend> backend)
{
    // Passing nullopt removes the installed bundle, and current() goes back to the app's own.
    installed() = std::move(backend);
}

} // namespace hortana::presentation
