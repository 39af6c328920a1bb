// The vision vocabulary, read from the one description of the vision row.
#include "presentation/vision/vision_vocabulary.h"

#include "domain/vision/garden_vision.h"

namespace hortana::presentation {

QVariantMap VisionVocabulary::weightIcons()
{
    QVariantMap icons;
    for (const domain::VisionWeight &weight : domain::visionWeights)
        icons.insert(QString::fromLatin1(weight.label), QString::fromLatin1(weight.icon));
    return icons;
}

} // namespace hortana::presentation
