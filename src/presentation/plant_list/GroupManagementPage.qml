// A garden's plant groups: pick a group and add plants to it in the order tapped, create
// and delete groups, and see, remove and reorder each group's members.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Neighbours
import Hortana.PlantList

Page {
    id: page
    objectName: "groupManagementPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias pageModel: groupPage

    GroupManagementModel {
        id: groupPage
        garden: page.routeArgs.garden || ({})
        gardenPlants: page.routeArgs.gardenPlants || []
    }
    Component.onCompleted: groupPage.start()

    function openCreateDialog() {
        Dialogs.open(createDialog, page, {gardenId: groupPage.garden.id || 0, pageModel: groupPage})
    }

    Component { id: createDialog; GroupCreateDialog {} }

    header: ToolBar {
        objectName: "groupManagementAppBar"
        Material.background: AppRoot.theme.strongAccent
        Material.foreground: AppRoot.theme.onStrongAccent
        RowLayout {
            anchors.fill: parent
            BackArrow { objectName: "groupManagementBack" }
            Label {
                text: qsTr("tMANAGE_GROUPS")
                font.pixelSize: 20
                elide: Label.ElideRight
                Layout.fillWidth: true
                leftPadding: 8
            }
            ToolButton {
                objectName: "toggleNameButton"
                text: groupPage.showVariant ? "science" : "local_florist"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tTOGGLE_NAME")
                onClicked: groupPage.showVariant = !groupPage.showVariant
            }
            ToolButton {
                objectName: "newGroupButton"
                text: "add"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tNEW_GROUP")
                onClicked: page.openCreateDialog()
            }
        }
    }

    HelpOverlayWrapper {
        anchors.fill: parent
        type: "groupmanagement"

        BusyIndicator {
            objectName: "groupManagementBusy"
            anchors.centerIn: parent
            running: groupPage.loading
            visible: running
        }

        Flickable {
            id: scroller
            objectName: "groupManagementScroll"
            anchors.fill: parent
            visible: !groupPage.loading
            contentWidth: width
            contentHeight: content.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: content
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 12

                ComboBox {
                    id: groupChooser
                    objectName: "selectGroupBox"
                    width: Math.min(parent.width, 480)
                    model: groupPage.groups
                    textRole: "name"
                    valueRole: "id"
                    displayText: currentIndex < 0 ? qsTr("tSELECT_GROUP") : currentText
                    currentIndex: {
                        const groups = groupPage.groups
                        for (let i = 0; i < groups.length; ++i)
                            if (groups[i].id === groupPage.selectedGroupId)
                                return i
                        return -1
                    }
                    onActivated: index => groupPage.selectGroup(groupPage.groups[index].id)
                }

                Column {
                    objectName: "plantChipSelector"
                    visible: groupPage.selectedGroupId !== 0
                    width: parent.width
                    spacing: 8
                    Label {
                        text: qsTr("tSELECT_PLANTS_ORDER")
                        font.pixelSize: 16
                        font.bold: true
                        width: parent.width
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        text: qsTr("tFOLLOWING_PLANTS_AVAILABLE")
                        width: parent.width
                        wrapMode: Text.WordWrap
                    }
                    ProgressBar {
                        visible: groupPage.refreshing
                        indeterminate: true
                        width: parent.width
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: groupPage.candidates
                            Rectangle {
                                id: chip
                                objectName: "plantChip_" + modelData.id
                                property string label: modelData.label
                                implicitWidth: chipText.implicitWidth + 24
                                implicitHeight: 34
                                radius: 8
                                border.width: modelData.selected ? 0 : 1
                                border.color: "#bdbdbd"
                                color: modelData.selected ? "#90CAF9"
                                                          : modelData.grouped ? Qt.rgba(0.3, 0.69, 0.31, 0.3) : "#eeeeee"
                                Label {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: modelData.label
                                    color: "#212121"
                                }
                                TapHandler { onTapped: groupPage.togglePlant(modelData.id) }
                            }
                        }
                    }
                    Row {
                        spacing: 12
                        IconTextButton {
                            objectName: "addSelectedButton"
                            enabled: groupPage.hasSelection
                            highlighted: true
                            iconName: "playlist_add"
                            text: qsTr("tADD_SELECTED")
                            onClicked: groupPage.addSelected()
                        }
                        IconTextButton {
                            objectName: "clearSelectionButton"
                            enabled: groupPage.hasSelection
                            flat: true
                            iconName: "clear"
                            text: qsTr("tCLEAR_SELECTION")
                            onClicked: groupPage.clearSelection()
                        }
                    }
                }

                MenuSeparator { width: parent.width }
                Label {
                    text: qsTr("tGROUPS")
                    font.pixelSize: 20
                    font.bold: true
                }
                Label {
                    objectName: "noGroupsHint"
                    visible: groupPage.groups.length === 0
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("tNO_GROUPS_HINT")
                }
                Repeater {
                    model: groupPage.groups
                    GroupGroupCard {
                        width: content.width
                        group: modelData
                        pageModel: groupPage
                    }
                }
                Item { width: 1; height: 600 }
            }
        }
    }

    component IconTextButton: Button {
        id: button
        property string iconName
        font.capitalization: Font.MixedCase
        contentItem: Row {
            spacing: 6
            opacity: button.enabled ? 1 : 0.5
            Label {
                text: button.iconName
                font.family: "Material Icons"
                font.pixelSize: 20
                color: button.highlighted ? "white" : button.Material.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: button.text
                color: button.highlighted ? "white" : button.Material.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
