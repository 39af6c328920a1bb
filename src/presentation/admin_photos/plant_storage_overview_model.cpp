// Listing one plant's pictures for the storage overview.
#include "presentation/admin_photos/plant_storage_overview_model.h"

#include "infrastructure/cloud/cloud_service.h"
#include "presentation/admin_photos/admin_photo_backend.h"
#include "services/images/plant_storage_service.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Long enough to look through the sheet; the addresses are made anew on each load.
constexpr int thumbnailSeconds = 600;

} // namespace

PlantStorageOverviewModel::PlantStorageOverviewModel(QObject *parent) : QObject(parent) {}

void PlantStorageOverviewModel::setPlantId(qint64 id)
{
    // Setting the plant does not load anything. The folders of the previous plant stay until
    // load() is called and succeeds.
    if (id == m_plantId)
        return;
    m_plantId = id;
    emit plantChanged();
}

QString PlantStorageOverviewModel::summary() const
{
    return u"%1 Ordner · %2 Bild(er)"_qs.arg(m_folders.size()).arg(m_totalFiles);
}

void PlantStorageOverviewModel::load()
{
    m_loading = true;
    m_error.clear();
    // Numbers each load so that a late answer can be recognised. If load 1 is still waiting when
    // load 2 starts, m_generation is 2, and load 1 finds 1 != 2 and drops its result.
    const int generation = ++m_generation;
    emit changed();
    // The plant ID is passed by value, so that the listing and the paths built from it belong to
    // one plant even if setPlantId() is called meanwhile.
    [](QPointer<PlantStorageOverviewModel> self, qint64 plantId, int generation) -> QCoro::Task<> {
        const auto cloud = AdminPhotoBackend::current().cloud;
        QVariantList folders;
        int total = 0;
        QString error;
        try {
            if (!cloud)
                throw std::runtime_error("no cloud");
            services::PlantStorageService storage(*cloud);
            auto listing = storage.overviewFor(plantId);
            const services::PlantStorageOverview overview = co_await std::move(listing);
            QStringList paths;
            for (const auto &folder : overview.folders)
                for (const QString &file : folder.files)
                    paths << QString::number(plantId) + u'/' + folder.name + u'/' + file;
            QHash<QString, QString> signedUrls;
            // Without files there is nothing to sign, so the second request is left out.
            if (!paths.isEmpty()) {
                auto signing = cloud->createSignedUrls(u"plant-images"_qs, paths, thumbnailSeconds);
                // Addresses are filed by path, so the order of the answers does not matter. Paths
                // without an address are simply not entered.
                for (const auto &answer : co_await std::move(signing))
                    if (answer.signedUrl)
                        signedUrls.insert(answer.path, *answer.signedUrl);
            }
            for (const auto &folder : overview.folders) {
                QVariantList thumbnails;
                // A file without a signed address adds an empty string, which keeps the thumbnails
                // in step with the folder's files. Three files with one unsigned still give three
                // entries.
                for (const QString &file : folder.files)
                    thumbnails << signedUrls.value(QString::number(plantId) + u'/' + folder.name + u'/' + file);
                folders << QVariantMap{{u"name"_qs, folder.name}, {u"label"_qs, folder.label()},
                                       {u"count"_qs, folder.count()}, {u"thumbnails"_qs, thumbnails}};
            }
            total = overview.totalFiles();
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
        }
        // Answers for a sheet that closed, or for an older load, change nothing.
        if (!self || generation != self->m_generation)
            co_return;
        self->m_loading = false;
        self->m_error = error;
        // A failed load reports its error but keeps the folders and the file count of the last
        // successful one.
        if (error.isEmpty()) {
            self->m_folders = folders;
            self->m_totalFiles = total;
        }
        emit self->changed();
    }(this, m_plantId, generation);
}

} // namespace hortana::presentation
