// Asks a user without a usable nickname for one: the nickname rules while typing, a check
// that nobody has it yet, and an answer only for a nickname that passes; "" when cancelled.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Profile

Dialog {
    id: dialog
    objectName: "nicknameSetupDialog"

    signal answered(string nickname)
    property bool answeredOnce: false

    function answer(nickname) {
        if (answeredOnce)
            return
        answeredOnce = true
        dialog.answered(nickname)
        dialog.close()
    }

    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    title: qsTr("tCHOOSE_NICKNAME_TITLE")
    width: Math.min(440, parent ? parent.width - 32 : 440)
    onOpened: field.forceActiveFocus()

    NicknameSetupModel {
        id: model
        onAccepted: function(nickname) { dialog.answer(nickname) }
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: 12
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("tCHOOSE_NICKNAME_BODY")
        }
        TextField {
            id: field
            objectName: "nicknameSetupField"
            Layout.fillWidth: true
            placeholderText: qsTr("nickname")
            rightPadding: spinner.width + 8
            inputMethodHints: Qt.ImhNoPredictiveText
            enabled: !model.saving
            onTextEdited: model.textEdited(text)
            onAccepted: model.save(text)
            BusyIndicator {
                id: spinner
                objectName: "nicknameSetupChecking"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                height: 15
                padding: 0
                visible: model.checking
                running: visible
            }
        }
        Label {
            objectName: "nicknameSetupError"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            visible: model.error !== ""
            text: model.error !== "" ? qsTr(model.error) : ""
            color: "#D32F2F"
            font.pixelSize: 12
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "nicknameSetupCancel"
            flat: true
            enabled: !model.saving
            text: qsTr("tCANCEL")
            onClicked: dialog.answer("")
        }
        Button {
            objectName: "nicknameSetupSave"
            flat: true
            enabled: !model.saving
            text: model.saving ? "" : qsTr("save")
            onClicked: model.save(field.text)
            BusyIndicator {
                anchors.centerIn: parent
                width: 16
                height: 16
                padding: 0
                visible: model.saving
                running: visible
            }
        }
    }
}
