// The administrators' photo upload against a running dev cloud: five 12-megapixel photos
// compressed (1024 px, 350 KB) and uploaded through the upload dialog's model, with the
// folder preparation and the column rewrite, beside the same five uploaded uncompressed.
// Prints the time per photo of each; the goal is under 2 s per photo.
//
//   admin_upload_bench [DEV_CLOUD_DATA_DIR]   (default: the test fixture's folder)
#include "bench_await.h"
#include "dev_cloud_database.h"

#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "presentation/discover/admin_plant_image_upload.h"
#include "presentation/shared/plant_variant.h"
#include "services/images/image_compression_helper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using namespace hortana;
using infrastructure::CloudQuery;
using Json = nlohmann::ordered_json;
using bench::await;

namespace {

// Writes synthetic JPEGs to a temporary folder, inserts a plant to attach them to, and times two
// ways of storing them in the cloud. The first goes through the upload model, whose finished
// signal ends a local event loop; the second awaits one direct upload after another. Both work on
// the same files and the same plant, and both totals are divided by the photo count. Exit code 2
// means no running dev cloud was found, 1 a failed or incomplete upload.
constexpr int photoCount = 5;

// A photo-like 4000 × 3000 picture: gradients with leaves of colour and grain, so that the
// JPEG is as large as a camera's.
QString writePhoto(const QString &path, int seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 4000, 3000);
    // The seed turns both hues, so the five photos differ: seed 0 runs from hue 0 to 120, seed 4
    // from 200 to 320.
    sky.setColorAt(0, QColor::fromHsv((seed * 50) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 50 + 120) % 360, 200, 90));
    QPainter painter(&image);
    painter.fillRect(image.rect(), sky);
    // A fixed seed per photo repeats the same random sequence in every run, which keeps file sizes
    // comparable between runs.
    QRandomGenerator random(quint32(seed + 1));
    for (int i = 0; i < 4000; ++i) {
        painter.setBrush(QColor::fromHsv(80 + int(random.bounded(60)), 150 + int(random.bounded(100)),
                                         60 + int(random.bounded(180))));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(4000.0), random.bounded(3000.0)), 10 + random.bounded(60.0),
                            5 + random.bounded(30.0));
    }
    // The painter has to let go of the image before the loop below writes to its scan lines
    // directly.
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The grain lies between -12 and 11 and is added to all three channels alike, so it
            // changes brightness more than hue. Fine noise of this kind compresses badly, which is
            // what makes the files large.
            const int grain = int(random.bounded(24)) - 12;
            const QRgb p = line[x];
            // Without the clamp a channel could leave its byte: 250 + 11 would be 261 and is held
            // at 255, 5 - 12 would be -7 and is held at 0.
            line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                           std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    image.save(path, "JPEG", 92);
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<bench::DevCloudSettings> devCloud = bench::runningDevCloud(argc, argv, "admin_upload_bench");
    if (!devCloud)
        return 2;
    const QString &url = devCloud->url;
    const auto env = [&devCloud](const char *key) { return devCloud->value(key); };
    // The service key stands in for an administrator: the same requests, no sign-in.
    auto cloud = std::make_shared<infrastructure::SupabaseCloudService>(
        infrastructure::CloudConfig{QUrl(url), env("HORTANA_CLOUD_SERVICE_KEY")},
        std::make_unique<infrastructure::MemorySessionStore>());
    // Holds the photos and is also the folder given to the compression helper; it is deleted with
    // its contents when main returns, so it must outlive both uploads.
    QTemporaryDir dir;
    QStringList photos;
    qint64 totalBytes = 0;
    for (int i = 0; i < photoCount; ++i) {
        photos.append(writePhoto(dir.filePath(u"photo_%1.jpg"_qs.arg(i)), i));
        totalBytes += QFileInfo(photos.last()).size();
    }
    std::printf("admin_upload_bench: %d photos of 4000 x 3000, %.1f MB each on average\n", photoCount,
                double(totalBytes) / photoCount / 1e6);
    // await rethrows what a task threw, so a failed cloud call anywhere below ends in the one
    // handler at the end.
    try {
        await(bench::unit(cloud->initialize()));
        // The time in milliseconds gives each run a Latin name of its own.
        const QString latin = u"Malus bench %1"_qs.arg(QDateTime::currentMSecsSinceEpoch());
        Json row = Json::object();
        row["name_latin"] = latin.toStdString();
        row["name_common"] = "Bench apple";
        // The insert asks for the id of the new row, which both the model's plant and the raw
        // upload paths need.
        const qint64 plantId =
            await(cloud->single(CloudQuery::from(u"plants"_qs).insert(row).select(u"id"_qs))).at("id").get<qint64>();

        // Compressed, through the dialog's model.
        presentation::AdminUploadBackend backend;
        backend.cloud = cloud;
        const services::ImageCompressionHelper compression(dir.path());
        // The lambda keeps a reference to the helper, which is declared before the model and so is
        // destroyed after it.
        backend.compress = [&compression](const QString &path) { return compression.compressImage(path, 1024, 350); };
        backend.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
        // Installed before the model is created, so the cloud, the compression and the clock are
        // in place when it starts working.
        presentation::AdminUploadBackend::install(backend);
        presentation::AdminPlantImageUploadModel model;
        model.setPlant(presentation::plantToVariant(domain::Plant(plantId, u"Bench apple"_qs, latin)));
        QVariantList picked;
        for (const QString &photo : photos)
            picked.append(photo);
        model.addPicked(picked);
        QEventLoop loop;
        // -1 means that the model has not finished yet; the signal replaces it with the number of
        // photos done, which may be 0.
        int ok = -1;
        // Connected before the start, since a finished signal sent during startUpload would
        // otherwise be missed.
        QObject::connect(&model, &presentation::AdminPlantImageUploadModel::finished, &loop, [&](int done, int) {
            ok = done;
            loop.quit();
        });
        QElapsedTimer timer;
        timer.start();
        model.startUpload();
        // If the signal already came during startUpload, its quit had no loop to end, and entering
        // the loop now would wait forever.
        if (ok < 0)
            loop.exec();
        const double compressedMs = double(timer.nsecsElapsed()) / 1e6;
        // With fewer photos uploaded, dividing by the full count would make the time per photo
        // look too good, so no figures are printed.
        if (ok != photoCount) {
            std::fprintf(stderr, "admin_upload_bench: only %d of %d photos were uploaded\n", ok, photoCount);
            return 1;
        }

        // Uncompressed, one upload after the other.
        infrastructure::StorageFileOptions options;
        options.contentType = u"image/jpeg"_qs;
        // Upsert lets an upload replace an object that already exists under the same path.
        options.upsert = true;
        timer.restart();
        for (int i = 0; i < photoCount; ++i) {
            // For plant 17 the first path is 17/image_card/raw_0.jpg; the index keeps the five
            // uploads from overwriting each other.
            const QString path = u"%1/image_card/raw_%2.jpg"_qs.arg(plantId).arg(i);
            await(cloud->uploadFile(u"plant-images"_qs, path, photos.at(i), options));
        }
        const double rawMs = double(timer.nsecsElapsed()) / 1e6;

        std::printf("compressed and uploaded (with the 8 folder placeholders and the column rewrite): %.0f ms per photo\n",
                    compressedMs / photoCount);
        std::printf("uploaded uncompressed: %.0f ms per photo\n", rawMs / photoCount);
        // The comparison is strict: 7500 ms for five photos is 1500 each and met, 10000 ms is
        // exactly 2000 and missed. The exit code does not depend on it.
        std::printf("goal: under 2000 ms per photo -> %s\n", compressedMs / photoCount < 2000 ? "met" : "missed");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "admin_upload_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
