// A big heart that pops up, holds and fades over the whole window for 900 ms
// after a new like; it lets every click through and removes itself.
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Social

Item {
    id: burst
    objectName: "heartBurst"
    anchors.fill: parent
    // Pointer events pass to what lies below.
    enabled: false
    z: 1000

    signal finished()

    Item {
        id: heart
        objectName: "heartBurstHeart"
        anchors.centerIn: parent
        width: 160
        height: 160
        scale: 0.3
        opacity: 0
        Text {
            id: glyph
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: 160
            color: "#ff5252"
            text: "favorite"
            visible: false
        }
        DropShadow {
            anchors.fill: glyph
            source: glyph
            color: Qt.rgba(0, 0, 0, 0.35)
            radius: 24
            samples: 49
        }
    }

    // Shares of 900 ms: scale 35/15/30/20, opacity 25/45/30.
    ParallelAnimation {
        id: animation
        objectName: "heartBurstAnimation"
        running: true
        SequentialAnimation {
            NumberAnimation { target: heart; property: "scale"; from: 0.3; to: 1.15; duration: 315; easing.type: Easing.OutBack }
            NumberAnimation { target: heart; property: "scale"; from: 1.15; to: 1.0; duration: 135; easing.type: Easing.OutQuad }
            PauseAnimation { duration: 270 }
            NumberAnimation { target: heart; property: "scale"; from: 1.0; to: 1.25; duration: 180; easing.type: Easing.InQuad }
        }
        SequentialAnimation {
            NumberAnimation { target: heart; property: "opacity"; from: 0; to: 0.85; duration: 225; easing.type: Easing.OutQuad }
            PauseAnimation { duration: 405 }
            NumberAnimation { target: heart; property: "opacity"; from: 0.85; to: 0; duration: 270; easing.type: Easing.InQuad }
        }
        onFinished: {
            burst.finished()
            burst.destroy()
        }
    }
}
