// The desktop's file dialog as the app's file picker.
#pragma once

#include "services/photos/file_picker.h"

namespace hortana::presentation {

class DesktopFilePicker final : public services::FilePicker
{
public:
    [[nodiscard]] QCoro::Task<std::optional<services::PickedFile>> pickFile(QString nameFilter) override;
    // Installs this picker unless one (a test's) is installed already.
    static void installIfNone();
};

} // namespace hortana::presentation
