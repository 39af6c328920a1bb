// One card of the time-lapse's mode menu: an icon badge, a title, a text and a play arrow,
// tappable as a whole.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

AbstractButton {
    id: choice

    property string glyph
    property string title
    property string body

    implicitHeight: content.implicitHeight + 32
    hoverEnabled: true

    background: Rectangle {
        radius: 16
        color: choice.hovered ? "#2E2E2E" : "#242424"
        border.color: "#E6C36C"
        border.width: choice.visualFocus ? 2 : 1
    }
    contentItem: Item {
        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16
            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                radius: 28
                color: Qt.rgba(0.9, 0.76, 0.42, 0.2)
                Label {
                    anchors.centerIn: parent
                    text: choice.glyph
                    font.family: "Material Icons"
                    font.pixelSize: 30
                    color: "#E6C36C"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    text: choice.title
                    color: "white"
                    font.bold: true
                    font.pixelSize: 18
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    text: choice.body
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
            }
            Label {
                Layout.alignment: Qt.AlignVCenter
                text: "play_arrow"
                font.family: "Material Icons"
                font.pixelSize: 32
                color: "#E6C36C"
            }
        }
    }
}
