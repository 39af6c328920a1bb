// A home panel: a title in the small headline style above its content.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    id: panel
    property string titleKey
    property bool titleBold: false
    default property alias content: body.data
    spacing: 6

    Label {
        objectName: "homePanelTitle"
        Layout.fillWidth: true
        text: qsTr(panel.titleKey)
        font.pixelSize: 22
        font.weight: panel.titleBold ? Font.Bold : Font.Normal
        elide: Text.ElideRight
    }
    ColumnLayout {
        id: body
        Layout.fillWidth: true
        spacing: 0
    }
}
