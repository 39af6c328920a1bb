// What a panel shows in place of content it could not load while offline.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    id: root
    objectName: "offlinePlaceholder"
    property string messageKey: "tOFFLINE"
    spacing: 8

    Label {
        Layout.alignment: Qt.AlignHCenter
        font.family: "Material Icons"
        font.pixelSize: 40
        opacity: 0.6
        text: "cloud_off"
    }
    Label {
        objectName: "offlinePlaceholderText"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        opacity: 0.75
        text: qsTr(root.messageKey)
    }
}
