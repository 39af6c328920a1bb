// How much the app keeps in its temporary folder, for the admins' cache check.
#pragma once

#include "services/device/temporary_folder.h"

#include <QCoroTask>
#include <QString>

namespace hortana::services {

class CacheUtils final
{
public:
    // Mebibytes of the regular files under `folder` (the app's temporary folder), counted
    // away from the UI thread.
    [[nodiscard]] static QCoro::Task<double> getCacheSize(QString folder = temporaryFolder());
    // Mebibytes of the regular files under `folder`, links neither followed nor counted;
    // 0 for a missing folder. A listing that fails part way keeps what was summed so far.
    [[nodiscard]] static double folderSizeMb(const QString &folder);
    // "Cache size: " with exactly two decimals and " MB".
    [[nodiscard]] static QString sizeMessage(double mebibytes);
};

} // namespace hortana::services
