// A step's drawing on a paper-coloured ground, or a faded tree while there is none or it loads.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Rectangle {
    id: frame
    property string source
    property real faded: 1

    color: "#FAF6EC"
    radius: 12
    clip: true

    Image {
        id: drawing
        objectName: "pruningIllustrationImage"
        anchors.fill: parent
        anchors.margins: 8
        source: frame.source
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.max(1, Math.round(width * 2))
        asynchronous: true
        opacity: frame.faded
    }
    Label {
        objectName: "pruningIllustrationPlaceholder"
        anchors.centerIn: parent
        visible: frame.source === "" || drawing.status !== Image.Ready
        text: "park"
        font.family: "Material Icons"
        font.pixelSize: Math.max(24, Math.min(frame.width, frame.height) / 3)
        color: Qt.rgba(frame.Material.primary.r, frame.Material.primary.g, frame.Material.primary.b, 0.3)
    }
}
