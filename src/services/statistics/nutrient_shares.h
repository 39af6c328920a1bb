// A food yield put against the yearly needs of one person: the four nutrients in their
// fixed order, the share of a need, and the texts of the nutrient, harvest-level and
// pollinator bars.
#pragma once

#include <QList>
#include <QString>

namespace hortana::services {

enum class Nutrient { calories, carbohydrates, fat, protein };

struct NutrientNeed
{
    Nutrient nutrient;
    QString labelKey;
    // Kilocalories for calories, grams for the others, per year.
    double need;
};

// Calories, carbohydrates, fat, protein: the order every bar shows them in.
[[nodiscard]] const QList<NutrientNeed> &nutrientNeeds();
[[nodiscard]] const NutrientNeed &nutrientNeed(Nutrient nutrient);

struct NeedShare
{
    // value / need; 0 when the need is not above 0.
    double fraction = 0.0;
    [[nodiscard]] double filled() const;
    [[nodiscard]] double percent() const { return fraction * 100.0; }

    [[nodiscard]] static NeedShare of(double value, double need);
};

// "Carbohydrates: 45.5 kg (50.0%)": grams shown as kilograms with one decimal; calories
// as whole kilocalories, unscaled.
[[nodiscard]] QString nutrientRowText(Nutrient nutrient, const QString &label, double value);
// "Carbohydrates 50%".
[[nodiscard]] QString nutrientTightText(const QString &label, double value, double need);
// "2.0N": one decimal and the suffix.
[[nodiscard]] QString pollinatorFigure(double value, const QString &suffix);

} // namespace hortana::services
