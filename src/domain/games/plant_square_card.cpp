// The plant card's prices, free draw and sun level.
#include "domain/games/plant_square_card.h"

namespace hortana::domain {

const QList<PlantCardSegment> &plantCardSegments()
{
    static const QList<PlantCardSegment> segments{
        {u"climate"_qs, 100},       {u"photo"_qs, 800},        {u"light_moisture"_qs, 50},
        {u"layer"_qs, 300},         {u"age"_qs, 150},          {u"root"_qs, 40},
        {u"pollination"_qs, 150},   {u"soiltype"_qs, 30},      {u"calendar"_qs, 90},
        {u"soilconditions"_qs, 40}, {u"growrate"_qs, 80},      {u"size"_qs, 300},
        {u"overallrating"_qs, 100}, {u"ediblerating"_qs, 250}, {u"medicinalrating"_qs, 70},
        {u"otherrating"_qs, 50},
    };
    return segments;
}

const QStringList &plantCardFreeCandidates()
{
    static const QStringList candidates{u"climate"_qs,        u"light_moisture"_qs,  u"root"_qs,
                                        u"pollination"_qs,    u"soiltype"_qs,        u"calendar"_qs,
                                        u"soilconditions"_qs, u"medicinalrating"_qs, u"otherrating"_qs,
                                        u"overallrating"_qs};
    return candidates;
}

int plantCardSegmentCost(const QString &key)
{
    for (const PlantCardSegment &segment : plantCardSegments()) {
        if (segment.key == key)
            return segment.cost;
    }
    return 0;
}

QStringList plantCardFreeUnlocks(const QuizRandom &random)
{
    QStringList shuffled = plantCardFreeCandidates();
    shuffleWith(shuffled, random);
    QStringList free;
    int sum = 0;
    for (const QString &key : shuffled) {
        sum += plantCardSegmentCost(key);
        if (sum > PlantCardFreeBudget)
            break;
        free << key;
    }
    return free;
}

int sunLevelOfPath(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path.at(i).isDigit() && path.at(i).unicode() < 128)
            return i == 0 ? 0 : path.at(i).digitValue();
    }
    return 0;
}

} // namespace hortana::domain
