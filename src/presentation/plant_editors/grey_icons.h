// Pictures in grey for switched-off choices: "image://greyicon/<asset path>" gives the asset
// with every pixel's colour replaced by its luma (ITU-R BT.709 weights), alpha kept.
#pragma once

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickImageProvider>

namespace hortana::presentation {

class GreyIconProvider final : public QQuickImageProvider
{
public:
    GreyIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // `image` in grey: 0.2126 red + 0.7152 green + 0.0722 blue, rounded, alpha unchanged.
    [[nodiscard]] static QImage greyed(const QImage &image);
};

// QML's entry: installs the provider on the engine that first uses it.
class GreyIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static GreyIcons *create(QQmlEngine *engine, QJSEngine *);

    // The image source of the asset `path` ("assets/icons/g-raw.png") in grey; "" for no asset.
    // Not static: a call through the singleton makes it, which installs the provider.
    Q_INVOKABLE QString source(const QString &path) const;

    static constexpr const char *providerId = "greyicon";

private:
    // Private, so that QML makes it through create (an inherited constructor would stay public).
    explicit GreyIcons(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace hortana::presentation
