// A label with the number of the garden's care plants not yet pruned this season, shown
// as a badge while there is at least one.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: badge
    objectName: "unprunedTaskBadge"

    property int count: 0
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
    Rectangle {
        objectName: "unprunedTaskBadgeCount"
        visible: badge.count > 0
        x: parent.width - width / 2 + 6
        y: -6
        width: Math.max(18, countLabel.implicitWidth + 8)
        height: 18
        radius: 9
        color: "#D32F2F"
        Label {
            id: countLabel
            anchors.centerIn: parent
            text: badge.count
            color: "white"
            font.pixelSize: 11
            font.bold: true
        }
    }
}
