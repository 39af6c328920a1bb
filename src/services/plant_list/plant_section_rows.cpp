// Header figures and row texts of the plant sections.
#include "services/plant_list/plant_section_rows.h"

#include "domain/core/number_text.h"
#include "services/statistics/plant_grouping.h"

#include <QHash>

namespace hortana::services {

using domain::GardenPlant;

namespace {

// A blank variant counts as none, as the stored literal does.
QString variantText(const GardenPlant &plant)
{
    const std::optional<QString> &variant = plant.fields().variant;
    return variant && !variant->trimmed().isEmpty() ? *variant : NoVariantText.toString();
}

// Compares with the literal, so a missing variant, a blank one and a stored literal all leave the
// row without parentheses.
QString variantPart(const GardenPlant &plant)
{
    const QString variant = variantText(plant);
    return variant == NoVariantText ? QString() : u" ("_qs + variant + u")"_qs;
}

} // namespace

QString sectionFiguresText(const QList<GardenPlant> &plants, double totalArea)
{
    const LayerSpace space = calculateLayerSpace(plants, totalArea);
    // 12 plants on 30.6 m² with a share of 7.4 give (12*, 31 m², 7%).
    return u"(%1*, %2 m², %3%)"_qs.arg(space.totalPlantsInLayer)
        .arg(QString::number(space.totalOccupiedSpaceInLayer, 'f', 0), QString::number(space.percentage, 'f', 0));
}

QString rowAreaText(const GardenPlant &plant)
{
    return domain::numberText(plant.occupiedSpace().value_or(0.0));
}

// An unknown age comes out as 0, where the plant card shows a question mark.
qint64 rowAge(const GardenPlant &plant, int currentYear)
{
    return plant.gpAge(currentYear).value_or(0);
}

QStringList sectionRowTexts(const QList<GardenPlant> &plants, bool commonNames)
{
    const auto nameOf = [commonNames](const GardenPlant &plant) {
        return commonNames ? plant.plant().name_common() : plant.plant().name_latin();
    };
    // Counts rows with the same name and variant. This takes a pass of its own, because the first
    // of several equal rows must already show the full count.
    QHash<QString, int> alike;
    QStringList identities;
    identities.reserve(plants.size());
    for (const GardenPlant &plant : plants) {
        // A separator no name holds keeps "a"+"bc" apart from "ab"+"c".
        identities.append(nameOf(plant) + QChar(0x1F) + variantText(plant));
        ++alike[identities.back()];
    }
    QStringList texts;
    texts.reserve(plants.size());
    for (qsizetype i = 0; i < plants.size(); ++i) {
        const GardenPlant &plant = plants[i];
        QString text = nameOf(plant);
        if (plant.fields().copies > 1)
            text += u" (%1x) "_qs.arg(plant.fields().copies);
        text += variantPart(plant) + u" "_qs;
        // Counts rows, not copies: two Mint rows without a variant, the first with three copies,
        // both end in (2), and only the first also has (3x).
        if (const int count = alike.value(identities[i]); count >= 2)
            text += u"(%1)"_qs.arg(count);
        texts.append(text);
    }
    return texts;
}

// Has the same parts as a section row but no count of equal rows and no trailing space: three
// copies of Apple with variant Red give Apple (3x) (Red).
QString extraRowText(const GardenPlant &plant)
{
    QString text = plant.plant().name_common();
    if (plant.fields().copies > 1)
        text += u" (%1x)"_qs.arg(plant.fields().copies);
    return text + variantPart(plant);
}

} // namespace hortana::services
