// A plain face of a plant for the designs whose own card is not in the app yet: its photo,
// its names over a dark band, and its hardiness-zone band.
import QtQuick
import QtQuick.Controls
import Hortana.PlantCards

Rectangle {
    id: root
    objectName: "plantFace"

    property var plant: ({})
    PlantView { id: view; plant: root.plant }
    readonly property var values: view.values

    color: "#1B3A22"
    radius: 12
    clip: true

    PlantImageWidget {
        anchors.fill: parent
        plant: root.plant
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: zones.top
        height: names.implicitHeight + 16
        color: Qt.rgba(0, 0, 0, 0.55)
        Column {
            id: names
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 8
            FitText {
                objectName: "plantFaceName"
                width: parent.width
                height: Math.max(18, root.height * 0.08)
                maximumSize: Math.max(12, root.height * 0.07)
                minimumSize: 9
                maximumLineCount: 1
                text: (root.values.spikes ? "<" + (root.values.nameCommon || "") + ">" : (root.values.nameCommon || ""))
                color: root.values.evergreen ? "#C4FCC7" : "white"
                font.bold: true
                font.underline: root.values.hedge === true
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                width: parent.width
                text: root.values.nameLatin || ""
                textFormat: Text.PlainText
                color: "white"
                font.italic: true
                font.pixelSize: Math.max(9, root.height * 0.04)
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
    ColorBand {
        id: zones
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(4, root.height * 0.02)
        colors: root.values.climateColors || []
    }
}
