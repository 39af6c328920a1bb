// One permission: a settings icon and its name; a tap opens the desktop's settings page of
// its kind, or says that there is none to open.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

ItemDelegate {
    id: tile
    property string labelKey
    // "notifications", "appSettings", "location" or "storage".
    property string kind
    objectName: "permissionTile_" + kind
    width: parent ? parent.width : 0
    onClicked: {
        if (!SystemSettingsOpener.open(kind))
            SnackBars.show(qsTr("tSETTINGS_PAGE_UNAVAILABLE"), "error", 3000)
    }
    contentItem: RowLayout {
        spacing: 16
        Label {
            font.family: "Material Icons"
            font.pixelSize: 24
            text: "settings"
            opacity: 0.7
        }
        Label {
            Layout.fillWidth: true
            text: qsTr(tile.labelKey)
            wrapMode: Text.Wrap
        }
    }
}
