// The swipe page's add settings for the rest of the visit: the status of added plants,
// whether they are optional, their age and whether the add-plant modal opens for each like.
// Saving writes them; closing the sheet otherwise drops the edits.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Discover

Drawer {
    id: sheet
    objectName: "plantSwipeSettings"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 420
    height: Math.min(content.implicitHeight + 40, parent ? parent.height : 800)

    property PlantAddHelper helper: null
    // The edited values; an age below 1 shows as 1.
    property string status: helper ? helper.defaultStatus : "idea"
    property bool optional: helper ? helper.optional : false
    property int age: Math.max(1, helper ? helper.age : 1)
    property bool alwaysShowAddDialog: helper ? helper.alwaysShowAddDialog : false

    function save() {
        if (helper)
            helper.save(status, optional, age, alwaysShowAddDialog)
        sheet.close()
    }

    Component {
        id: statusDialog
        Dialog {
            id: dialog
            objectName: "defaultStatusDialog"
            modal: true
            anchors.centerIn: parent
            width: Math.min(parent ? parent.width - 32 : 360, 360)
            title: qsTr("tSET_DEFAULT_PLANTSTATUS")
            signal picked(string status)
            Column {
                width: parent.width
                Repeater {
                    model: sheet.helper ? sheet.helper.statusNames() : []
                    ItemDelegate {
                        objectName: "defaultStatus_" + modelData
                        width: parent.width
                        text: qsTr("tPLANTSTATUS_" + modelData)
                        highlighted: modelData === sheet.status
                        onClicked: {
                            dialog.picked(modelData)
                            dialog.close()
                        }
                    }
                }
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: content
            x: 20
            y: 12
            width: sheet.width - 40
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 40
                height: 4
                radius: 2
                color: "#BDBDBD"
            }
            Label {
                text: qsTr("tPLANT_DEFAULT_SETTINGS")
                font.bold: true
                font.pixelSize: 20
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "defaultStatusText"
                    Layout.fillWidth: true
                    text: qsTr("tDEFAULT_PLANTSTATUS") + ": " + qsTr("tPLANTSTATUS_" + sheet.status)
                    wrapMode: Text.WordWrap
                }
                ToolButton {
                    objectName: "editDefaultStatus"
                    text: "edit"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 20
                    onClicked: {
                        const dialog = Dialogs.open(statusDialog, sheet.contentItem, {})
                        if (dialog)
                            dialog.picked.connect(status => sheet.status = status)
                    }
                }
            }
            SwitchDelegate {
                objectName: "optionalSwitch"
                Layout.fillWidth: true
                checked: sheet.optional
                onToggled: sheet.optional = checked
                contentItem: Column {
                    rightPadding: 56
                    Label { width: parent.width; text: qsTr("tADD_TO_GARDEN_AS_OPTIONAL"); wrapMode: Text.WordWrap }
                    Label {
                        width: parent.width
                        text: qsTr("tOPTIONAL_MEANS_NOT_PLANTED")
                        wrapMode: Text.WordWrap
                        opacity: 0.7
                        font.pixelSize: 12
                    }
                }
            }
            Pane {
                Layout.fillWidth: true
                Material.elevation: 1
                RowLayout {
                    width: parent.width
                    Column {
                        Layout.fillWidth: true
                        Label { width: parent.width; text: qsTr("tPLANT_AGE_YEARS"); wrapMode: Text.WordWrap }
                        Label {
                            width: parent.width
                            text: qsTr("tPLANT_AGE_HELP")
                            wrapMode: Text.WordWrap
                            font.pixelSize: 12
                            color: "#757575"
                        }
                    }
                    RoundButton {
                        objectName: "ageMinus"
                        text: "remove"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        enabled: sheet.age > 1
                        onClicked: sheet.age = Math.max(1, sheet.age - 1)
                    }
                    Label {
                        objectName: "ageValue"
                        text: String(sheet.age)
                        font.bold: true
                        font.pixelSize: 18
                        horizontalAlignment: Text.AlignHCenter
                        Layout.minimumWidth: 32
                    }
                    RoundButton {
                        objectName: "agePlus"
                        text: "add"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        onClicked: sheet.age = sheet.age + 1
                    }
                }
            }
            SwitchDelegate {
                objectName: "alwaysShowAddDialogSwitch"
                Layout.fillWidth: true
                text: qsTr("tALWAYS_SHOW_ADD_DIALOG")
                checked: sheet.alwaysShowAddDialog
                onToggled: sheet.alwaysShowAddDialog = checked
            }
            Button {
                objectName: "saveSwipeSettings"
                Layout.fillWidth: true
                highlighted: true
                text: qsTr("tSAVE_SETTINGS")
                font.capitalization: Font.MixedCase
                onClicked: sheet.save()
            }
        }
    }
}
