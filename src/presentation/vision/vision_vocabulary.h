// The vision's shared vocabulary for QML: the icons the weights' chart labels take.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class VisionVocabulary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Chart label ("Self-Sufficiency" ...) to icon font glyph name.
    Q_PROPERTY(QVariantMap weightIcons READ weightIcons CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantMap weightIcons();
};

} // namespace hortana::presentation
