// The gallery picker and the standard photo compression.
#include "presentation/core/user_photo_picker.h"

#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "presentation/shared/file_dialog_choice.h"
#include "services/images/image_compression_helper.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace hortana::presentation {

namespace {

// Takes a user photo from the picker through compression and answers QML by signal. The call to
// pick() raises the picking flag and starts runPick(), which awaits the chosen file, compresses it
// while busy is raised, and lowers both flags before the answer. Picker and compression come from
// the installed Backend or else from the desktop defaults, and are looked up anew at each pick().
std::optional<UserPhotoPicker::Backend> &installedBackend()
{
    static std::optional<UserPhotoPicker::Backend> backend;
    return backend;
}

QCoro::Task<std::optional<QString>> pickFromGallery()
{
    auto *dialog = new QFileDialog(nullptr, QString(),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   u"Images (*.jpg *.jpeg *.png *.webp *.bmp *.gif *.heic)"_qs);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    co_return co_await chosenFile(dialog);
}

UserPhotoPicker::Backend backend()
{
    if (installedBackend())
        return *installedBackend();
    UserPhotoPicker::Backend built;
    built.pick = pickFromGallery;
    built.compress = [](const QString &file) -> std::optional<QString> {
        // Looked up at each compression, so the app's registered helper is preferred whenever
        // there is one; otherwise a temporary helper does the work.
        app::AppStartup *startup = app::AppStartup::instance();
        if (startup && startup->services().isRegistered<services::ImageCompressionHelper>())
            return startup->services().get<services::ImageCompressionHelper>()->compressUserPhoto(file);
        return services::ImageCompressionHelper().compressUserPhoto(file);
    };
    return built;
}

} // namespace

// The backend is a copy in the coroutine's frame, so it stays valid when install() replaces the
// backend or the picker object goes while the dialog is open.
QCoro::Task<> runPick(QPointer<UserPhotoPicker> self, UserPhotoPicker::Backend backend)
{
    std::optional<QString> chosen;
    try {
        // Both the call and the awaited task may throw. Either way chosen stays empty, and the
        // failure then takes the path of a dismissed picker.
        auto picking = backend.pick();
        chosen = co_await std::move(picking);
    } catch (const std::exception &error) {
        domain::logger.error(u"Photo picker failed"_qs, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (!chosen) {
        self->setPicking(false);
        co_return;
    }
    self->setBusy(true);
    std::optional<QString> compressed;
    QString failure;
    try {
        compressed = backend.compress(*chosen);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Both flags are lowered before the answer, so that a handler of picked() or failed() can call
    // pick() again at once; with either still raised, that call would be ignored.
    self->setBusy(false);
    self->setPicking(false);
    if (!failure.isEmpty())
        emit self->failed(failure);
    else
        emit self->picked(compressed.value_or(QString()));
}

std::function<QCoro::Task<std::optional<QString>>()> UserPhotoPicker::gallery()
{
    return backend().pick;
}

void UserPhotoPicker::install(std::optional<Backend> backend)
{
    installedBackend() = std::move(backend);
}

void UserPhotoPicker::pick()
{
    // While the dialog is open only m_picking is set, as m_busy follows once a file is chosen;
    // without the second test another call would open a second dialog.
    if (m_busy || m_picking)
        return;
    setPicking(true);
    (void)runPick(QPointer<UserPhotoPicker>(this), backend());
}

void UserPhotoPicker::setPicking(bool picking)
{
    if (picking == m_picking)
        return;
    m_picking = picking;
    emit pickingChanged();
}

void UserPhotoPicker::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace hortana::presentation
