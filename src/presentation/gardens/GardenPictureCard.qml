// A garden as a picture card, 260 × 180: its cover, else its type's picture, under a dark
// gradient with its type icon and name at the bottom, framed in its hardiness zone's
// colour with a shadow. What a card adds (counts, owner, buttons) lies over the picture.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Gardens

Item {
    id: card

    // The prefix of the parts' object names ("businessCard", "communityCard").
    property string namePrefix
    property string coverPath
    property string typeName
    property string typeIcon
    property string name
    // "#AARRGGBB"; empty: black at 30 %.
    property string zoneColor
    property real borderWidth: 3
    readonly property string fallback: "assets/photos/gt_" + (typeName || "open") + ".jpg"
    readonly property alias cover: coverSource
    // The card's own parts, over the picture and clipped to it.
    default property alias content: clipped.data

    width: 260
    height: 180

    GardenCoverSource {
        id: coverSource
        path: card.coverPath
    }

    // The card's shadow (elevation 4).
    Rectangle {
        x: 1
        y: 3
        width: parent.width
        height: parent.height
        radius: 18
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    Item {
        id: clipped
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: clipped.width
                height: clipped.height
                radius: 18
            }
        }

        SafeAssetImage {
            objectName: card.namePrefix + "Picture"
            anchors.fill: parent
            path: coverSource.source
            fallbackPath: card.fallback
            fit: Image.PreserveAspectCrop
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.35) }
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.75) }
            }
        }
        RowLayout {
            x: 12
            width: parent.width - 12 - 60
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 14
            spacing: 6
            Label {
                objectName: card.namePrefix + "TypeIcon"
                text: card.typeIcon || "yard"
                font.family: "Material Icons"
                font.pixelSize: 20
                color: "white"
                Layout.alignment: Qt.AlignBottom
            }
            Label {
                objectName: card.namePrefix + "Name"
                text: card.name
                color: "white"
                font.bold: true
                font.pixelSize: 16
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }

    Rectangle {
        objectName: card.namePrefix + "Border"
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: card.borderWidth
        border.color: card.zoneColor !== "" ? card.zoneColor : Qt.rgba(0, 0, 0, 0.3)
    }
}
