// A cell's change of total rising over it after a placement: "+n" in light green or the
// loss in red, with bubbles when shade or competing flat roots caused it. It rises 140 px
// over 3.6 s, fades over the last 35 % and then reports that it is done. Display only.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.DesignDuel

Item {
    id: floating
    property int points: 0
    // When it began on the animation clock; unset: when it is first shown.
    property real startedAt: NaN
    property bool shadowFlag: false
    property bool rootFlag: false
    signal done()

    readonly property int duration: 3600
    property bool finished: false
    readonly property real t: Math.max(0, Math.min(1, (DesignDuellAnimationClock.now - startedAt) / duration))
    readonly property real rise: 140 * (1 - Math.pow(1 - t, 3))
    readonly property real fade: t < 0.65 ? 1 : Math.max(0, Math.min(1, 1 - (t - 0.65) / 0.35))
    readonly property color textColour: points > 0 ? Material.color(Material.LightGreen, Material.ShadeA200)
                                                   : Material.color(Material.Red, Material.ShadeA200)

    implicitWidth: box.width
    implicitHeight: box.height
    enabled: false

    Component.onCompleted: {
        if (isNaN(startedAt))
            startedAt = DesignDuellAnimationClock.now
        DesignDuellAnimationClock.acquire()
    }
    Component.onDestruction: if (!finished) DesignDuellAnimationClock.release()
    onTChanged: {
        if (t >= 1 && !finished) {
            finished = true
            DesignDuellAnimationClock.release()
            done()
        }
    }

    Rectangle {
        id: box
        objectName: "floatingScoreBox"
        anchors.horizontalCenter: parent.horizontalCenter
        y: -floating.rise
        opacity: floating.fade
        width: row.width + 16
        height: row.height + 8
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.45)
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Label {
                id: label
                objectName: "floatingScoreText"
                anchors.verticalCenter: parent.verticalCenter
                text: floating.points > 0 ? "+" + floating.points : String(floating.points)
                color: floating.textColour
                font.pointSize: 44
                font.bold: true
                layer.enabled: true
                layer.effect: DropShadow { horizontalOffset: 1; verticalOffset: 1; radius: 8; samples: 17; color: "black" }
            }
            IconBubble {
                objectName: "floatingScoreShadeBubble"
                anchors.verticalCenter: parent.verticalCenter
                visible: floating.shadowFlag
                icon: "wb_shade"
                colour: Material.color(Material.Indigo, Material.Shade200)
                label: "Schatten"
            }
            IconBubble {
                objectName: "floatingScoreRootBubble"
                anchors.verticalCenter: parent.verticalCenter
                visible: floating.rootFlag
                icon: "spa"
                colour: Material.color(Material.Brown, Material.Shade200)
                label: "Flachwurzler-Konflikt"
            }
        }
    }
}
