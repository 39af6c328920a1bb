// The line above the claimed lifetime achievements, with 10 pixels above and below.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Item {
    objectName: "claimedDivider"
    implicitHeight: line.implicitHeight + 20

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Material.dividerColor }
        Label {
            font.pixelSize: 12
            color: Material.hintTextColor
            text: qsTr("tACHIEVEMENTS_ALREADY_CLAIMED")
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Material.dividerColor }
    }
}
