// Picking a photo for the pruning coach.
#include "presentation/pruning/pruning_photo_picker.h"

#include "domain/core/logger.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/user_photo_picker.h"
#include "services/sharing/garden_share_helper.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>

#include <stdexcept>

namespace hortana::presentation {

namespace {

// Lets the user pick a picture and hands over the path of a reduced private copy. capture() starts
// a coroutine with its own copy of the sources; the coroutine waits for the gallery, runs
// prepare() and reports back through the picker. The picker may be destroyed during that wait, so
// it is held weakly and checked before use. The picking flag keeps a second pick from starting
// meanwhile.
std::optional<PruningPhotoPicker::Sources> &installedPickerSources()
{
    static std::optional<PruningPhotoPicker::Sources> sources;
    return sources;
}

PruningPhotoPicker::Sources pickerSources()
{
    if (installedPickerSources())
        return *installedPickerSources();
    PruningPhotoPicker::Sources s;
    s.pick = UserPhotoPicker::gallery();
    s.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    s.show = appSnackBar();
    s.texts = appTexts();
    return s;
}

} // namespace

void PruningPhotoPicker::install(std::optional<Sources> sources)
{
    installedPickerSources() = std::move(sources);
}

QString PruningPhotoPicker::prepare(const QString &picked, const QString &dataDir)
{
    QImageReader reader(picked);
    // Applies the stored orientation while reading, so the width below is that of the upright
    // picture.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(("cannot read " + picked + ": " + reader.errorString()).toStdString());
    // Only the width is bounded: 4000 x 3000 becomes 1600 x 1200, while 1200 x 5000 stays as it
    // is.
    if (image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    // Photos of the user's garden stay in a folder of the app's own, never in the shared temporary one.
    const std::optional<QString> folder = services::GardenShareHelper::privateFolder(dataDir, u"pruning"_qs);
    if (!folder)
        throw std::runtime_error("the private photo folder cannot be made");
    const QString path =
        QDir(*folder).filePath(u"pruning_%1.jpg"_qs.arg(QDateTime::currentMSecsSinceEpoch()));
    QImageWriter writer(path, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(image))
        throw std::runtime_error(("cannot write " + path + ": " + writer.errorString()).toStdString());
    return path;
}

QCoro::Task<> runPruningPhotoPick(QPointer<PruningPhotoPicker> self, PruningPhotoPicker::Sources sources)
{
    std::optional<QString> prepared;
    QString failure;
    try {
        if (!sources.pick)
            throw std::runtime_error("no picture picker");
        const std::optional<QString> picked = co_await sources.pick();
        if (picked && !picked->isEmpty())
            prepared = PruningPhotoPicker::prepare(*picked, sources.dataDir);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty()) {
        domain::logger.error(u"Pruning photo pick failed: "_qs + failure);
        // The failure is logged in either case, but the message appears only while the picker
        // still exists.
        if (self && sources.show) {
            app::SnackBar bar;
            bar.text = sources.texts ? sources.texts(u"tPRUNE_PHOTO_FAILED"_qs, {}) : u"tPRUNE_PHOTO_FAILED"_qs;
            bar.tone = app::SnackBar::Tone::error;
            sources.show(std::move(bar));
        }
    }
    if (!self)
        co_return;
    // Cleared before captured() is sent, so that a handler can start the next pick at once.
    self->setPicking(false);
    if (prepared)
        emit self->captured(*prepared);
}

void PruningPhotoPicker::capture()
{
    if (m_picking)
        return;
    // Set before the coroutine starts, because it runs at once up to its first suspension. A pick
    // that ends without suspending has already cleared the flag on return; setting it afterwards
    // would block later picks.
    setPicking(true);
    (void)runPruningPhotoPick(QPointer<PruningPhotoPicker>(this), pickerSources());
}

void PruningPhotoPicker::setPicking(bool picking)
{
    if (picking == m_picking)
        return;
    m_picking = picking;
    emit pickingChanged();
}

} // namespace hortana::presentation
