// Where the app's permissions are set: a word on them and the settings pages to open; opening
// one leaves the dialog open.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Help

Dialog {
    id: dialog
    objectName: "permissionsDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    title: qsTr("tPERMISSIONS")

    contentItem: Item {
        implicitHeight: 300
        ColumnLayout {
            anchors.fill: parent
            spacing: 8
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("tNOTIFICATION_SETTINGS_INFO")
            }
            PermissionsOverview {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "permissionsClose"
            flat: true
            text: qsTr("tCLOSE")
            onClicked: dialog.close()
        }
    }
}
