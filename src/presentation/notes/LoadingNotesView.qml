// Three shimmering skeleton cards in the shape of note cards, while the notes load.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Column {
    id: view
    objectName: "loadingNotesView"

    readonly property bool dark: Material.theme === Material.Dark
    readonly property color base: dark ? "#424242" : "#E0E0E0"
    readonly property color highlight: dark ? "#616161" : "#F5F5F5"
    readonly property real screenWidth: Window.window ? Window.window.width : width

    topPadding: 8
    spacing: 8
    Repeater {
        model: 3
        Rectangle {
            objectName: "loadingNoteCard"
            x: 12
            width: view.width - 24
            height: 124
            radius: 12
            color: view.Material.theme === Material.Dark ? "#1E1E1E" : "white"
            border.color: Qt.rgba(0, 0, 0, 0.08)
            Row {
                x: 16
                y: 16
                spacing: 16
                Bone { width: 28; height: 28 }
                Column {
                    spacing: 8
                    width: view.width - 24 - 16 - 28 - 16 - 16
                    Bone { width: parent.width; height: 18 }
                    Bone { width: parent.width; height: 14 }
                    Bone { width: Math.min(parent.width, view.screenWidth / 2); height: 14 }
                    Row {
                        spacing: 8
                        Bone { width: 100; height: 24; radius: 12 }
                        Bone { width: 120; height: 12; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }
    }

    // One bar of a skeleton, its colour sweeping between the base and the highlight.
    component Bone: Rectangle {
        radius: 4
        color: view.base
        SequentialAnimation on color {
            loops: Animation.Infinite
            running: view.visible
            ColorAnimation { to: view.highlight; duration: 700 }
            ColorAnimation { to: view.base; duration: 700 }
        }
    }
}
