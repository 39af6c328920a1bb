// The who-am-I quiz's options, points and hints.
#include "domain/games/who_am_i_quiz.h"

#include <algorithm>

namespace hortana::domain {

namespace {

int intervalForRating(const std::optional<Number> &rating)
{
    const double value = rating ? rating->toDouble() : 0.0;
    if (value < 2)
        return 2000;
    if (value < 4)
        return 4000;
    return 11000;
}

} // namespace

QString whoAmIGameType(EnumGameWhoAmIGameMode mode)
{
    return mode == EnumGameWhoAmIGameMode::TCG ? u"TCG"_qs : u"text"_qs;
}

std::optional<EnumGameWhoAmIGameMode> whoAmIGameModeFrom(const QString &name)
{
    if (name == u"tcg")
        return EnumGameWhoAmIGameMode::TCG;
    if (name == u"text")
        return EnumGameWhoAmIGameMode::text;
    return std::nullopt;
}

QList<Plant> whoAmIOptions(const QList<Plant> &candidates, const QuizRandom &random)
{
    QList<Plant> shuffled = candidates;
    shuffleWith(shuffled, random);
    return shuffled.mid(0, WhoAmIOptionCount);
}

int whoAmIPointsFor(EnumGameWhoAmIGameMode mode, qint64 elapsedMs, bool right)
{
    if (!right)
        return WhoAmIWrongPoints;
    const qint64 base = mode == EnumGameWhoAmIGameMode::TCG ? 900 : 500;
    return int(std::max<qint64>(0, base - std::max<qint64>(0, elapsedMs) / 100));
}

QList<WhoAmIHint> whoAmIHints(const Plant &plant)
{
    QList<WhoAmIHint> hints{{WhoAmIHintType::other, {}}, {WhoAmIHintType::medicinal, {}}, {WhoAmIHintType::edible, {}}};
    if (const QString subtitle = plant.subtitle_common().value_or(QString()); !subtitle.isEmpty())
        hints << WhoAmIHint{WhoAmIHintType::subtitle, subtitle};
    if (const QString specialty = plant.specialty_text().value_or(QString()); !specialty.isEmpty())
        hints << WhoAmIHint{WhoAmIHintType::specialty, specialty};
    return hints;
}

int whoAmIHintIntervalMs(WhoAmIHintType type, const Plant &plant)
{
    switch (type) {
    case WhoAmIHintType::edible: return intervalForRating(plant.edibility_rating_zd());
    case WhoAmIHintType::medicinal: return intervalForRating(plant.medicine_rating_zd());
    case WhoAmIHintType::other: return intervalForRating(plant.otheruse_rating_zd());
    case WhoAmIHintType::subtitle: return 4000;
    case WhoAmIHintType::specialty: return 11000;
    }
    return 2000;
}

} // namespace hortana::domain
