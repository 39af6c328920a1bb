// The icon of each edible part, medicinal use and other use a plant can have, keyed by
// the codes the catalogue and the search filter store, in their display order.
#pragma once

#include <QList>
#include <QString>

namespace hortana::services {

struct UseIcon
{
    QString code;
    QString icon; // asset path
};

[[nodiscard]] const QList<UseIcon> &ediblePartIcons();
[[nodiscard]] const QList<UseIcon> &medicinalUseIcons();
[[nodiscard]] const QList<UseIcon> &otherUseIcons();

// "t" followed by the code in capitals: the label of a use.
[[nodiscard]] QString useLabelKey(const QString &code);

} // namespace hortana::services
