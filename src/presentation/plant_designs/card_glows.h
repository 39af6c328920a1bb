// White glows under card icons: "image://cardglow/<sigma>/<asset path>" gives the asset,
// coloured white at 90 % opacity over its opaque pixels and blurred with a Gaussian of that
// sigma, on a margin wide enough for the blur. The image cache keeps one per size, so a glow
// is computed once per size and never per frame.
#pragma once

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickImageProvider>

namespace hortana::presentation {

class CardGlowProvider final : public QQuickImageProvider
{
public:
    CardGlowProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The margin around the picture that the blur of `sigma` reaches into.
    [[nodiscard]] static int margin(double sigma);
    // The glow of `image`: alpha × 0.9 in white, blurred, `margin(sigma)` wider on each side.
    [[nodiscard]] static QImage glowOf(const QImage &image, double sigma);
};

// QML's entry: installs the provider on the engine that first uses it.
class CardGlows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CardGlows *create(QQmlEngine *engine, QJSEngine *);

    // The glow's image source for the asset `path`; "" for no asset or no blur.
    Q_INVOKABLE QString source(const QString &path, double sigma) const;
    Q_INVOKABLE int margin(double sigma) const { return CardGlowProvider::margin(sigma); }

    static constexpr const char *providerId = "cardglow";

private:
    explicit CardGlows(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace hortana::presentation
