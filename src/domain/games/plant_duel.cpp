// The plant duel's question table and generator.
#include "domain/games/plant_duel.h"

#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace hortana::domain {

namespace {

double optionalInt(const std::optional<qint64> &value)
{
    return value ? double(*value) : 0.0;
}

double optionalNumber(const std::optional<Number> &value)
{
    return value ? value->toDouble() : 0.0;
}

std::atomic<int> &nextRow()
{
    static std::atomic<int> row{0};
    return row;
}

constexpr int Attempts = 100;

} // namespace

QString duelKindName(EnumGameDuelQuestion kind)
{
    switch (kind) {
    case EnumGameDuelQuestion::tGROWRATE: return u"tGROWRATE"_qs;
    case EnumGameDuelQuestion::tSHADOWTOLERANCE: return u"tSHADOWTOLERANCE"_qs;
    case EnumGameDuelQuestion::tAGE: return u"tAGE"_qs;
    case EnumGameDuelQuestion::tHEIGHT: return u"tHEIGHT"_qs;
    case EnumGameDuelQuestion::tnectar: return u"tnectar"_qs;
    case EnumGameDuelQuestion::tpollen: return u"tpollen"_qs;
    case EnumGameDuelQuestion::tFRUITCYCLE: return u"tFRUITCYCLE"_qs;
    case EnumGameDuelQuestion::other_use: return u"other_use"_qs;
    case EnumGameDuelQuestion::edibility: return u"edibility"_qs;
    case EnumGameDuelQuestion::medicinal: return u"medicinal"_qs;
    case EnumGameDuelQuestion::tMOISTMIN: return u"tMOISTMIN"_qs;
    case EnumGameDuelQuestion::tMOISTMAX: return u"tMOISTMAX"_qs;
    }
    return {};
}

const QList<DuelQuestionConfig> &duelQuestions()
{
    using K = EnumGameDuelQuestion;
    static const QList<DuelQuestionConfig> table{
        {K::tGROWRATE, u"tDUEL_GROWRATE"_qs, [](const Plant &p) { return double(p.growrate()); }, 0.2, 2, true},
        {K::tSHADOWTOLERANCE, u"tDUEL_SHADOW"_qs, [](const Plant &p) { return double(p.shadowtolerance()); }, 0.3, 2,
         true},
        {K::tAGE, u"tDUEL_AGE"_qs, [](const Plant &p) { return double(p.age_max()); }, 0.5, 2, true},
        {K::tHEIGHT, u"tDUEL_HEIGHT"_qs, [](const Plant &p) { return p.height().toDouble(); }, 0.4, 2, true},
        {K::tnectar, u"tDUEL_NECTAR"_qs, [](const Plant &p) { return optionalInt(p.nectar()); }, 0.2, 2, true},
        {K::tpollen, u"tDUEL_POLLEN"_qs, [](const Plant &p) { return optionalInt(p.pollen()); }, 0.2, 2, true},
        {K::tFRUITCYCLE, u"tDUEL_FRUITS_EARLIER"_qs, [](const Plant &p) { return double(p.fruits_after_years()); },
         0.2, 2, false},
        {K::other_use, u"tDUEL_OTHER_VALUE"_qs, [](const Plant &p) { return optionalNumber(p.otheruse_rating_zd()); },
         0.3, 4, true},
        {K::edibility, u"tDUEL_EDIBLE_VALUE"_qs,
         [](const Plant &p) { return optionalNumber(p.edibility_rating_zd()); }, 0.3, 3, true},
        {K::medicinal, u"tDUEL_MEDICINE_VALUE"_qs,
         [](const Plant &p) { return optionalNumber(p.medicine_rating_zd()); }, 0.3, 4, true},
        {K::tMOISTMIN, u"tDUEL_TOLERATES_DROUGHT"_qs, [](const Plant &p) { return double(p.moisttolerance_min()); },
         0.3, 2, false},
        {K::tMOISTMAX, u"tDUEL_TOLERATES_MOISTURE"_qs, [](const Plant &p) { return double(p.moisttolerance_max()); },
         0.3, 2, true},
    };
    return table;
}

int DuelQuestionGenerator::position()
{
    return nextRow().load();
}

void DuelQuestionGenerator::setPosition(int row)
{
    const int rows = int(duelQuestions().size());
    nextRow().store(((row % rows) + rows) % rows);
}

int DuelQuestionGenerator::correctIndexFor(const DuelQuestionConfig &config, double left, double right)
{
    const bool leftWins = config.higherWins ? left > right : left < right;
    return leftWins ? 0 : 1;
}

bool DuelQuestionGenerator::acceptable(const DuelQuestionConfig &config, double left, double right)
{
    if (left == 0 || right == 0)
        return false;
    const double difference = std::abs(left - right);
    if (difference < config.minAbsoluteDiff)
        return false;
    if (difference / std::max(left, right) < config.minRelativeDiff)
        return false;
    return difference / std::min(left, right) <= 5;
}

DuelQuestion DuelQuestionGenerator::generate(const QList<Plant> &plants, const RandomIndex &random)
{
    const QList<DuelQuestionConfig> &table = duelQuestions();
    const int rows = int(table.size());
    int row = nextRow().load();
    while (!nextRow().compare_exchange_weak(row, (row + 1) % rows)) {
    }
    const DuelQuestionConfig &config = table.at(row);

    QRandomGenerator fresh = QRandomGenerator::securelySeeded();
    const auto draw = [&](int bound) { return random ? random(bound) : int(fresh.bounded(bound)); };
    const auto question = [&](const Plant &left, const Plant &right) {
        const double a = config.valueOf(left);
        const double b = config.valueOf(right);
        return DuelQuestion{left, right, config, correctIndexFor(config, a, b), a, b, duelKindName(config.kind)};
    };

    const int count = int(plants.size());
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const Plant &left = plants.at(draw(count));
        const Plant &right = plants.at(draw(count));
        if (left.plantId() == right.plantId())
            continue;
        if (acceptable(config, config.valueOf(left), config.valueOf(right)))
            return question(left, right);
    }
    return question(plants.at(draw(count)), plants.at(draw(count)));
}

QList<Plant> duelEligiblePlants(const QList<Plant> &plants)
{
    QList<Plant> eligible;
    for (const Plant &plant : plants) {
        if (plant.read_permission() != u"P" || plant.category().isEmpty())
            continue;
        const QChar layer = plant.category().at(0).toUpper();
        if (layer >= u'A' && layer <= u'D')
            eligible << plant;
    }
    return eligible;
}

int duelPointsFor(qint64 elapsedMs)
{
    const qint64 points = 200 - elapsedMs / 100;
    return int(std::clamp<qint64>(points, 50, 200));
}

} // namespace hortana::domain
