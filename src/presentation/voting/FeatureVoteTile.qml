// One feature of the weekly vote: its title (with a badge while it is new), description and
// the slider of its points within what the week has left.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Pane {
    id: tile
    objectName: "featureVoteTile_" + feature.id

    // {id, title, description, isNew}
    property var feature: ({})
    property int points: 0
    property int remaining: 100
    // {maximum, step, enabled}
    property var slider: ({maximum: 100, step: 5, enabled: true})
    // The slider was moved to `position`; the page cuts it to whole points.
    signal moved(real position)

    padding: 12
    Material.elevation: 1
    background: Rectangle {
        radius: 10
        color: tile.Material.theme === Material.Dark ? "#2b2f2b" : "white"
        border.color: tile.Material.theme === Material.Dark ? "#3d423d" : "#e3e6e3"
    }

    Column {
        width: tile.availableWidth
        spacing: 4
        Row {
            width: parent.width
            spacing: 8
            Label {
                id: title
                objectName: "featureVoteTitle"
                width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 8 : 0))
                text: tile.feature.title || ""
                font.bold: true
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Rectangle {
                id: badge
                objectName: "featureVoteNew"
                anchors.verticalCenter: title.verticalCenter
                visible: tile.feature.isNew === true
                width: newLabel.implicitWidth + 12
                height: newLabel.implicitHeight + 4
                radius: height / 2
                color: "#2e7d32"
                Label {
                    id: newLabel
                    anchors.centerIn: parent
                    text: qsTr("tNew")
                    color: "white"
                    font.pixelSize: 11
                    font.bold: true
                }
            }
        }
        Label {
            width: parent.width
            visible: text !== ""
            text: tile.feature.description || ""
            color: "#757575"
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        Slider {
            id: slider
            objectName: "featureVoteSlider"
            width: parent.width
            from: 0
            to: tile.slider.maximum
            stepSize: tile.slider.step
            snapMode: Slider.SnapAlways
            value: tile.points
            // Nothing to give and nothing left to take.
            enabled: tile.slider.enabled
            onMoved: tile.moved(value)
            ToolTip {
                parent: slider.handle
                visible: slider.pressed
                text: tile.points
            }
        }
        Item {
            width: parent.width
            height: used.implicitHeight
            Label {
                id: used
                objectName: "featureVoteUsed"
                anchors.left: parent.left
                text: qsTr("tUsed") + ": " + tile.points
                font.pixelSize: 12
            }
            Label {
                objectName: "featureVoteLeft"
                anchors.right: parent.right
                text: qsTr("tLeft") + ": " + tile.remaining
                font.pixelSize: 12
            }
        }
    }
}
