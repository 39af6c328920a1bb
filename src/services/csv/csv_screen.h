// What the CSV import and export need of the screen that calls them: a file
// picker, floating messages and opening a folder in the file manager.
#pragma once

#include "services/export/export_screen.h"

#include <QCoroTask>

#include <QString>

#include <functional>
#include <optional>

namespace hortana::services {

class CsvScreen : public ExportScreen
{
public:
    virtual ~CsvScreen() = default;

    // One file with the extension `extension`; none when the user cancels.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> pickFile(QString extension) = 0;
};

} // namespace hortana::services
