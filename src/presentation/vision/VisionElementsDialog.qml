// Fills one element list of a vision from the standard elements and with elements of the
// user's own. It works on a copy: only "OK" hands the list back (confirmed), any other way
// out leaves the caller's list as it was.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Vision

Dialog {
    id: dialog
    objectName: "visionElementsDialog"

    // The caller's list (texts); read once when the dialog opens.
    property var elements: []
    // The working copy every change goes to.
    property var working: []
    signal confirmed(var elements)

    function copyOf(list) {
        const copy = []
        for (let i = 0; i < (list ? list.length : 0); ++i)
            copy.push(String(list[i]))
        return copy
    }
    function addNewElement() {
        const text = newElement.text.trim()
        if (text === "")
            return
        if (working.indexOf(text) < 0)
            working = working.concat([text])
        newElement.text = ""
    }
    function toggle(label) {
        const at = working.indexOf(label)
        const next = copyOf(working)
        if (at >= 0)
            next.splice(at, 1)
        else
            next.push(label)
        working = next
    }
    function removeAt(index) {
        const next = copyOf(working)
        next.splice(index, 1)
        working = next
    }

    Component.onCompleted: working = copyOf(elements)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 560, 560)
    height: Math.min(parent ? parent.height - 48 : 700, implicitHeight)
    padding: 20

    header: Label {
        objectName: "visionElementsTitle"
        text: dialog.title
        font.pixelSize: 20
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        padding: 20
        bottomPadding: 8
    }

    contentItem: Flickable {
        objectName: "visionElementsScroll"
        clip: true
        contentHeight: body.height
        implicitHeight: body.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}
        Column {
            id: body
            width: parent.width
            spacing: 12
            Flow {
                objectName: "visionStandardElements"
                width: parent.width
                spacing: 6
                Repeater {
                    // fixed for the layout's life
                    model: VisionVocabulary.elementKeys
                    delegate: VisionChip {
                        objectName: "visionElementChip_" + modelData
                        text: qsTr(modelData)
                        chosen: dialog.working.indexOf(text) >= 0
                        onClicked: dialog.toggle(text)
                    }
                }
            }
            Label {
                text: qsTr("tEL_ADD_NEW_TITLE")
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            Row {
                width: parent.width
                spacing: 8
                TextField {
                    id: newElement
                    objectName: "visionNewElementField"
                    width: parent.width - addButton.width - 8
                    placeholderText: qsTr("tEL_ADD_NEW_HINT")
                    Label {
                        // The field's label above its line, as an outlined field shows it.
                        y: -height + 6
                        text: qsTr("tEL_ADD_NEW_LABEL")
                        font.pixelSize: 12
                        color: newElement.activeFocus ? newElement.Material.accentColor : newElement.Material.hintTextColor
                    }
                    onAccepted: dialog.addNewElement()
                }
                ToolButton {
                    id: addButton
                    objectName: "visionNewElementAdd"
                    anchors.verticalCenter: newElement.verticalCenter
                    text: "arrow_forward"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    ToolTip.text: qsTr("tADD")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    onClicked: dialog.addNewElement()
                }
            }
            Label {
                width: parent.width
                text: qsTr("tEL_ADD_NEW_INFO")
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                color: Material.hintTextColor
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Material.dividerColor
            }
            Label {
                objectName: "visionSelectedLabel"
                visible: dialog.working.length > 0
                text: qsTr("tEL_SELECTED")
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            Flow {
                objectName: "visionSelectedElements"
                visible: dialog.working.length > 0
                width: parent.width
                spacing: 6
                Repeater {
                    model: dialog.working
                    delegate: VisionChip {
                        objectName: "visionSelectedChip"
                        text: modelData
                        removable: true
                        onRemoveRequested: dialog.removeAt(index)
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "visionElementsCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "visionElementsOk"
            text: qsTr("tOK")
            highlighted: true
            onClicked: {
                const result = dialog.copyOf(dialog.working)
                dialog.close()
                dialog.confirmed(result)
            }
        }
    }
}
