// One plant of the planting mode's row or grid: its picture, name and variant, the copy
// placed next over the picture, a check mark once placed, and a frame for the current
// plant. A plant whose card could not be built shows an error tile instead.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards

Item {
    id: root

    // {index, name, variant, plantMap, badge, placed} or {index, failed}.
    property var card: ({})
    property bool selected: false
    signal tapped()

    readonly property bool placed: card.placed === true
    readonly property bool failed: card.failed === true
    objectName: (placed ? "placedCard_" : "plantCard_") + card.index

    implicitWidth: 104

    // The shadow, 2 px below the card.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: 16
        color: "black"
        opacity: root.selected ? 0.18 : 0.08
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 16
        color: root.Material.dialogColor
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? root.Material.primary
                                    : Qt.rgba(root.Material.dividerColor.r, root.Material.dividerColor.g,
                                              root.Material.dividerColor.b, 0.4 * root.Material.dividerColor.a)
        Behavior on border.color { ColorAnimation { duration: 180; easing.type: Easing.OutCubic } }
    }

    ColumnLayout {
        visible: !root.failed
        anchors.fill: parent
        anchors.margins: 6
        spacing: 2
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            PlantImageWidget {
                id: image
                anchors.fill: parent
                plant: root.card.plantMap || ({})
                layer.enabled: true
                layer.effect: OpacityMask {
                    maskSource: Rectangle { width: image.width; height: image.height; radius: 12 }
                }
            }
            Rectangle {
                objectName: "cardPlaced"
                visible: root.placed
                anchors.fill: parent
                radius: 12
                color: Qt.rgba(0, 0, 0, 0.25)
                Text {
                    anchors.centerIn: parent
                    text: "check_circle"
                    font.family: "Material Icons"
                    font.pixelSize: 28
                    color: "white"
                }
            }
            Label {
                objectName: "cardBadge"
                visible: !root.placed && (root.card.badge || "") !== ""
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                text: root.card.badge || ""
                color: "white"
                font.pixelSize: 11
                font.weight: Font.DemiBold
                leftPadding: 6
                rightPadding: 6
                topPadding: 1
                bottomPadding: 1
                background: Rectangle { radius: 10; color: Qt.rgba(0, 0, 0, 0.55) }
            }
        }
        Label {
            objectName: "cardName"
            Layout.fillWidth: true
            text: root.card.name || ""
            font.pixelSize: 12
            font.weight: Font.DemiBold
            lineHeight: 1.1
            elide: Text.ElideRight
        }
        Label {
            objectName: "cardVariant"
            visible: (root.card.variant || "") !== ""
            Layout.fillWidth: true
            text: root.card.variant || ""
            font.pixelSize: 11
            color: root.Material.hintTextColor
            elide: Text.ElideRight
        }
    }

    // The error tile.
    Rectangle {
        objectName: "cardFailed"
        visible: root.failed
        anchors.fill: parent
        anchors.margins: 6
        radius: 12
        color: root.Material.color(Material.Red, Material.Shade100)
        Text {
            anchors.centerIn: parent
            text: "broken_image"
            font.family: "Material Icons"
            font.pixelSize: 28
            color: root.Material.color(Material.Red)
        }
    }

    TapHandler { onTapped: root.tapped() }
}
