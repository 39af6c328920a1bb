// The cloud catalogue's last-modified stamp as a stream.
#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

namespace hortana::domain {

class PlantLastModifiedSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts following the stamp: lastModifiedChanged fires once with the
    // current stamp and again after every change of it.
    virtual void watchLastModified() = 0;

Q_SIGNALS:
    // The stamp in local time; nothing when no row came or it did not parse.
    void lastModifiedChanged(std::optional<QDateTime> lastModified);
};

} // namespace hortana::domain
