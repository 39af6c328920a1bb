// The design duel's rules in six sections, with a way to see the introduction again.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Dialog {
    id: dialog
    objectName: "designDuellRulesDialog"
    signal tourRequested()

    readonly property var sections: [
        ["tDD_RULES_FLOW_TITLE", "tDD_RULES_FLOW_BODY"],
        ["tDD_RULES_SHADOW_TITLE", "tDD_RULES_SHADOW_BODY"],
        ["tDD_RULES_ROOT_TITLE", "tDD_RULES_ROOT_BODY"],
        ["tDD_RULES_FIELDS_TITLE", "tDD_RULES_FIELDS_BODY"],
        ["tDD_RULES_NITROGEN_TITLE", "tDD_RULES_NITROGEN_BODY"],
        ["tDD_RULES_END_BONUS_TITLE", "tDD_RULES_END_BONUS_BODY"]
    ]

    anchors.centerIn: parent
    modal: true
    width: Math.min(480, parent ? parent.width - 32 : 480)
    height: Math.min(600, implicitHeight, parent ? parent.height - 48 : 600)
    background: Rectangle { radius: 16; color: Material.dialogColor }
    padding: 20

    contentItem: Flickable {
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: content
            width: parent.width
            spacing: 10
            Item {
                width: parent.width
                height: repeatButton.implicitHeight
                Button {
                    id: repeatButton
                    objectName: "designDuellTourRepeat"
                    anchors.right: parent.right
                    flat: true
                    icon.source: ""
                    text: "▶  " + qsTr("tDD_TOUR_REPEAT")
                    onClicked: {
                        dialog.close()
                        dialog.tourRequested()
                    }
                }
            }
            Repeater {
                // fixed for the layout's life
                model: dialog.sections
                delegate: Column {
                    required property var modelData
                    required property int index
                    objectName: "designDuellRulesSection_" + index
                    width: content.width
                    spacing: 4
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        font.bold: true
                        font.pixelSize: 16
                        text: I18n.t(modelData[0])
                    }
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: I18n.t(modelData[1])
                    }
                }
            }
        }
    }
}
