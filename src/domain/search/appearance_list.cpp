// Growth-form choices of the plant search.
#include "domain/search/appearance_list.h"

#include "domain/search/filter_flags.h"

namespace hortana::domain {

using filter_flags::addCodeIf;

QStringList AppearanceList::asList() const
{
    QStringList codes;
    addCodeIf(codes, tree, "B");
    addCodeIf(codes, bush, "S");
    addCodeIf(codes, vine, "K");
    addCodeIf(codes, perennial, "PP");
    addCodeIf(codes, herb, "PA");
    addCodeIf(codes, herb, "PB");
    addCodeIf(codes, waterplant, "W");
    return codes;
}

nlohmann::ordered_json AppearanceList::toMap() const
{
    return filter_flags::toMap({{"tree", tree}, {"bush", bush}, {"vine", vine}, {"perennial", perennial},
                                {"herb", herb}, {"waterplant", waterplant}, {"stapleCrop", stapleCrop}});
}

} // namespace hortana::domain
