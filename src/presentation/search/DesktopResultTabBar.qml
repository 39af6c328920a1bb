// The wide layout's tabs of the three result panes, each with its icon, label and count.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Rectangle {
    id: bar
    objectName: "desktopResultTabBar"

    property int selectedIndex: 1
    property string plantCount
    property string favoriteCount
    property string gardenCount
    property bool loading: false
    signal select(int index)

    implicitHeight: 56
    color: Material.primary

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: [
                {index: 1, labelKey: "tPLANTS", icon: "grass"},
                {index: 2, labelKey: "tFAVORITES", icon: "favorite"},
                {index: 3, labelKey: "tGARDENS", icon: "local_florist"}
            ]
            delegate: AbstractButton {
                id: tab
                objectName: "resultTab" + modelData.index
                readonly property bool selected: bar.selectedIndex === modelData.index
                readonly property string count: modelData.index === 1 ? bar.plantCount
                                               : modelData.index === 2 ? bar.favoriteCount : bar.gardenCount
                Layout.fillWidth: true
                Layout.fillHeight: true
                focusPolicy: Qt.StrongFocus
                onClicked: bar.select(modelData.index)
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        width: Math.min(implicitWidth, tab.width - 8)
                        AnimatedTabIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: modelData.icon
                            font.pixelSize: 22
                            isLoading: bar.loading
                            restColour: tab.selected ? "white" : Qt.rgba(1, 1, 1, 0.7)
                        }
                        Label {
                            objectName: tab.objectName + "Label"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, tab.width - 90)
                            text: qsTr(modelData.labelKey)
                            font.pixelSize: 14
                            font.weight: tab.selected ? Font.DemiBold : Font.Normal
                            color: tab.selected ? "white" : Qt.rgba(1, 1, 1, 0.7)
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            radius: height / 2
                            height: 20
                            width: Math.max(height, countLabel.implicitWidth + 12)
                            color: tab.Material.accent
                            Label {
                                id: countLabel
                                objectName: tab.objectName + "Count"
                                anchors.centerIn: parent
                                text: tab.count
                                font.pixelSize: 12
                                font.bold: true
                                color: "white"
                            }
                        }
                    }
                }
                background: Item {
                    Rectangle {
                        objectName: tab.objectName + "Line"
                        visible: tab.selected
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        color: tab.Material.accent
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: "white"
                        opacity: tab.pressed ? 0.16 : tab.hovered || tab.visualFocus ? 0.08 : 0
                    }
                }
            }
        }
    }
}
