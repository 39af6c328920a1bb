// Shares of the yearly needs of one person.
#include "services/statistics/nutrient_shares.h"

#include "domain/garden/garden_plant.h"

#include <algorithm>
#include <cmath>

namespace hortana::services {

const QList<NutrientNeed> &nutrientNeeds()
{
    static const QList<NutrientNeed> needs{
        {Nutrient::calories, u"tCALORIES"_qs, domain::yearlyNeedPerPerson(u"calories"_qs)},
        {Nutrient::carbohydrates, u"tCARBOHYDRATES"_qs, domain::yearlyNeedPerPerson(u"carbs"_qs)},
        {Nutrient::fat, u"tFAT"_qs, domain::yearlyNeedPerPerson(u"fat"_qs)},
        {Nutrient::protein, u"tPROTEIN"_qs, domain::yearlyNeedPerPerson(u"protein"_qs)},
    };
    return needs;
}

const NutrientNeed &nutrientNeed(Nutrient nutrient)
{
    return nutrientNeeds()[int(nutrient)];
}

double NeedShare::filled() const
{
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
}

NeedShare NeedShare::of(double value, double need)
{
    return NeedShare{need > 0.0 && std::isfinite(value) ? value / need : 0.0};
}

QString nutrientRowText(Nutrient nutrient, const QString &label, double value)
{
    const NeedShare share = NeedShare::of(value, nutrientNeed(nutrient).need);
    const QString amount = nutrient == Nutrient::calories ? QString::number(std::round(value), 'f', 0) + u" kcal"_qs
                                                          : QString::number(value / 1000.0, 'f', 1) + u" kg"_qs;
    return u"%1: %2 (%3%)"_qs.arg(label, amount, QString::number(share.percent(), 'f', 1));
}

QString nutrientTightText(const QString &label, double value, double need)
{
    return label + u' ' + QString::number(NeedShare::of(value, need).percent(), 'f', 0) + u'%';
}

QString pollinatorFigure(double value, const QString &suffix)
{
    return QString::number(value, 'f', 1) + suffix;
}

} // namespace hortana::services
