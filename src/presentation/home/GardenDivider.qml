// A rule with a garden's name in its middle, in the garden's colour, 12 clear above and below.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Item {
    id: divider
    objectName: "gardenDivider"
    property string gardenName
    property color color: "grey"
    implicitWidth: 200
    implicitHeight: nameLabel.implicitHeight + 24

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 8
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: divider.color }
        Label {
            id: nameLabel
            objectName: "gardenDividerName"
            Layout.maximumWidth: divider.width * 0.7
            text: divider.gardenName
            color: divider.color
            font.pixelSize: 14
            font.bold: true
            elide: Text.ElideRight
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: divider.color }
    }
}
