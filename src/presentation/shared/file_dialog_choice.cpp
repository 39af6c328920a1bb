// Awaiting a desktop file dialog's choice.
#include "presentation/shared/file_dialog_choice.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace hortana::presentation {

QCoro::Task<std::optional<QString>> chosenFile(QFileDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    const int result = co_await qCoro(dialog, &QFileDialog::finished);
    if (!guard || result != QDialog::Accepted || guard->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return guard->selectedFiles().first();
}

} // namespace hortana::presentation
