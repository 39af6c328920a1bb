// Finding a catalogue plant by a name a user typed: its common name, Latin
// name or one of its synonyms, without regard to case.
#pragma once

#include "domain/plant/plant.h"

#include <QHash>
#include <QList>
#include <QString>

namespace hortana::services {

class PlantNameIndex final
{
public:
    // `catalogue` in the order that decides ties: the earliest plant holding a
    // name in any of its three forms wins, so a synonym of an earlier plant
    // beats the common name of a later one.
    explicit PlantNameIndex(QList<domain::Plant> catalogue);

    // The plant for `name` (trimmed and lower-cased here), or none.
    [[nodiscard]] const domain::Plant *find(const QString &name) const;

    [[nodiscard]] const QList<domain::Plant> &catalogue() const { return m_catalogue; }

private:
    QList<domain::Plant> m_catalogue;
    // Lower-cased name → index of the first plant holding it.
    QHash<QString, qsizetype> m_firstByKey;
};

} // namespace hortana::services
