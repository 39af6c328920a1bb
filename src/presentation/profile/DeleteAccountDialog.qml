// What deleting the account loses (the gardens and plants, the stored information) and
// the button that deletes it; no second question follows.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Profile

Dialog {
    id: dialog
    objectName: "deleteAccountDialog"

    property string userId
    property int gardenCount: 0
    property int plantCount: 0
    signal confirmed()

    anchors.centerIn: parent
    modal: true
    width: Math.min(520, parent ? parent.width - 32 : 520)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : 640)

    header: RowLayout {
        spacing: 8
        Label {
            Layout.leftMargin: 24
            Layout.topMargin: 20
            font.family: "Material Icons"
            font.pixelSize: 26
            text: "warning"
            color: "#D32F2F"
        }
        Label {
            objectName: "deleteAccountTitle"
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.rightMargin: 24
            text: qsTr("tCONFIRM_ACCOUNT_DELETE")
            color: "#D32F2F"
            font.pixelSize: 20
            font.bold: true
            wrapMode: Text.WordWrap
        }
    }

    contentItem: Flickable {
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 8
            Label {
                objectName: "deleteAccountCounts"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                text: qsTr("tADDITIONAL_DELETE_TEXT") + ": \n  " + dialog.gardenCount + " " + qsTr("tGARDENS")
                      + "   &   " + dialog.plantCount + " " + qsTr("tPLANTS")
            }
            Label {
                text: qsTr("tUSER_INFORMATION_TITLE") + ":"
                font.bold: true
                font.pixelSize: 15
            }
            UserInformationView {
                Layout.fillWidth: true
                userId: dialog.userId
            }
        }
    }

    footer: ColumnLayout {
        spacing: 0
        Button {
            objectName: "deleteAccountConfirm"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200
            text: qsTr("tDELETE_ACCOUNT_CONFIRM")
            Material.background: "#D32F2F"
            Material.foreground: "white"
            onClicked: {
                dialog.close()
                dialog.confirmed()
            }
        }
        Button {
            objectName: "deleteAccountClose"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200
            Layout.topMargin: 40
            Layout.bottomMargin: 16
            flat: true
            text: qsTr("tCLOSE")
            background: Rectangle {
                implicitHeight: 40
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: dialog.Material.dividerColor
            }
            onClicked: dialog.close()
        }
    }
}
