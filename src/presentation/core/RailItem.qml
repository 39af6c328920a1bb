// One rail entry: icon and label beside it (extended) or under it (compact).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

ItemDelegate {
    id: item
    property var destination: ({})
    property bool selected: false
    property bool extended: false

    readonly property color tint: selected ? Material.primary : Material.foreground
    readonly property string labelText: Destinations.destinationLabel(destination)

    implicitHeight: extended ? 48 : Math.max(60, contentItem.implicitHeight + topPadding + bottomPadding)
    padding: 8
    // The compact rail is narrow: its labels need the width.
    leftPadding: extended ? 8 : 2
    rightPadding: extended ? 8 : 2
    background: Rectangle {
        radius: 12
        color: item.selected ? Qt.rgba(item.Material.primary.r, item.Material.primary.g, item.Material.primary.b, 0.15)
                             : item.down ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
    }
    Accessible.name: labelText

    contentItem: GridLayout {
        flow: item.extended ? GridLayout.LeftToRight : GridLayout.TopToBottom
        columnSpacing: 12
        rowSpacing: 4
        OnboardingTarget {
            Layout.alignment: Qt.AlignHCenter
            targetId: item.destination.spotlight || ""
            BadgeIcon {
                icon: item.selected ? item.destination.selectedIcon : item.destination.icon
                badgeName: item.destination.badge || ""
                color: item.tint
            }
        }
        Label {
            objectName: "railItemLabel"
            Layout.fillWidth: true
            text: item.labelText
            elide: Text.ElideRight
            // Under the icon a long label ("Community-Karte") takes a second line.
            maximumLineCount: item.extended ? 1 : 2
            wrapMode: item.extended ? Text.NoWrap : Text.Wrap
            lineHeight: 0.9
            horizontalAlignment: item.extended ? Text.AlignLeft : Text.AlignHCenter
            font.pixelSize: item.extended ? 14 : 11
            font.weight: item.selected ? Font.DemiBold : Font.Normal
            color: item.tint
        }
    }
}
