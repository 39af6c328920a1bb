// Express adds: fixed defaults, one planted copy marked with a lightning variant.
#include "presentation/search_results/express_add.h"

#include "domain/plant/growth_model.h"

#include <algorithm>
#include <cmath>

namespace hortana::presentation::express_add {

namespace {

using domain::GardenPlant;

// Turns a catalogue plant into a planted garden record and picks the garden it should go to.
// planted() sets the fields both kinds of add share, then fromSwipe() and fromSheet() each work
// out their own germination year and diameter. The time is handed in by the caller, and a refusal
// comes back as a message key in place of a record.
std::expected<GardenPlant::Fields, ExpressAddRefusal> planted(qint64 gardenId, const domain::Plant &plant,
                                                             const QDateTime &now)
{
    // fromPlant finds the layer of the category's first letter, or fails without one.
    const domain::Result<GardenPlant> base = GardenPlant::fromPlant(gardenId, plant);
    if (!base)
        return std::unexpected(ExpressAddRefusal{u"tEXPRESS_ADD_NO_LAYER"_qs});
    // A copy of what fromPlant() filled in; the fields not set below keep its values.
    GardenPlant::Fields f = base->fields();
    f.variant = u"⚡"_qs;
    f.addedOn = now;
    f.lastEditOn = now;
    f.sublayerPossible = false;
    f.isHedge = false;
    f.isPlanted = true;
    f.copies = 1;
    f.plantStatus = domain::PlantStatus::planted;
    f.quantityInCache = 1;
    return f;
}

} // namespace

std::expected<GardenPlant, ExpressAddRefusal> fromSwipe(qint64 gardenId, const domain::Plant &plant,
                                                        const QDateTime &now)
{
    if (plant.age_max() < 1)
        return std::unexpected(ExpressAddRefusal{u"tEXPRESS_ADD_NO_AGE"_qs});
    auto f = planted(gardenId, plant, now);
    if (!f)
        return std::unexpected(f.error());
    // An `age_max` of 1 gives 0.5 and is raised to 1; 25 gives 12.5.
    const double halfLife = std::max(double(plant.age_max()) / 2.0, 1.0);
    // The year is cut after the subtraction: 2024 - 12.5 = 2011.5 becomes 2011, while the width
    // below is taken at age 12.
    f->germYear = qint64(std::trunc(now.date().year() - halfLife));
    f->diameter = domain::GrowthModel::estimatedWidthAtAge(int(std::trunc(halfLife)), plant);
    return GardenPlant(std::move(*f));
}

std::expected<GardenPlant, ExpressAddRefusal> fromSheet(qint64 gardenId, const domain::Plant &plant,
                                                        const QDateTime &now)
{
    auto f = planted(gardenId, plant, now);
    if (!f)
        return std::unexpected(f.error());
    // For an `age_max` of 25 in 2024 this is 2024 - 13.5 = 2010.5, cut to 2010. The added year
    // puts germination a year back even for an `age_max` of 0, so no lower limit is needed here.
    f->germYear = qint64(std::trunc(now.date().year() - (double(plant.age_max()) / 2.0 + 1.0)));
    // A width that is not a number reads as 0.
    f->diameter = plant.width().toDouble() / 2.0;
    return GardenPlant(std::move(*f));
}

std::optional<domain::Garden> lastUsedGarden(const QList<domain::Garden> &gardens,
                                             const std::optional<QString> &stored, WhenUnknown whenUnknown)
{
    if (gardens.isEmpty())
        return std::nullopt;
    if (stored) {
        // Compared as text, so a stored value that is no number simply matches nothing; gardens
        // without an id are passed over.
        const auto match = std::find_if(gardens.cbegin(), gardens.cend(), [&](const domain::Garden &garden) {
            return garden.id() && QString::number(*garden.id()) == *stored;
        });
        if (match != gardens.cend())
            return *match;
    }
    if (whenUnknown == WhenUnknown::firstGarden)
        return gardens.first();
    return std::nullopt;
}

} // namespace hortana::presentation::express_add
