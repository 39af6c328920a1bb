// The consent to personal logging: a box to tick and Save, which writes only the consent of
// the user's record; a failed save says so and keeps the dialog open as it was.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

Dialog {
    id: dialog
    objectName: "personalLoggingDialog"

    property string userId
    // The consent as the record holds it when the dialog opens.
    property bool allowed: false
    property bool flag: allowed
    // The consent has been stored.
    signal changed(bool allow)

    anchors.centerIn: parent
    modal: true
    title: qsTr("tPERSONAL_LOGGING_TITLE")
    width: Math.min(460, parent ? parent.width - 32 : 460)
    onAboutToShow: flag = allowed

    PersonalLoggingConsent {
        id: consent
        onSaved: function(allow) {
            dialog.changed(allow)
            dialog.close()
        }
        onFailed: function(message) { SnackBars.show(message, "error", 3000) }
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: 20
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("tPERSONAL_LOGGING_DESCRIPTION")
        }
        CheckBox {
            objectName: "personalLoggingEnable"
            Layout.fillWidth: true
            text: qsTr("tPERSONAL_LOGGING_ENABLE")
            checked: dialog.flag
            onToggled: dialog.flag = checked
            contentItem: Label {
                leftPadding: parent.indicator.width + parent.spacing
                text: parent.text
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "personalLoggingCancel"
            flat: true
            enabled: !consent.saving
            text: qsTr("tCANCEL")
            onClicked: dialog.close()
        }
        Button {
            objectName: "personalLoggingSave"
            flat: true
            enabled: !consent.saving
            text: qsTr("tSAVE")
            onClicked: consent.save(dialog.userId, dialog.flag)
        }
    }
}
