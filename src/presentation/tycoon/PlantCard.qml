// A plant of the round's pool: its picture, name, grow type and width; a tap picks or
// unpicks it, and a picked card shows a check in its corner.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Shell

Rectangle {
    id: card
    property var plant: ({})
    readonly property bool picked: plant.picked === true
    signal tapped()
    radius: 12
    clip: true
    color: picked ? AppRoot.theme.softAccent : AppRoot.theme.surfaceContainerHighest

    // The picture takes what the name (two lines kept for it, so the pictures of a row match)
    // and the badge row leave.
    PlantPicture {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: info.top
        anchors.bottomMargin: 4
        imageUrl: card.plant.imageUrl || ""
    }

    Column {
        id: info
        anchors.left: parent.left
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        spacing: 2
        Label {
            id: name
            objectName: "tycoonCardName"
            width: parent.width
            height: Math.ceil(nameMetrics.height * 2 * lineHeight)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 12
            lineHeight: 0.95
            verticalAlignment: Text.AlignBottom
            text: card.plant.name || ""
            FontMetrics {
                id: nameMetrics
                font: name.font
            }
        }
        Row {
            spacing: 6
            MiniBadge {
                objectName: "tycoonGrowtype"
                anchors.verticalCenter: parent.verticalCenter
                color: card.plant.growtype === "B" ? "#388E3C" : "#F57C00"
                text: card.plant.growtype || ""
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 11
                color: AppRoot.theme.onSurfaceVariant
                text: card.plant.width || ""
            }
        }
    }

    Rectangle {
        objectName: "tycoonPickedMark"
        visible: card.picked
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        width: 24
        height: 24
        radius: 12
        color: Material.primary
        Text {
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: 16
            color: "white"
            text: "check"
        }
    }

    TapHandler {
        onTapped: card.tapped()
    }
}
