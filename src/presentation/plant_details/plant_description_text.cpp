// The plant description for QML.
#include "presentation/plant_details/plant_description_text.h"

#include "presentation/core/language_bound.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/statistics/award_progress.h"
#include "services/text/plant_description.h"

namespace hortana::presentation {

// Gives QML a callable `of` that follows the active language: create builds it from textOf, which
// reads the plant's map form and generates its description from the app's texts.
PlantDescriptionText *PlantDescriptionText::create(QQmlEngine *, QJSEngine *engine)
{
    auto *text = new PlantDescriptionText();
    text->m_of = languageFollowingMethod(engine, text, u"textOf"_qs);
    return text;
}

QString PlantDescriptionText::textOf(const QVariant &plant) const
{
    const auto read = plantFromVariant(plant);
    // A value that cannot be read as a plant gives an empty string.
    return read ? services::generatePlantDescriptionText(*read, appTexts()) : QString();
}

} // namespace hortana::presentation
