// The award table.
#include "services/statistics/award_registry.h"

#include <QList>

namespace hortana::services {

namespace {

struct AwardRow
{
    QString id;
    QString key; // title key without "tAWARD_"; the description adds "_DESC"
    QString picture;
};

const QList<AwardRow> &awardRows()
{
    // Two awards reuse another award's picture; "protein_power2" is titled the protein master.
    static const QList<AwardRow> rows{
        {u"green_thumb"_qs, u"GREEN_THUMB"_qs, u"green_thumb"_qs},
        {u"fruit_king"_qs, u"FRUIT_KING"_qs, u"calorie_king"_qs},
        {u"bee_friend"_qs, u"BEE_FRIEND"_qs, u"bee_friend"_qs},
        {u"colorful_blossoms"_qs, u"COLORFUL_BLOSSOMS"_qs, u"diversity_award"_qs},
        {u"scented_garden"_qs, u"SCENTED_GARDEN"_qs, u"scented_garden"_qs},
        {u"protein_power"_qs, u"PROTEIN_POWER"_qs, u"protein_power"_qs},
        {u"protein_power2"_qs, u"PROTEIN_MASTER"_qs, u"protein_power2"_qs},
        {u"calorie_king"_qs, u"CALORIE_KING"_qs, u"calorie_king"_qs},
        {u"fullNutrition"_qs, u"FULL_NUTRITION"_qs, u"full_nutrition"_qs},
        {u"note_taker"_qs, u"NOTE_TAKER"_qs, u"note_taker"_qs},
        {u"diversity_award"_qs, u"DIVERSITY_AWARD"_qs, u"diversity_award"_qs},
        {u"garden_layers"_qs, u"GARDEN_LAYERS"_qs, u"garden_layers"_qs},
        {u"global_garden"_qs, u"GLOBAL_GARDEN"_qs, u"global_garden"_qs},
        {u"shade_garden"_qs, u"SHADE_GARDEN"_qs, u"shade_garden"_qs},
        {u"self_sufficient"_qs, u"SELF_SUFFICIENT"_qs, u"self_sufficient"_qs},
        {u"season_master"_qs, u"SEASON_MASTER"_qs, u"season_master"_qs},
    };
    return rows;
}

const AwardRow *findRow(const QString &awardId)
{
    for (const AwardRow &row : awardRows()) {
        if (row.id == awardId)
            return &row;
    }
    return nullptr;
}

} // namespace

const QStringList &AwardRegistry::awardIds()
{
    static const QStringList ids = [] {
        QStringList all;
        for (const AwardRow &row : awardRows())
            all.append(row.id);
        return all;
    }();
    return ids;
}

QString AwardRegistry::icon(const QString &awardId)
{
    const AwardRow *row = findRow(awardId);
    return QStringLiteral("assets/awards/") + (row ? row->picture : QStringLiteral("not_yet")) + QStringLiteral(".png");
}

QString AwardRegistry::titleKey(const QString &awardId)
{
    const AwardRow *row = findRow(awardId);
    return QStringLiteral("tAWARD_") + (row ? row->key : QStringLiteral("UNKNOWN"));
}

QString AwardRegistry::descriptionKey(const QString &awardId)
{
    const AwardRow *row = findRow(awardId);
    return row ? QStringLiteral("tAWARD_") + row->key + QStringLiteral("_DESC") : QString();
}

} // namespace hortana::services
