// A modal question of the drone photo import: a title, a body and one text button per
// choice, stacked; closing it any other way answers "" (no choice).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "droneImportChoice"

    property string titleKey
    property string bodyKey
    // [{key, choice}] in button order; the choice "" cancels.
    property var choices: []
    signal chosen(string choice)

    property bool answered: false

    modal: true
    anchors.centerIn: parent
    width: Math.min(380, parent ? parent.width - 32 : 380)
    title: qsTr(dialog.titleKey)

    function answer(choice) {
        if (dialog.answered)
            return
        dialog.answered = true
        dialog.close()
        dialog.chosen(choice)
    }

    ColumnLayout {
        width: parent.width
        spacing: 8
        Label {
            objectName: "droneImportChoiceBody"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr(dialog.bodyKey)
        }
        Repeater {
            model: dialog.choices // fixed for the layout's life
            delegate: Button {
                objectName: "droneChoice_" + (modelData.choice === "" ? "cancel" : modelData.choice)
                Layout.alignment: Qt.AlignRight
                flat: true
                text: qsTr(modelData.key)
                onClicked: dialog.answer(modelData.choice)
            }
        }
    }

    onClosed: answer("")
}
