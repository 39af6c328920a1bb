// The rules of the quick create dialog: the name filter, the quick default garden and the
// create events it sends to the garden bloc.
#pragma once

#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class QuickCreateGarden : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // The name field's input filter: drops the first character when it is an underscore.
    Q_INVOKABLE static QString filteredName(const QString &text);

    // Sends the quick default garden named `typedName` as a create event; a name that still
    // begins with an underscore sends nothing and gives false.
    Q_INVOKABLE bool create(const QString &typedName) const;

    // The quick default garden for the edit dialog ("advanced settings"), owned by QML.
    Q_INVOKABLE hortana::presentation::GardenHandle *defaultGarden(const QString &typedName) const;
    // Sends `garden` (the edit dialog's result) as a create event.
    Q_INVOKABLE void createGarden(hortana::presentation::GardenHandle *garden) const;
};

} // namespace hortana::presentation
