// The vision's shared vocabulary for QML, read from the one description of the vision row:
// the weights' chart labels with their icons and slider titles, the scales and the standard
// elements.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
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
    // The questionnaire's slider title keys of the nine weights, in the row's order.
    Q_PROPERTY(QStringList weightSliderKeys READ weightSliderKeys CONSTANT)
    // Visibility, character, style: {key, titleKey, hintKey, stepKeys}.
    Q_PROPERTY(QVariantList scales READ scales CONSTANT)
    // The translation keys of the standard elements, in the elements dialog's order.
    Q_PROPERTY(QStringList elementKeys READ elementKeys CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantMap weightIcons();
    [[nodiscard]] static QStringList weightSliderKeys();
    [[nodiscard]] static QVariantList scales();
    [[nodiscard]] static QStringList elementKeys();
};

} // namespace hortana::presentation
