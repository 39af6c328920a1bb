// Building a design's elements for QML.
#include "presentation/plant_designs/plant_design_elements.h"

#include "app/i18n/localization.h"
#include "presentation/plant_cards/card_slots.h"
#include "presentation/plant_designs/plant_design_tables.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/statistics/award_progress.h"

#include <QHash>

namespace hortana::presentation {

namespace {

bool drawsSomething(const CardElement &e)
{
    switch (e.kind) {
    case CardElement::Kind::text:
    case CardElement::Kind::gradientText: return !e.text.isEmpty();
    case CardElement::Kind::image: return CardSlots::assetExists(e.asset);
    default: return true;
    }
}

} // namespace

PlantDesignElements::PlantDesignElements(QObject *parent) : QObject(parent)
{
    if (app::Localization *localization = app::Localization::instance())
        connect(localization, &app::Localization::localeChanged, this, &PlantDesignElements::rebuild);
}

void PlantDesignElements::setPlant(const QVariant &value)
{
    // A host that hands the same plant again (a binding re-evaluated, a list refreshed with
    // equal rows) keeps its table: building it reads the whole plant anew.
    const QVariant plant = plainVariant(value);
    if (plant == m_plant)
        return;
    m_plant = plant;
    emit plantChanged();
    rebuild();
}

void PlantDesignElements::componentComplete()
{
    m_complete = true;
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
    if (!m_complete)
        return;
    const bool wasEmpty = m_elements.isEmpty();
    m_elements.clear();
    m_drawn.clear();
    // An empty map (a card's `({})` before its plant is set) draws an empty card.
    if (const auto plant = plantFromVariant(m_plant)) {
        const domain::TextLookup tr = appTexts();
        using Table = QList<CardElement> (*)(const domain::Plant &, const domain::TextLookup &);
        static const QHash<QString, Table> tables{
            {u"hortana"_qs, &designs::hortanaCard},         {u"hortaplay"_qs, &designs::hortaplayCard},
            {u"editable"_qs, &designs::editableCard},
            {u"trading"_qs, &designs::tradingCard},         {u"circle"_qs, &designs::circleCard},
            {u"mandalaLayers"_qs, &designs::mandalaLayers}, {u"mandala"_qs, &designs::mandalaCard},
            {u"cap"_qs, &designs::capFront},
        };
        const Table build = tables.value(m_design, &designs::tradingCard);
        for (const CardElement &e : build(*plant, tr)) {
            m_elements.append(e.toVariant());
            if (drawsSomething(e))
                m_drawn.append(m_elements.constLast());
        }
    }
    // An empty table that stays empty (no plant yet) changes nothing for the face.
    if (!wasEmpty || !m_elements.isEmpty())
        emit elementsChanged();
}

} // namespace hortana::presentation
