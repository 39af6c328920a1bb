// One card of the side panel: the plant's fruit or blossom photo (its catalogue picture
// without one), its name, the copies and the yield or honey of its name.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards

Item {
    id: card
    objectName: "sequencePlantCard"

    // {name, count, badgeText, imageUrl, plant}
    property var group: ({})
    property bool harvest: false

    readonly property color accent: harvest ? "#E8A020" : "#E6C36C"

    layer.enabled: true
    layer.effect: OpacityMask {
        maskSource: Rectangle { width: card.width; height: card.height; radius: 14 }
    }

    Rectangle {
        anchors.fill: parent
        color: "#303030"
    }
    CachedSupaImage {
        objectName: "sequenceCardPhoto"
        visible: (card.group.imageUrl || "") !== ""
        anchors.fill: parent
        cacheKey: card.group.imageUrl || ""
        imageUrl: card.group.imageUrl || ""
        plant: card.group.plant || ({})
    }
    PlantImageWidget {
        objectName: "sequenceCardCataloguePhoto"
        visible: (card.group.imageUrl || "") === ""
        anchors.fill: parent
        plant: card.group.plant || ({})
    }

    // The name over a shade that keeps it readable on any photo.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(nameText.implicitHeight + 16, parent.height * 0.4)
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.7) }
        }
    }
    Label {
        id: nameText
        objectName: "sequenceCardName"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        horizontalAlignment: Text.AlignHCenter
        text: card.group.name || ""
        color: "white"
        font.bold: true
        font.pixelSize: 13
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Rectangle {
        objectName: "sequenceCardCount"
        visible: (card.group.count || 0) > 1
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        width: countLabel.implicitWidth + 12
        height: 22
        radius: 11
        color: Qt.rgba(0, 0, 0, 0.72)
        Label {
            id: countLabel
            anchors.centerIn: parent
            text: "×" + (card.group.count || 0)
            color: "white"
            font.bold: true
            font.pixelSize: 12
        }
    }

    // The yield (harvest) or honey (bloom) of the name, when there is any.
    Rectangle {
        objectName: "sequenceCardBadge"
        visible: (card.group.badgeText || "") !== ""
        x: 6
        anchors.bottom: parent.bottom
        // 28 from the bottom, above a name on two lines.
        anchors.bottomMargin: Math.max(28, nameText.height + 12)
        width: badgeRow.implicitWidth + 10
        height: 24
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.72)
        border.color: card.accent
        border.width: 1
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 4
            SafeAssetImage {
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                path: card.harvest ? "assets/images/fruit.png" : "assets/images/honeyicon.png"
            }
            Label {
                objectName: "sequenceCardBadgeText"
                anchors.verticalCenter: parent.verticalCenter
                text: card.group.badgeText || ""
                color: "white"
                font.bold: true
                font.pixelSize: 11
            }
        }
    }
}
