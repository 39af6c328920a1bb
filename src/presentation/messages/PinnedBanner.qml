// The conversation's pinned messages above its list: one at a time, with its place among
// them while there are several; a tap scrolls to it and moves on to the next.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Rectangle {
    id: banner
    objectName: "pinnedBanner"

    property var pinned: []
    property int index: 0
    signal tapped()

    readonly property int shown: index < pinned.length ? index : 0
    visible: pinned.length > 0
    implicitHeight: visible ? row.implicitHeight + 16 : 0
    color: Material.background

    Rectangle {
        width: 4
        height: parent.height
        color: Material.primary
    }
    TapHandler { onTapped: banner.tapped() }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 12
        spacing: 10
        Label {
            text: "push_pin"
            font.family: "Material Icons"
            font.pixelSize: 20
            color: Material.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Row {
                spacing: 6
                Label {
                    text: qsTr("tPIN")
                    font.pixelSize: 12
                    font.bold: true
                    color: Material.primary
                }
                Label {
                    objectName: "pinnedCounter"
                    visible: banner.pinned.length > 1
                    text: (banner.shown + 1) + "/" + banner.pinned.length
                    font.pixelSize: 12
                    color: "#757575"
                }
            }
            Label {
                objectName: "pinnedText"
                Layout.fillWidth: true
                text: banner.pinned.length > 0 ? banner.pinned[banner.shown].content : ""
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
