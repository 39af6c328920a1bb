// One plant group as a card in its kind's colour: its icon and name, its note, delete
// (after asking), and its members in order, each removable, reordered by dragging.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantList

Pane {
    id: card
    objectName: "groupCard_" + (group ? group.id : 0)

    property var group: null
    property GroupManagementModel pageModel: null
    property bool expanded: true
    readonly property alias members: membersModel

    Material.elevation: 3
    Material.background: group ? group.color : "transparent"
    padding: 8

    GroupMembersModel {
        id: membersModel
        groupId: card.group ? card.group.id : 0
    }
    // Plants added on the page join a group behind this card's back: read them again.
    Connections {
        target: card.pageModel
        function onSelectionAdded() { membersModel.reload() }
    }

    function askDelete() {
        const dialog = Dialogs.open(confirmDelete, card, {title: qsTr("tDELETE_GROUP"),
                                                          message: qsTr("tCONFIRM_DELETE_GROUP")})
        if (dialog)
            dialog.answered.connect(yes => { if (yes && card.pageModel) card.pageModel.deleteGroup(card.group.id) })
    }
    function showNote() {
        Dialogs.open(noteDialog, card, {text: card.group.note})
    }

    Component { id: confirmDelete; ConfirmDeleteDialog {} }
    Component {
        id: noteDialog
        Dialog {
            objectName: "groupNoteDialog"
            property alias text: noteText.text
            title: qsTr("tNOTE")
            modal: true
            anchors.centerIn: parent
            width: Math.min(parent ? parent.width - 32 : 400, 400)
            standardButtons: Dialog.Ok
            Label { id: noteText; width: parent.width; wrapMode: Text.Wrap }
        }
    }

    Column {
        width: parent.width
        spacing: 4
        RowLayout {
            width: parent.width
            Label {
                // An icon's name is wider than the glyph it draws.
                Layout.preferredWidth: 28
                text: card.group ? card.group.icon : ""
                font.family: "Material Icons"
                font.pixelSize: 24
            }
            Label {
                objectName: "groupCardTitle"
                Layout.fillWidth: true
                text: card.group ? card.group.name : ""
                font.pixelSize: 16
                font.bold: true
                elide: Text.ElideRight
                TapHandler { onTapped: card.expanded = !card.expanded }
            }
            ToolButton {
                objectName: "groupNoteButton"
                visible: card.group !== null && card.group.note !== ""
                text: "chat_bubble_outline"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                onClicked: card.showNote()
            }
            ToolButton {
                objectName: "groupDeleteButton"
                text: "delete"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                onClicked: card.askDelete()
            }
            Label {
                text: card.expanded ? "expand_less" : "expand_more"
                font.family: "Material Icons"
                font.pixelSize: 22
                TapHandler { onTapped: card.expanded = !card.expanded }
            }
        }
        Label {
            objectName: "groupMembersFailed"
            visible: card.expanded && membersModel.failed
            text: qsTr("tFAILED_TO_LOAD_PLANTS")
            color: Material.color(Material.Red)
        }
        ListView {
            id: memberList
            objectName: "groupMemberList"
            visible: card.expanded && membersModel.answered && !membersModel.failed
            width: parent.width
            height: contentHeight
            interactive: false
            model: membersModel
            readonly property real rowHeight: 40
            delegate: Item {
                id: memberRow
                objectName: model.memberKey
                width: memberList.width
                height: memberList.rowHeight
                // Drawn over its neighbours while it is dragged.
                z: drag.active ? 2 : 1
                Rectangle {
                    anchors.fill: parent
                    color: drag.active ? Qt.rgba(1, 1, 1, 0.6) : "transparent"
                    radius: 6
                    transform: Translate { y: drag.active ? drag.translation.y : 0 }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        Label {
                            objectName: "memberDragHandle"
                            text: "drag_handle"
                            font.family: "Material Icons"
                            font.pixelSize: 22
                            DragHandler {
                                id: drag
                                target: null
                                yAxis.enabled: true
                                xAxis.enabled: false
                                onActiveChanged: {
                                    if (active)
                                        return
                                    const to = Math.max(0, Math.min(memberList.count - 1,
                                                        Math.round(index + translation.y / memberList.rowHeight)))
                                    membersModel.move(index, to)
                                }
                            }
                        }
                        Label {
                            objectName: "memberText"
                            Layout.fillWidth: true
                            text: model.text
                            elide: Text.ElideRight
                        }
                        ToolButton {
                            objectName: "memberRemoveButton"
                            text: "remove_circle"
                            font.family: "Material Icons"
                            font.capitalization: Font.MixedCase
                            font.pixelSize: 20
                            Material.foreground: Material.color(Material.Red)
                            onClicked: membersModel.remove(model.gardenPlantId)
                        }
                    }
                }
            }
        }
    }
}
