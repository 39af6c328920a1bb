// The brightness filter of drone photos: every colour channel shifted by b × 255 on straight
// (not premultiplied) colour and clamped, alpha untouched; b is clamped to -1..1.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class DroneBrightness : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The same shift as level limits for the renderer's level filter, which maps
    // [minimumInput, maximumInput] linearly onto [minimumOutput, maximumOutput] after
    // unpremultiplying and clamps outside: {minimumInput, maximumInput, minimumOutput, maximumOutput}.
    Q_INVOKABLE static QVariantMap levels(double brightness);
};

} // namespace hortana::presentation
