// One kind of tree: its first-stage picture (or emoji), title and description.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Rectangle {
    id: tile
    objectName: "showroomTreeOption_" + option.type
    property var option: ({})
    readonly property string picture: ImageSources.resolve("assets/showroom/tree/" + option.type + "_stage_0.png")
    signal tapped()

    implicitHeight: 84
    radius: 12
    color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, area.pressed ? 0.18 : 0.08)

    Item {
        id: art
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        Image {
            id: image
            anchors.fill: parent
            source: tile.picture
            fillMode: Image.PreserveAspectFit
        }
        ShowroomEmoji {
            anchors.centerIn: parent
            visible: image.status !== Image.Ready
            plainText: tile.option.emoji || ""
            font.pixelSize: 44
        }
    }
    Column {
        anchors.left: art.right
        anchors.leftMargin: 12
        anchors.right: chevron.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Label {
            width: parent.width
            text: qsTr(tile.option.titleKey || "")
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            width: parent.width
            text: qsTr(tile.option.descriptionKey || "")
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            opacity: 0.7
        }
    }
    Text {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Material Icons"
        font.pixelSize: 24
        text: "chevron_right"
        color: tile.Material.hintTextColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: tile.tapped()
    }
}
