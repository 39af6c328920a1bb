// An icon with a count badge over its top-right corner, 6 pixels outside it.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: root
    property string icon
    // The badge count to follow ("market", "comments", "messages"), or a fixed count.
    property string badgeName
    property int count: badgeName === "market" ? Badges.market
                      : badgeName === "comments" ? Badges.comments
                      : badgeName === "messages" ? Badges.messages : 0
    property real iconSize: 24
    property color color: palette.windowText

    implicitWidth: iconSize
    implicitHeight: iconSize

    Label {
        anchors.centerIn: parent
        font.family: "Material Icons"
        font.pixelSize: root.iconSize
        color: root.color
        text: root.icon
    }
    CountBadge {
        objectName: "badgeIconBadge"
        count: root.count
        minimumWidth: 18
        minimumHeight: 18
        radius: height / 2
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: -6
        anchors.topMargin: -6
    }
}
