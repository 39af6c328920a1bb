// Finding a catalogue plant by name through keys prepared once per catalogue.
#include "services/add_plants/plant_name_index.h"

namespace hortana::services {

PlantNameIndex::PlantNameIndex(QList<domain::Plant> catalogue)
    : m_catalogue(std::move(catalogue))
{
    m_firstByKey.reserve(m_catalogue.size() * 3);
    for (qsizetype i = 0; i < m_catalogue.size(); ++i) {
        // A key seen before keeps the earlier plant.
        const auto add = [this, i](const QString &key) {
            if (!m_firstByKey.contains(key))
                m_firstByKey.insert(key, i);
        };
        const domain::Plant &plant = m_catalogue.at(i);
        add(plant.name_common().toLower());
        add(plant.name_latin().toLower());
        if (plant.synonyme()) {
            for (const QString &synonym : plant.synonyme()->split(u','))
                add(synonym.trimmed().toLower());
        }
    }
}

const domain::Plant *PlantNameIndex::find(const QString &name) const
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return nullptr;
    const auto it = m_firstByKey.constFind(key);
    return it == m_firstByKey.constEnd() ? nullptr : &m_catalogue.at(*it);
}

} // namespace hortana::services
