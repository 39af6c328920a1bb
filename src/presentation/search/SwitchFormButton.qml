// The raised button with a tuning icon that switches between the simple and the full form.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material

Button {
    id: button
    highlighted: true
    property string iconName: "tune"
    contentItem: Row {
        spacing: 8
        Label {
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 18
            text: button.iconName
            color: "white"
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: "white"
        }
    }
}
