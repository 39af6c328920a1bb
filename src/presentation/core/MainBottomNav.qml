// The narrow window's bottom bar of the five main destinations.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

ToolBar {
    id: bar
    objectName: "mainBottomNav"
    property int selectedIndex: 0
    // A section's bar sets its own items once, when it is made.
    property var destinations: Destinations.mainDestinations()
    // Out-of-range indexes mark the nearest item.
    readonly property int currentIndex: Math.max(0, Math.min(selectedIndex, destinations.length - 1))

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: bar.destinations // fixed for the layout's life
            ToolButton {
                objectName: "bottomNav" + index
                readonly property bool selected: index === bar.currentIndex
                Layout.fillWidth: true
                implicitHeight: 60
                onClicked: Destinations.activate(modelData)
                contentItem: ColumnLayout {
                    spacing: 2
                    OnboardingTarget {
                        Layout.alignment: Qt.AlignHCenter
                        targetId: modelData.spotlight || ""
                        BadgeIcon {
                            icon: selected ? modelData.selectedIcon : modelData.icon
                            badgeName: modelData.badge || ""
                            color: selected ? bar.Material.accent : bar.Material.foreground
                        }
                    }
                    Label {
                        objectName: "bottomNavLabel"
                        Layout.alignment: Qt.AlignHCenter
                        text: Destinations.destinationLabel(modelData)
                        font.pixelSize: selected ? 13 : 12
                        color: selected ? bar.Material.accent : bar.Material.foreground
                    }
                }
            }
        }
    }
}
