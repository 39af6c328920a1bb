// Whether to end the onboarding tour: only "tONB_EXIT_CONFIRM" ends it; the other answer,
// Escape or a click beside the dialog leave the tour where it was.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog
    objectName: "spotlightExitDialog"
    // Not one of the app's dialogs: the spotlight does not step aside for it.
    readonly property bool spotlightOwn: true
    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 400)
    // Above the spotlight's layer.
    z: 20000
    modal: true
    title: qsTr("tONB_EXIT_TITLE")

    Label {
        width: parent.width
        text: qsTr("tONB_EXIT_BODY")
        wrapMode: Text.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "spotlightExitContinue"
            text: qsTr("tONB_EXIT_CONTINUE")
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: dialog.close()
        }
        Button {
            objectName: "spotlightExitConfirm"
            text: qsTr("tONB_EXIT_CONFIRM")
            highlighted: true
            font.capitalization: Font.MixedCase
            onClicked: {
                dialog.close()
                dialog.confirmed()
            }
        }
    }
}
