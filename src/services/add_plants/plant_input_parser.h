// Reads a free-text plant list such as «3x Apfel+, Haselnuss, 2*Johannisbeere?»
// into new garden plant entries matched against the local catalogue.
//
// Grammar of one comma-separated entry: an optional count with the multiplier
// "x" (one entry of that many copies) or "*" (1 to 4 separate entries), the
// name, an optional status mark "+" (idea) or "-" (idea of removal), an
// optional "?" (not planted yet) and attributes in one pair of parentheses
// written with the active locale's labels: «(Alter: 5, Breite: 2,5)».
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant.h"
#include "services/add_plants/plant_name_index.h"

#include <QList>
#include <QString>

#include <functional>

namespace hortana::services {

// Receives one floating message per name that gives no entry.
using PlantMessageSink = std::function<void(const QString &message)>;

class PlantInputParser final
{
public:
    // `catalogue` as the plant store gives it (by common name): the earlier
    // plant wins a name. Reads the current year.
    PlantInputParser(QList<domain::Plant> catalogue, domain::TextLookup texts);
    PlantInputParser(QList<domain::Plant> catalogue, domain::TextLookup texts, int currentYear);

    // The entries in text order. A name without a catalogue plant, or whose
    // plant's category starts with no layer letter, adds nothing and sends
    // "❌ <tNOT_FOUND>: <name>" to `notFound`; the rest is still read.
    [[nodiscard]] QList<domain::GardenPlant> parse(const QString &text, qint64 gardenId,
                                                   const PlantMessageSink &notFound) const;

private:
    PlantNameIndex m_index;
    domain::TextLookup m_texts;
    int m_currentYear;
};

} // namespace hortana::services
