// A figure that counts to a new value over 900 ms, tinted light green while it rises and
// red while it falls; a change of 0.001 or less is not counted.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.DesignDuel

Label {
    id: stat
    property real value: 0
    property int decimals: 0

    property real shown: value
    property real from: 0
    property real to: 0
    property bool rising: true
    property real startedAt: 0
    property bool counting: false
    readonly property int duration: 900

    text: shown.toFixed(decimals)
    font.pointSize: 14
    font.bold: true
    lineHeight: 1.0
    color: !counting ? "white" : rising ? Material.color(Material.LightGreen, Material.ShadeA200)
                                        : Material.color(Material.Red, Material.ShadeA200)

    onValueChanged: {
        if (Math.abs(value - shown) <= 0.001)
            return
        from = shown
        to = value
        rising = value >= shown
        startedAt = DesignDuellAnimationClock.now
        if (!counting) {
            counting = true
            DesignDuellAnimationClock.acquire()
        }
    }
    Component.onDestruction: if (counting) DesignDuellAnimationClock.release()

    Connections {
        target: DesignDuellAnimationClock
        enabled: stat.counting
        function onTicked() {
            const p = Math.min(1, (DesignDuellAnimationClock.now - stat.startedAt) / stat.duration)
            stat.shown = stat.from + (stat.to - stat.from) * p
            if (p >= 1) {
                stat.counting = false
                DesignDuellAnimationClock.release()
            }
        }
    }
}
