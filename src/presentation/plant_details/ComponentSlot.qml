// A place for a component another module builds: it shows that component once the module
// is in the app, else `fallback` (or nothing).
import QtQuick
import Hortana.PlantCards

Loader {
    id: root

    // The component's type name and the properties it is given.
    property string typeName
    // The modules that may build it, as "Search" for Hortana.Search.
    property var modules: []
    property var properties: ({})
    property Component fallback: null
    readonly property url found: CardSlots.findIn(modules, typeName)
    readonly property bool filled: found.toString() !== ""

    Component.onCompleted: {
        if (filled)
            setSource(found, properties)
        else if (fallback)
            sourceComponent = fallback
    }
}
