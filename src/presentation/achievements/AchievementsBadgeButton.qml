// The app bar's trophy: opens the achievements, with a red dot while one waits to be claimed.
import QtQuick
import QtQuick.Controls
import Hortana.Core

ToolButton {
    id: root
    objectName: "achievementsBadgeButton"
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 24
    text: "emoji_events"
    ToolTip.visible: hovered
    ToolTip.text: qsTr("tACHIEVEMENTS")
    ToolTip.delay: 600
    onClicked: Destinations.activate({verb: "push", route: "AchievementsRoute"})

    Rectangle {
        objectName: "achievementsBadgeDot"
        visible: Badges.achievements > 0
        width: 10
        height: 10
        radius: 5
        color: "#ff5252"
        border.color: "white"
        border.width: 1.5
        x: root.width / 2 + 6
        y: root.height / 2 - 13
    }
}
