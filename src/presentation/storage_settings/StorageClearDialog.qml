// Asks before a clearing: a warning, what goes, "Cancel" or "Clear". Only "Clear" clears; a
// dialog closed in any other way counts as no.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "storageClearDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)

    property string titleKey
    property string warningKey
    property var confirmAction: null

    contentItem: ColumnLayout {
        spacing: 12
        Label {
            Layout.alignment: Qt.AlignHCenter
            font.family: "Material Icons"
            font.pixelSize: 32
            color: dialog.Material.color(Material.Orange)
            text: "warning"
        }
        Label {
            objectName: "storageClearTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            text: qsTr(dialog.titleKey)
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr(dialog.warningKey)
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "storageClearCancel"
            flat: true
            text: qsTr("tCANCEL")
            onClicked: dialog.close()
        }
        Button {
            objectName: "storageClearConfirm"
            highlighted: true
            Material.accent: "#d32f2f"
            text: qsTr("tCLEAR")
            onClicked: {
                const yes = dialog.confirmAction
                dialog.close()
                if (yes)
                    yes()
            }
        }
    }
}
