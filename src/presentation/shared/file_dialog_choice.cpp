// Awaiting a desktop file dialog's choice.
#include "presentation/shared/file_dialog_choice.h"

#include "domain/core/next_signal.h"

#include <QFileDialog>
#include <QPointer>

namespace hortana::presentation {

QCoro::Task<std::optional<QString>> chosenFile(QFileDialog *dialog)
{
    // Deleted here once its choice is read, not on close: the waiting coroutine resumes from the
    // event loop, by when a dialog deleted on close would be gone with the choice.
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    const std::optional<int> result = co_await domain::nextSignal(dialog, &QFileDialog::finished);
    if (!guard)
        co_return std::nullopt;
    std::optional<QString> chosen;
    if (result && *result == QDialog::Accepted && !guard->selectedFiles().isEmpty())
        chosen = guard->selectedFiles().first();
    guard->deleteLater();
    co_return chosen;
}

} // namespace hortana::presentation
