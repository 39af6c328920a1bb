// The step of a round, announced over the board: it slides in from the left over 600 ms,
// holds, slides out again over 600 ms and then reports that it is done, only while it is
// still shown. Touches pass through it.
import QtQuick
import QtQuick.Controls
import Hortana.DesignDuel

Item {
    id: banner
    property string text
    property int holdMs: 1500
    signal done()

    readonly property int slideMs: 600
    property real startedAt: NaN
    property bool finished: false
    readonly property real elapsed: isNaN(startedAt) ? 0 : DesignDuellAnimationClock.now - startedAt
    // 0 out of sight, 1 in place.
    readonly property real progress: elapsed < slideMs ? Math.max(0, elapsed / slideMs)
                                     : elapsed < slideMs + holdMs ? 1
                                     : Math.max(0, 1 - (elapsed - slideMs - holdMs) / slideMs)
    readonly property bool running: !finished

    function outBack(p) {
        const c1 = 1.70158
        const c3 = c1 + 1
        return 1 + c3 * Math.pow(p - 1, 3) + c1 * Math.pow(p - 1, 2)
    }

    enabled: false
    Component.onCompleted: {
        startedAt = DesignDuellAnimationClock.now
        DesignDuellAnimationClock.acquire()
    }
    Component.onDestruction: if (!finished) DesignDuellAnimationClock.release()
    onElapsedChanged: {
        if (!finished && elapsed >= 2 * slideMs + holdMs) {
            finished = true
            DesignDuellAnimationClock.release()
            if (visible)
                done()
        }
    }

    Rectangle {
        id: box
        objectName: "roundBannerBox"
        anchors.verticalCenter: parent.verticalCenter
        x: (banner.width - width) / 2 - (1 - banner.outBack(banner.progress)) * width
        width: Math.min(banner.width - 32, label.implicitWidth + 48)
        height: label.implicitHeight + 28
        radius: 16
        color: "#2E7D32"
        opacity: banner.progress * banner.progress
        Label {
            id: label
            objectName: "roundBannerText"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "white"
            font.bold: true
            font.pixelSize: 28
            text: banner.text
        }
    }
}
