// Where a picture path points: the app's own assets, a web address, or an object
// of the cloud's public storage; and the capped size pictures are decoded at.
#pragma once

#include "services/yield/plant_pictograms.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class ImageSources final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The cloud project's base URL, for paths of its public storage.
    Q_PROPERTY(QString projectUrl READ projectUrl WRITE setProjectUrl NOTIFY projectUrlChanged)

public:
    static constexpr int maxDecodeSize = 1024;

    explicit ImageSources(QObject *parent = nullptr);

    // The project URL new instances start with (set once by the app before QML loads).
    static void setDefaultProjectUrl(const QString &url);

    [[nodiscard]] QString projectUrl() const { return m_projectUrl; }
    void setProjectUrl(const QString &url);

    // "web", "asset" or "storage" for a trimmed, non-empty path.
    Q_INVOKABLE QString kindOf(const QString &path) const;
    // The address an Image loads; empty for an empty path.
    Q_INVOKABLE QString resolve(const QString &path) const;
    // 0 (no decode size) when the size is not above 0 or not finite; else size × ratio, rounded, capped.
    Q_INVOKABLE int decodeSize(double size, double pixelRatio) const;

    // Whether the app's resources hold `path` (":/..."). Looked up once per path: a lookup walks
    // every resource tree the app registers (some 7 us), a list row asks for four pictures, and
    // the resources never change while the app runs.
    [[nodiscard]] static bool resourceExists(const QString &path);

    // A pictogram's placed pictures as QML reads them.
    [[nodiscard]] static QVariantList toVariantList(const QList<services::PlacedPicture> &pictures);

Q_SIGNALS:
    void projectUrlChanged();

private:
    QString m_projectUrl;
};

} // namespace hortana::presentation
