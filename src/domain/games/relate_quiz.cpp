// The relate quiz's pool, pairs, points and hints.
#include "domain/games/relate_quiz.h"

#include "domain/plant/plant_flag_text.h"

#include <QSet>

#include <algorithm>

namespace hortana::domain {

QString relateGameType(EnumGameRelateGameMode mode)
{
    return mode == EnumGameRelateGameMode::mandala ? u"mandala"_qs : u"image"_qs;
}

std::optional<EnumGameRelateGameMode> relateGameModeFrom(const QString &name)
{
    if (name == u"image")
        return EnumGameRelateGameMode::image;
    if (name == u"mandala")
        return EnumGameRelateGameMode::mandala;
    return std::nullopt;
}

QList<Plant> relateNextPair(const QList<Plant> &pool, const QList<Plant> &previousPair, const QuizRandom &random)
{
    QSet<qint64> previous;
    for (const Plant &plant : previousPair)
        previous.insert(plant.plantId());
    QList<Plant> candidates;
    for (const Plant &plant : pool) {
        if (!previous.contains(plant.plantId()))
            candidates << plant;
    }
    shuffleWith(candidates, random);
    return candidates.mid(0, 2);
}

int relatePointsFor(EnumGameRelateGameMode mode, qint64 elapsedMs, bool right)
{
    if (!right)
        return RelateWrongPoints;
    const qint64 base = mode == EnumGameRelateGameMode::mandala ? 200 : 100;
    return int(std::max<qint64>(0, base - std::max<qint64>(0, elapsedMs) / 100));
}

QString relatePointsLabel(int points)
{
    return points >= 1 ? u"+"_qs + QString::number(points) : QString::number(points);
}

RelateTextHint relateTextHint(const Plant &plant, int kind)
{
    switch (kind) {
    case 0: return {u"tTOFLOWERS"_qs, plant.blossom_color().value_or(QString())};
    case 1: return {u"tHEIGHT"_qs, plant.height().toText()};
    case 2: return {u"tEDIBLE_RAW"_qs, {}, false, !isFlagTextSet(plant.edible_raw())};
    default: return {u"tAGE_MAX"_qs, QString::number(plant.age_max())};
    }
}

QString relateTextHintText(const RelateTextHint &hint, const std::function<QString(const QString &)> &translate)
{
    QString text = hint.negated ? translate(u"tNOT"_qs) : QString();
    text += translate(hint.key);
    if (hint.withValue)
        text += u": "_qs + hint.value;
    return text;
}

QStringList relateSymbolHints(const Plant &plant)
{
    return {plant.getLeaveImg(), plant.getShadowToleranceImg(), plant.getPollinationImg(), plant.getGrowRateImg()};
}

} // namespace hortana::domain
