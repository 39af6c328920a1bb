// Building a design's elements for QML.
#include "presentation/plant_designs/plant_design_elements.h"

#include "app/i18n/localization.h"
#include "presentation/plant_designs/plant_design_tables.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/statistics/award_progress.h"

namespace hortana::presentation {

PlantDesignElements::PlantDesignElements(QObject *parent) : QObject(parent)
{
    if (app::Localization *localization = app::Localization::instance())
        connect(localization, &app::Localization::localeChanged, this, &PlantDesignElements::rebuild);
}

void PlantDesignElements::setPlant(const QVariant &plant)
{
    m_plant = plant;
    emit plantChanged();
    rebuild();
}

void PlantDesignElements::setDesign(const QString &design)
{
    if (design == m_design)
        return;
    m_design = design;
    emit designChanged();
    rebuild();
}

void PlantDesignElements::rebuild()
{
    m_elements.clear();
    // An empty map (a card's `({})` before its plant is set) draws an empty card.
    if (const auto plant = plantFromVariant(m_plant)) {
        const domain::TextLookup tr = appTexts();
        const QList<CardElement> table = m_design == u"hortana" ? designs::hortanaCard(*plant, tr)
                                         : m_design == u"editable" ? designs::editableCard(*plant, tr)
                                                                   : designs::tradingCard(*plant, tr);
        for (const CardElement &e : table)
            m_elements.append(e.toVariant());
    }
    emit elementsChanged();
}

} // namespace hortana::presentation
