// What QML carries of a placed element (as the drag data of a placed icon): the element
// itself, compared by identity.
#pragma once

#include "presentation/planner/placed_element.h"

#include <QMetaType>
#include <QObject>

namespace hortana::presentation {

struct PlacedElementRef
{
    Q_GADGET
public:
    PlacedElementHandle handle;
    bool operator==(const PlacedElementRef &other) const { return handle == other.handle; }
};

} // namespace hortana::presentation

Q_DECLARE_METATYPE(hortana::presentation::PlacedElementRef)
