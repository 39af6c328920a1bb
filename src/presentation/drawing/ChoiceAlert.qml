// A short alert of the draw dialog: an optional title, a text and a row of buttons, each
// answering its value; a dismissal answers null.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "drawChoiceAlert"

    property QtObject flow
    property string titleKey
    property string textKey
    // [{name, key, value}] in the order shown.
    property var buttons: []
    property bool answered: false

    // Answers once, at the choice; a close without one answers null.
    function reply(value) {
        if (answered)
            return
        answered = true
        if (flow)
            flow.answer(value)
    }

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: titleKey !== "" ? qsTr(titleKey) : ""

    onClosed: reply(null)

    contentItem: Label {
        objectName: "choiceAlertText"
        text: qsTr(dialog.textKey)
        wrapMode: Text.Wrap
    }
    footer: Flow {
        layoutDirection: Qt.RightToLeft
        padding: 8
        spacing: 4
        Repeater {
            // Right to left: the last button sits at the right edge.
            model: dialog.buttons.slice().reverse()
            delegate: Button {
                required property var modelData
                objectName: modelData.name
                text: qsTr(modelData.key)
                flat: true
                onClicked: {
                    dialog.reply(modelData.value)
                    dialog.close()
                }
            }
        }
    }
}
