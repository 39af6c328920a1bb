// A sign-in button of an outside provider, in the provider's colours with its initial as the mark.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

Button {
    id: button

    property string provider
    readonly property bool dark: provider === "apple"

    implicitHeight: 48
    Material.elevation: 2
    background: Rectangle {
        radius: 24
        color: button.dark ? "#000000" : "#ffffff"
        border.color: "#dadce0"
        border.width: button.dark ? 0 : 1
        opacity: button.pressed ? 0.85 : 1
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 12
            Label {
                text: button.provider === "apple" ? "A" : "G"
                font.pixelSize: 20
                font.bold: true
                color: button.dark ? "#ffffff" : "#4285f4"
            }
            Label {
                text: button.text
                font.pixelSize: 16
                font.weight: Font.Medium
                color: button.dark ? "#ffffff" : "#3c4043"
            }
        }
    }
}
