// The 100 plants the community uses most, by the sum of their five usage counts.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantStats

Dialog {
    id: dialog
    objectName: "plantTop100Popup"

    readonly property alias top: top

    modal: true
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 32 : 500)
    height: parent ? parent.height * 0.8 : 600
    padding: 16
    background: Rectangle {
        radius: 16
        color: dialog.Material.dialogColor
    }

    onOpened: top.load()

    PlantTop100Model {
        id: top
    }

    contentItem: Item {
        BusyIndicator {
            objectName: "top100Loading"
            anchors.centerIn: parent
            running: top.loading
            visible: top.loading
        }

        ColumnLayout {
            anchors.fill: parent
            visible: !top.loading
            spacing: 8

            EmojiText {
                objectName: "top100Title"
                Layout.fillWidth: true
                plainText: "🏆 Top 100 Plants"
                font.pixelSize: 22
                elide: Text.ElideRight
            }
            ListView {
                id: rows
                objectName: "top100Rows"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: top
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    required property string position
                    required property string name
                    required property string score
                    objectName: "top100Row"
                    width: rows.width
                    contentItem: RowLayout {
                        spacing: 12
                        Label {
                            objectName: "top100Position"
                            text: position
                            color: "#FF8F00"
                            font.pixelSize: 15
                            font.bold: true
                            Layout.preferredWidth: 48
                        }
                        Label {
                            objectName: "top100Name"
                            text: name
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "top100Score"
                            text: score
                            color: "#2E7D32"
                            font.pixelSize: 15
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
}
