// A translation key with its positional arguments, translated where it is shown.
#pragma once

#include <QString>
#include <QStringList>

namespace hortana::domain {

struct TextKey
{
    QString key;
    QStringList arguments;

    friend bool operator==(const TextKey &, const TextKey &) = default;
};

} // namespace hortana::domain
