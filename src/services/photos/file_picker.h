// Choosing one file from the device through the platform's picker; the window layer
// installs the real one, tests install a scripted one.
#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace hortana::services {

struct PickedFile
{
    QString path;
    // The name the picker reports (usually the path's last segment).
    QString name;
};

class FilePicker
{
public:
    virtual ~FilePicker() = default;

    // One existing file matching `nameFilter` ("Photos (*.jpg *.jpeg)"); none when the
    // user cancels. Throws when the picker fails.
    [[nodiscard]] virtual QCoro::Task<std::optional<PickedFile>> pickFile(QString nameFilter) = 0;

    // The installed picker, or none.
    [[nodiscard]] static std::shared_ptr<FilePicker> current();
    static void install(std::shared_ptr<FilePicker> picker);
};

} // namespace hortana::services
