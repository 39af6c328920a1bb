// Sun and moisture labels.
#include "services/climate/climate_labels.h"

namespace hortana::services {

namespace {

QString levelLabel(const char *prefix, int level, int highest, const domain::TextLookup &tr)
{
    if (level < 1 || level > highest)
        return {};
    return tr(QString::fromLatin1(prefix) + QString::number(level), {});
}

} // namespace

QString textLabelSun(int level, const domain::TextLookup &tr)
{
    return levelLabel("tSUN", level, 3, tr);
}

QString textLabelMoist(int level, const domain::TextLookup &tr)
{
    return levelLabel("tMOIST", level, 9, tr);
}

} // namespace hortana::services
