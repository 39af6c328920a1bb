// The stored snapshots' pictures for QML: "image://exportsnapshot/<garden id>/<snapshot id>"
// gives the snapshot's PNG as the snapshot store holds it, nothing for an unknown one.
#pragma once

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickImageProvider>

namespace hortana::presentation {

class SnapshotThumbnailProvider final : public QQuickImageProvider
{
public:
    SnapshotThumbnailProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// QML's entry: installs the provider on the engine that first uses it.
class SnapshotThumbnails : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SnapshotThumbnails *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QString source(qint64 gardenId, const QString &snapshotId) const;

    static constexpr const char *providerId = "exportsnapshot";

private:
    explicit SnapshotThumbnails(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace hortana::presentation
