// Texts of the nutrient bars.
#include "presentation/statistics/nutrient_bar_texts.h"

#include "presentation/statistics/garden_handle.h"
#include "services/statistics/nutrient_shares.h"

namespace hortana::presentation {

namespace {

using services::Nutrient;

// Supplies QML with the row descriptions, fill shares, texts, block colours and garden sums for
// nutrient and pollinator bars. Nothing is kept between calls: rows() hands out a key for each
// nutrient, and rowText() takes such a key back and resolves it through nutrientOf(). Keys and
// colours come from the lookOf() table here, while needs, shares and wording come from the
// services layer.
struct RowLook
{
    const char *key;
    QColor color;
    QColor thinColor;
};

// The palette's red, yellow, green and blue; the thin bars take light blue for protein.
const RowLook &lookOf(Nutrient nutrient)
{
    static const RowLook looks[] = {
        {"calories", QColor(0xF4, 0x43, 0x36), QColor(0xF4, 0x43, 0x36)},
        {"carbohydrates", QColor(0xFF, 0xEB, 0x3B), QColor(0xFF, 0xEB, 0x3B)},
        {"fat", QColor(0x4C, 0xAF, 0x50), QColor(0x4C, 0xAF, 0x50)},
        {"protein", QColor(0x21, 0x96, 0xF3), QColor(0x03, 0xA9, 0xF4)},
    };
    // The enum's numeric value is the index, without a range check, so the table must keep the
    // order of Nutrient and gain an entry with each new enumerator.
    return looks[int(nutrient)];
}

// Compares the whole key, case included. An unknown key gives nullopt, which rowText() turns into
// an empty text.
std::optional<Nutrient> nutrientOf(const QString &key)
{
    for (const services::NutrientNeed &need : services::nutrientNeeds()) {
        if (key == QLatin1String(lookOf(need.nutrient).key))
            return need.nutrient;
    }
    return std::nullopt;
}

} // namespace

QVariantList NutrientBarTexts::rows()
{
    QVariantList list;
    for (const services::NutrientNeed &need : services::nutrientNeeds()) {
        const RowLook &look = lookOf(need.nutrient);
        list.append(QVariantMap{{u"key"_qs, QString::fromLatin1(look.key)},
                                {u"labelKey"_qs, need.labelKey},
                                {u"need"_qs, need.need},
                                {u"color"_qs, look.color},
                                {u"thinColor"_qs, look.thinColor}});
    }
    return list;
}

double NutrientBarTexts::filled(double value, double need)
{
    return services::NeedShare::of(value, need).filled();
}

QString NutrientBarTexts::rowText(const QString &key, const QString &label, double value)
{
    const std::optional<Nutrient> nutrient = nutrientOf(key);
    return nutrient ? services::nutrientRowText(*nutrient, label, value) : QString();
}

QString NutrientBarTexts::tightText(const QString &label, double value, double need)
{
    return services::nutrientTightText(label, value, need);
}

QVariantList NutrientBarTexts::harvestBlockColors(int level)
{
    static const QColor colored[] = {QColor(0xF4, 0x43, 0x36), QColor(0xFF, 0x98, 0x00), QColor(0xFF, 0xEB, 0x3B),
                                     QColor(0x8B, 0xC3, 0x4A), QColor(0x4C, 0xAF, 0x50)};
    QVariantList blocks;
    // Level 3 colours blocks 0, 1 and 2 and leaves 3 and 4 grey. A level of 0 or less gives five
    // grey blocks, and 5 or more gives five coloured ones.
    for (int i = 0; i < 5; ++i)
        blocks.append(i < level ? colored[i] : QColor(0xE0, 0xE0, 0xE0));
    return blocks;
}

QString NutrientBarTexts::pollinatorFigure(double value, const QString &suffix)
{
    return services::pollinatorFigure(value, suffix);
}

QVariantMap NutrientBarTexts::gardenSums(GardenHandle *garden)
{
    double calories = 0, carbohydrates = 0, fat = 0, protein = 0;
    // Without a garden the sums stay 0, so the map has its four keys either way.
    if (garden) {
        for (const domain::GardenPlant &plant : garden->garden().gardenPlants()) {
            calories += plant.totalCalories();
            carbohydrates += plant.carbohydrates();
            fat += plant.fat();
            protein += plant.protein();
        }
    }
    return {{u"calories"_qs, calories}, {u"carbohydrates"_qs, carbohydrates}, {u"fat"_qs, fat}, {u"protein"_qs, protein}};
}

} // namespace hortana::presentation
