// The pictogram tables of the use icon groups and the root group.
#include "presentation/plant_cards/plant_use_icons.h"

#include "domain/core/json_decoders.h"
#include "domain/plant/plant_flag_text.h"
#include "services/plant_uses/use_icon_tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace hortana::presentation {

namespace {

// Turns a plant's stored use texts and flags into lists of pictograms. Each stored list is decoded
// by decodeUseList and matched in fromTable, which walks the fixed table instead of the plant's
// list, so codes the table lacks drop out without a trace. Edible icons take two extra steps after
// the table, the raw mark and the repeated poison marks. The root group skips the tables and gives
// five placed entries for any plant.
QString iconAsset(const char *name)
{
    return u"assets/icons/"_qs + QLatin1String(name) + u".png"_qs;
}

// Every table code found in any of the lists, in the table's order (exact, case-sensitive).
QList<UseIcon> fromTable(const QList<services::UseIcon> &table, const QList<QStringList> &lists)
{
    QList<UseIcon> out;
    // One pass over the rows means a code repeated in a list, or present in both lists, still adds
    // a single icon for its row.
    for (const auto &row : table) {
        const bool found = std::any_of(lists.begin(), lists.end(),
                                       [&](const QStringList &list) { return list.contains(row.code); });
        if (found)
            out.append({row.icon, services::useLabelKey(row.code), {}});
    }
    return out;
}

// Absent or non-integer text counts as 0, so "abc" and "2.5" give no marks. The clamp runs on the
// 64-bit value before the cast to int, so a huge number cannot wrap: " 12 " is trimmed, read as 12
// and cut to 10, and "-3" becomes 0.
int poisonCount(const std::optional<QString> &stored)
{
    if (!stored)
        return 0;
    bool ok = false;
    const qlonglong count = stored->trimmed().toLongLong(&ok);
    return ok ? int(std::clamp<qlonglong>(count, 0, maxPoisonIcons)) : 0;
}

} // namespace

QStringList decodeUseList(const std::optional<QString> &stored)
{
    if (!stored)
        return {};
    return domain::stringArrayElements(domain::parseJsonLenient(*stored)).value_or(QStringList());
}

QList<UseIcon> edibleIcons(const domain::Plant &plant)
{
    QList<UseIcon> out = fromTable(services::ediblePartIcons(), {decodeUseList(plant.edible_parts()), decodeUseList(plant.edible_use())});
    if (domain::isFlagTextSet(plant.edible_raw()))
        out.append({iconAsset("g-raw"), u"tEDIBLE_RAW"_qs, {}});
    const int poison = poisonCount(plant.poison_parts());
    for (int i = 0; i < poison; ++i)
        out.append({iconAsset("g-poison4a"), {}, plant.hazards().value_or(QString())});
    return out;
}

QList<UseIcon> medicineIcons(const domain::Plant &plant)
{
    return fromTable(services::medicinalUseIcons(), {decodeUseList(plant.medicine_use())});
}

QList<UseIcon> otherIcons(const domain::Plant &plant)
{
    return fromTable(services::otherUseIcons(), {decodeUseList(plant.specificuse())});
}

QList<RootIcon> rootIcons(const domain::Plant &plant)
{
    // The picture's path also picks the tooltip key, so renaming an asset to lose "runners" or
    // "tuber" would change the text.
    const QString flat = plant.getRootFlatImg();
    const QString heart = plant.getRootHeartImg();
    return {
        {flat, flat.contains(u"runners") ? u"tROOTTYPE_FLATRUNNERS"_qs : u"tROOTTYPE_FLAT"_qs, 0.622, -0.008, 0.19},
        {plant.getRootDeepImg(), u"tROOTTYPE_DEEP"_qs, 0.622, 0.006, 0.18},
        {heart, heart.contains(u"tuber") ? u"tROOTTYPE_TUBER"_qs : u"tROOTTYPE_HEART"_qs, 0.625, 0.006, 0.17},
        {plant.lopping() ? u"assets/images/root_coppice.png"_qs : QString(), u"tCOPPICE"_qs, 0.575, 0.01, 0.17},
        // Shown as "needs soil fertility: <level>"; the key is the level's own.
        {plant.getSoilfertilityImg(), u"tSOILFERTILITY"_qs + QString::number(plant.soilfertility()), 0.75, 0.0655, 0.06},
    };
}

} // namespace hortana::presentation
