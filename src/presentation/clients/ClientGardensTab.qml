// The gardens assigned to a client, in the order of all the user's gardens: each opens its
// page, its work log or its share sheet, or is taken out; another is assigned through the
// picker. Changes stay with the page until its next save.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Sharing
import Hortana.Clients

Item {
    id: tab
    objectName: "clientGardensTab"

    property var model: null
    readonly property bool editable: model ? !model.busy : false

    function openPicker() {
        if (!model || model.availableGardens.length === 0) {
            SnackBars.show(qsTr("tNO_MORE_GARDENS_TO_ASSIGN"), "plain")
            return
        }
        Dialogs.open(picker, tab, {})
    }
    function choose(action, garden) {
        switch (action) {
        case "open":
            Destinations.activate({verb: "push", route: "GardenDetailRoute",
                                   args: {gardenId: garden.id, isOwningGarden: true}})
            break
        case "log":
            Destinations.activate({verb: "push", route: "GardenLogRoute",
                                   args: {gardenId: garden.id, gardenName: garden.name}})
            break
        case "share":
            Dialogs.open(shareSheet, tab, {gardenId: garden.id, gardenName: garden.name})
            break
        case "remove":
            if (tab.editable)
                tab.model.removeGarden(garden.id)
            break
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 96
        clip: true
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: Math.min(tab.width - 32, 720)
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: qsTr("tASSIGNED_GARDENS")
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
                Label {
                    objectName: "clientGardensCount"
                    text: tab.model ? tab.model.gardenCount : "0/0"
                    font.pixelSize: 13
                }
            }
            Rectangle {
                objectName: "clientGardensNone"
                visible: tab.model && tab.model.assignedGardens.length === 0
                Layout.fillWidth: true
                implicitHeight: noneText.implicitHeight + 32
                radius: 12
                color: Qt.rgba(0.5, 0.5, 0.5, 0.16)
                Label {
                    id: noneText
                    anchors.centerIn: parent
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("tNO_GARDENS_ASSIGNED")
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: tab.model ? tab.model.assignedGardens : []
                    delegate: Pane {
                        id: card
                        required property var modelData
                        objectName: "clientGarden"
                        width: parent.width
                        padding: 12
                        background: Rectangle {
                            radius: 12
                            color: card.Material.dialogColor
                            border.color: Qt.rgba(0, 0, 0, 0.1)
                        }
                        RowLayout {
                            width: parent.width
                            spacing: 12
                            Label { font.family: "Material Icons"; font.pixelSize: 24; text: "yard" }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    objectName: "clientGardenName"
                                    Layout.fillWidth: true
                                    text: card.modelData.name
                                    elide: Text.ElideRight
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: card.modelData.location !== ""
                                    text: card.modelData.location
                                    font.pixelSize: 12
                                    opacity: 0.7
                                    elide: Text.ElideRight
                                }
                            }
                            ToolButton {
                                objectName: "clientGardenMenuButton"
                                text: "more_vert"
                                font.family: "Material Icons"
                                font.capitalization: Font.MixedCase
                                font.pixelSize: 22
                                onClicked: gardenMenu.open()
                                Menu {
                                    id: gardenMenu
                                    objectName: "clientGardenMenu"
                                    GardenMenuItem { garden: card.modelData; value: "open"; glyph: "open_in_new"; label: qsTr("tOPEN") }
                                    GardenMenuItem { garden: card.modelData; value: "log"; glyph: "history"; label: qsTr("tLOG") }
                                    GardenMenuItem {
                                        garden: card.modelData
                                        value: "share"
                                        glyph: "share"
                                        label: qsTr("tSHARE_ACCESS")
                                    }
                                    GardenMenuItem {
                                        garden: card.modelData
                                        value: "remove"
                                        glyph: "close"
                                        label: qsTr("tREMOVE")
                                        visible: tab.editable
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component GardenMenuItem: MenuItem {
        id: item
        property var garden
        property string value
        property string glyph
        property string label
        objectName: "clientGardenMenu_" + value
        height: visible ? implicitHeight : 0
        onTriggered: tab.choose(value, garden)
        contentItem: RowLayout {
            spacing: 12
            Label { font.family: "Material Icons"; font.pixelSize: 20; text: item.glyph }
            Label { Layout.fillWidth: true; text: item.label }
        }
    }

    RoundButton {
        objectName: "clientGardensAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        highlighted: true
        radius: 16
        padding: 16
        enabled: tab.editable
        font.capitalization: Font.MixedCase
        text: "+  " + qsTr("tADD_GARDEN")
        onClicked: tab.openPicker()
    }

    Component {
        id: picker
        Drawer {
            id: sheet
            objectName: "clientGardensPicker"
            edge: Qt.BottomEdge
            width: parent ? parent.width : 400
            height: Math.min(pickerColumn.implicitHeight + 32, parent ? parent.height * 0.9 : 600)
            background: Rectangle {
                color: sheet.Material.dialogColor
                radius: 16
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
            }
            ColumnLayout {
                id: pickerColumn
                x: 16
                width: parent.width - 32
                anchors.top: parent.top
                anchors.topMargin: 10
                spacing: 8
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 32
                    height: 4
                    radius: 2
                    color: sheet.Material.hintTextColor
                }
                Label {
                    text: qsTr("tASSIGN_GARDEN")
                    font.pixelSize: 18
                    font.weight: Font.Medium
                }
                Column {
                    Layout.fillWidth: true
                    Repeater {
                        model: tab.model ? tab.model.availableGardens : []
                        delegate: ItemDelegate {
                            required property var modelData
                            objectName: "clientGardensPick"
                            width: parent.width
                            contentItem: RowLayout {
                                spacing: 12
                                Label { font.family: "Material Icons"; font.pixelSize: 22; text: "yard" }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label { Layout.fillWidth: true; text: modelData.name; elide: Text.ElideRight }
                                    Label {
                                        Layout.fillWidth: true
                                        visible: modelData.location !== ""
                                        text: modelData.location
                                        font.pixelSize: 12
                                        opacity: 0.7
                                    }
                                }
                            }
                            onClicked: {
                                const id = modelData.id
                                sheet.close()
                                if (tab.model)
                                    tab.model.addGarden(id)
                            }
                        }
                    }
                }
                Item { implicitHeight: 8 }
            }
        }
    }
    Component {
        id: shareSheet
        ShareGardenSheet {}
    }
}
