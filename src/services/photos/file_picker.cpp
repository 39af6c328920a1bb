// The process-wide file picker.
#include "services/photos/file_picker.h"

namespace hortana::services {

namespace {

// Holds the one picker shared by the process, created empty on first use; install replaces it and
// current hands out shared ownership.
std::shared_ptr<FilePicker> &installedPicker()
{
    static std::shared_ptr<FilePicker> picker;
    return picker;
}

} // namespace

std::shared_ptr<FilePicker> FilePicker::current()
{
    return installedPicker();
}

void FilePicker::install(std::shared_ptr<FilePicker> picker)
{
    installedPicker() = std::move(picker);
}

} // namespace hortana::services
