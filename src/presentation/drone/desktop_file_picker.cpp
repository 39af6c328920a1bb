// Picking a file with the desktop's file dialog.
#include "presentation/drone/desktop_file_picker.h"

#include "presentation/shared/file_dialog_choice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace hortana::presentation {

// Opens a desktop dialog in the pictures folder for one existing file, awaits the choice, and
// answers with the chosen path and its bare file name, or with nothing when no file was chosen.
QCoro::Task<std::optional<services::PickedFile>> DesktopFilePicker::pickFile(QString nameFilter)
{
    auto *dialog = new QFileDialog(nullptr, QString(),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), nameFilter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const std::optional<QString> chosen = co_await chosenFile(dialog);
    if (!chosen)
        co_return std::nullopt;
    co_return services::PickedFile{*chosen, QFileInfo(*chosen).fileName()};
}

void DesktopFilePicker::installIfNone()
{
    // A picker already in place is kept, so this can run after another one was installed.
    if (!services::FilePicker::current())
        services::FilePicker::install(std::make_shared<DesktopFilePicker>());
}

} // namespace hortana::presentation
