// The interest options.
#include "presentation/profile/interest_options.h"

namespace hortana::presentation {

// Holds the fixed table of stored keys and label keys, and finds a label by an exact,
// case-sensitive search through it.
const QList<UserOption> &InterestOptions::all()
{
    // Built on the first call and shared by later ones, so callers may keep the reference.
    static const QList<UserOption> options{
        {u"self_sufficiency"_qs, u"tINTEREST_SELF_SUFFICIENCY"_qs}, {u"permaculture"_qs, u"tINTEREST_PERMACULTURE"_qs},
        {u"agroforestry"_qs, u"tINTEREST_AGROFORESTRY"_qs},         {u"garden_design"_qs, u"tINTEREST_GARDEN_DESIGN"_qs},
        {u"tree_nursery"_qs, u"tINTEREST_TREE_NURSERY"_qs},         {u"fruit_tree_pruning"_qs, u"tINTEREST_PRUNING"_qs},
        {u"plant_breeding"_qs, u"tINTEREST_BREEDING"_qs},           {u"docu+monitor"_qs, u"tINTEREST_DOCUMENTATION"_qs},
        {u"learngames"_qs, u"tINTEREST_LEARNGAMES"_qs},             {u"market_gardening"_qs, u"tINTEREST_MARKET"_qs}};
    return options;
}

QString InterestOptions::getLabel(const QString &key, const domain::TextLookup &texts)
{
    // Without a lookup a match yields the raw label key: "permaculture" gives
    // "tINTEREST_PERMACULTURE".
    for (const UserOption &option : all())
        if (option.key == key)
            return texts ? texts(option.labelKey, {}) : option.labelKey;
    return key;
}

} // namespace hortana::presentation
