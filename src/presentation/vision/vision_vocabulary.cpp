// The vision vocabulary, read from the one description of the vision row.
#include "presentation/vision/vision_vocabulary.h"

#include "domain/vision/garden_vision.h"

namespace hortana::presentation {

// Turns the constant tables of the domain's vision description into the maps and lists QML reads.
// No function keeps state: each call builds a fresh container from the tables. The lists keep the
// table's order, while the icon map is sorted by label, as QVariantMap sorts its keys.
QVariantMap VisionVocabulary::weightIcons()
{
    QVariantMap icons;
    // Labels are the map's keys, so they must differ: a repeated label would overwrite the earlier
    // icon.
    for (const domain::VisionWeight &weight : domain::visionWeights)
        icons.insert(QString::fromLatin1(weight.label), QString::fromLatin1(weight.icon));
    return icons;
}

QStringList VisionVocabulary::weightSliderKeys()
{
    QStringList keys;
    for (const domain::VisionWeight &weight : domain::visionWeights)
        keys.append(QString::fromLatin1(weight.sliderKey));
    return keys;
}

QVariantList VisionVocabulary::scales()
{
    QVariantList scales;
    for (const domain::VisionScale &scale : domain::visionScales) {
        QStringList steps;
        // Steps are appended in table order, so an index into stepKeys is also the index in the
        // scale's own table.
        for (const char *step : scale.stepKeys)
            steps.append(QString::fromLatin1(step));
        scales.append(QVariantMap{{u"key"_qs, QString::fromLatin1(scale.key)},
                                  {u"titleKey"_qs, QString::fromLatin1(scale.titleKey)},
                                  {u"hintKey"_qs, QString::fromLatin1(scale.hintKey)},
                                  {u"stepKeys"_qs, steps}});
    }
    return scales;
}

QStringList VisionVocabulary::elementKeys()
{
    QStringList keys;
    for (const char *key : domain::visionElementKeys)
        keys.append(QString::fromLatin1(key));
    return keys;
}

} // namespace hortana::presentation
