// Award progress rules and back-fill.
#include "presentation/statistics/award_progress.h"

#include "app/i18n/localization.h"
#include "services/statistics/award_calculations.h"
#include "services/statistics/award_registry.h"

#include <QSet>

#include <algorithm>

namespace hortana::presentation {

// Maps an unlocked count or an award id to what the progress display shows, and works out which
// awards a garden has earned. The back-fill evaluates a garden when its plant ids differ from the
// signature last recorded for it, and returns a list only if that differs from the stored one;
// saving it is left to the caller. The signatures sit in one process-wide table that due(), run()
// and reset() share.
QColor AwardProgress::fillColor(int unlocked)
{
    if (unlocked < 3)
        return QColor(0xFFF44336);
    if (unlocked < 6)
        return QColor(0xFFFF9800);
    if (unlocked < 9)
        return QColor(0xFF4CAF50);
    return QColor(0xFFFFD700);
}

QString AwardProgress::motivationKey(int unlocked)
{
    // Tested from the highest threshold down: 7 fails the first test and takes the second key,
    // while 0 falls through to the last.
    if (unlocked >= 9)
        return u"tPROGRESS_GOLD"_qs;
    if (unlocked >= 6)
        return u"tPROGRESS_MASTER"_qs;
    if (unlocked >= 4)
        return u"tPROGRESS_GOOD"_qs;
    if (unlocked >= 1)
        return u"tPROGRESS_START"_qs;
    return u"tPROGRESS_EMPTY"_qs;
}

QString AwardProgress::icon(const QString &awardId)
{
    return services::AwardRegistry::icon(awardId);
}

QString AwardProgress::titleKey(const QString &awardId)
{
    return services::AwardRegistry::titleKey(awardId);
}

QStringList earnedAwards(const domain::Garden &garden, const QList<domain::Note> &notes,
                         const domain::TextLookup &texts)
{
    QStringList ids;
    for (const services::AwardStatus &status :
         services::AwardCalculations::evaluateAwards(garden.gardenPlants(), garden, notes, texts)) {
        if (status.achieved)
            ids.append(status.id);
    }
    return ids;
}

bool sameAwards(const QStringList &a, const QStringList &b)
{
    // Sets make order and duplicates irrelevant, so [a, b, a] equals [b, a]. With equal sizes,
    // containment in one direction proves equality.
    const QSet<QString> setA(a.begin(), a.end());
    const QSet<QString> setB(b.begin(), b.end());
    return setA.size() == setB.size() && std::ranges::all_of(setA, [&](const QString &id) { return setB.contains(id); });
}

QHash<qint64, QString> &GardenAwardsBackfill::lastSignatures()
{
    static QHash<qint64, QString> signatures;
    return signatures;
}

void GardenAwardsBackfill::reset()
{
    lastSignatures().clear();
}

QString GardenAwardsBackfill::signatureFor(const domain::Garden &garden)
{
    QList<qint64> ids;
    for (const domain::GardenPlant &plant : garden.gardenPlants()) {
        if (plant.id())
            ids.append(*plant.id());
    }
    // Sorting keeps the signature independent of plant order: ids 12, 3 and 7 give "3,7,12".
    std::ranges::sort(ids);
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    return parts.join(u',');
}

bool GardenAwardsBackfill::due(const domain::Garden &garden)
{
    if (!garden.id() || garden.gardenPlants().size() <= 3)
        return false;
    const auto it = lastSignatures().constFind(*garden.id());
    return it == lastSignatures().constEnd() || *it != signatureFor(garden);
}

std::optional<QStringList> GardenAwardsBackfill::run(const domain::Garden &garden,
                                                     const std::optional<QList<domain::Note>> &notes,
                                                     const domain::TextLookup &texts)
{
    if (!due(garden) || !notes)
        return std::nullopt;
    // Recorded before the comparison, so a garden whose list already matches is not evaluated
    // again for the same plants. Only the latest signature is kept: going from one set of plants
    // to another and back makes the garden due again.
    lastSignatures().insert(*garden.id(), signatureFor(garden));
    const QStringList calculated = earnedAwards(garden, *notes, texts);
    if (sameAwards(calculated, garden.fields().unlockedAwards))
        return std::nullopt;
    return calculated;
}

} // namespace hortana::presentation
