// Changes a garden's size on a logarithmic slider from 10 to 1,000,000 m², with a number
// field and one-square-metre steps; saving sends the garden to the garden bloc.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Statistics
import Hortana.Dashboard

Dialog {
    id: dialog
    objectName: "gardenSizeEditDialog"

    property alias garden: editor.garden
    readonly property alias editor: editor

    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: qsTr("tEDIT_SIZE")
    footer: DialogButtonBox {
        Button {
            objectName: "sizeEditCancel"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "sizeEditSave"
            text: qsTr("tSAVE")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: editor.save()

    GardenSizeEditor { id: editor }

    contentItem: ColumnLayout {
        spacing: 0
        Label {
            objectName: "sizeEditValue"
            text: editor.sizeText
            font.pixelSize: 18
        }
        Slider {
            objectName: "sizeEditSlider"
            Layout.fillWidth: true
            from: editor.minPosition
            to: editor.maxPosition
            value: editor.position
            onMoved: editor.position = value
        }
        Item { width: 1; height: 12 }
        RowLayout {
            Layout.fillWidth: true
            RoundButton {
                objectName: "sizeEditMinus"
                text: "remove"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                flat: true
                onClicked: editor.stepDown()
            }
            TextField {
                id: field
                objectName: "sizeEditField"
                Layout.fillWidth: true
                text: editor.initialFieldText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                rightPadding: suffix.implicitWidth + 12
                onTextEdited: editor.fieldEdited(text)
                Label {
                    id: suffix
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: "m²"
                    color: "grey"
                }
            }
            RoundButton {
                objectName: "sizeEditPlus"
                text: "add"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                flat: true
                onClicked: editor.stepUp()
            }
        }
    }
}
