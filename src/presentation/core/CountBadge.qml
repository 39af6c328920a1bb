// A red rounded badge with a count ("99+" from 100); nothing below 1.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Rectangle {
    id: badge
    property int count: 0
    property int pointSize: 10
    property real minimumWidth: 16
    property real minimumHeight: 16
    property real cornerRadius: 12

    visible: count > 0
    color: "#f44336"
    radius: cornerRadius
    width: Math.max(minimumWidth, countLabel.implicitWidth + 8)
    height: Math.max(minimumHeight, countLabel.implicitHeight + 2)

    Label {
        id: countLabel
        objectName: "badgeCount"
        anchors.centerIn: parent
        text: Badges.countText(badge.count)
        color: "white"
        font.bold: true
        font.pointSize: badge.pointSize
    }
}
