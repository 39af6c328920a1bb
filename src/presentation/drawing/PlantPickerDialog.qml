// The catalogue picker of the draw dialog: a name field and the plants and beds whose
// common or Latin name holds the typed text; a tap answers the plant.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "plantPickerDialog"

    property QtObject flow
    // The flow's PlantPickerModel.
    property var model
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
    width: parent ? Math.min(560, parent.width - 32) : 560
    // A fixed height: a layout's own implicit height left the result list no room at all.
    height: parent ? Math.min(460, parent.height - 32) : 460
    title: qsTr("tSELECT_PLANT")

    onClosed: reply(null)

    contentItem: ColumnLayout {
        spacing: 8
        TextField {
            id: field
            objectName: "plantPickerField"
            Layout.fillWidth: true
            placeholderText: qsTr("tPLANTNAME")
            leftPadding: 36
            text: dialog.model ? dialog.model.text : ""
            onTextEdited: if (dialog.model) dialog.model.text = text
            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 6
                text: "search"
                font.family: "Material Icons"
                font.pixelSize: 22
                color: dialog.Material.hintTextColor
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ListView {
                id: list
                objectName: "plantPickerList"
                anchors.fill: parent
                clip: true
                model: dialog.model
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    required property int index
                    required property string commonName
                    required property string latinName
                    required property int sourceIndex
                    objectName: "plantPickerRow_" + index
                    width: ListView.view.width
                    height: 52
                    contentItem: MenuRow {
                        icon: "local_florist"
                        iconColor: "#43A047"
                        text: commonName
                        subtitle: latinName
                    }
                    onClicked: {
                        dialog.reply(sourceIndex)
                        dialog.close()
                    }
                }
            }
            Label {
                objectName: "plantPickerEmpty"
                anchors.centerIn: parent
                visible: list.count === 0
                text: qsTr("tNO_RESULTS")
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "plantPickerCancel"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        onRejected: dialog.close()
    }
}
