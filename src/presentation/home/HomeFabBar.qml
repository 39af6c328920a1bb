// The two quick actions for the main garden along the bottom: a new note at the left,
// a garden photo at the right. Nothing while no garden resolves.
import QtQuick
import Hortana.Home

Item {
    id: bar
    objectName: "homeFabBar"
    // {id, name} of the garden the actions file under; empty hides them.
    property var garden: ({})
    readonly property bool shown: garden !== undefined && garden !== null && garden.id !== undefined
    visible: shown
    implicitHeight: 56

    HomeFabNote {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        gardenId: bar.shown ? bar.garden.id : 0
        gardenName: bar.shown ? bar.garden.name : ""
    }
    HomeFabCamera {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        gardenId: bar.shown ? bar.garden.id : 0
        gardenName: bar.shown ? bar.garden.name : ""
    }
}
