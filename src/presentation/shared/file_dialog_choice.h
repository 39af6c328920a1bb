// What the user picks in a desktop file dialog, awaited without blocking the window.
#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QFileDialog;

namespace hortana::presentation {

// Opens `dialog` (which it deletes once answered) and gives its first chosen file or
// folder; none when the user cancels or the dialog goes away first.
[[nodiscard]] QCoro::Task<std::optional<QString>> chosenFile(QFileDialog *dialog);

} // namespace hortana::presentation
