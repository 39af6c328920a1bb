// How the garden's plant list is grouped: six modes, the group mode for all groups or for
// one group type, and a way to manage the garden's groups. A choice closes the sheet with
// (mode, type); managing the groups closes it without one.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Statistics
import Hortana.PlantList

Drawer {
    id: sheet
    objectName: "chooseGroupingModeSheet"
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: parent ? Math.min(content.implicitHeight + 24, parent.height) : 600

    property GardenHandle garden: null
    signal chosen(string mode, string type)

    GroupingSheetModel {
        id: sheetModel
        garden: sheet.garden
    }
    onAboutToShow: sheetModel.load()

    function choose(mode, type) {
        sheet.chosen(mode, type)
        sheet.close()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 24
        clip: true
        Column {
            id: content
            x: 16
            y: 16
            width: sheet.width - 32
            spacing: 0
            Label {
                text: qsTr("tCHOOSE_GROUPING_HEADLINE")
                font.pixelSize: 22
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 8 }
            Label {
                text: qsTr("tCHOOSE_GROUPING_EXPLAIN")
                font.pixelSize: 14
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 16 }
            Button {
                objectName: "manageGroupsButton"
                highlighted: true
                font.capitalization: Font.MixedCase
                text: qsTr("tMANAGE_GROUPS")
                contentItem: Row {
                    spacing: 8
                    Label { text: "group_work"; font.family: "Material Icons"; font.pixelSize: 20; color: "white" }
                    Label { text: qsTr("tMANAGE_GROUPS"); color: "white" }
                }
                // The sheet lies above every page: it makes way for the group page, and the
                // list keeps its groups until its next reload or grouping choice.
                onClicked: {
                    Destinations.activate({verb: "push", route: "GroupManagementRoute",
                                           args: PlantListRoutes.groupManagementArgs(sheet.garden)})
                    sheet.close()
                }
            }
            MenuSeparator { width: parent.width }
            Repeater {
                model: PlantListChoices.groupingSheetModes()
                SheetEntry {
                    objectName: "groupingMode_" + modelData.mode
                    iconName: modelData.icon
                    title: qsTr("tGROUP_BY") + " " + qsTr(modelData.key)
                    onClicked: sheet.choose(modelData.mode, "")
                }
            }
            MenuSeparator { width: parent.width }
            BusyIndicator {
                objectName: "groupTypesLoading"
                visible: sheetModel.loading
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Label {
                objectName: "groupingNoGroupsHint"
                visible: !sheetModel.loading && sheetModel.types.length === 0
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("tNO_GROUPS_YET_HINT")
                font.italic: true
                font.pixelSize: 14
                padding: 8
            }
            SheetEntry {
                objectName: "groupingMode_group_all"
                visible: !sheetModel.loading && sheetModel.types.length > 0
                iconName: "all_inclusive"
                title: qsTr("tGROUP_BY") + " " + qsTr("tALL")
                onClicked: sheet.choose("group", "")
            }
            Repeater {
                model: sheetModel.loading ? [] : sheetModel.types
                SheetEntry {
                    objectName: "groupingType_" + modelData.type
                    iconName: modelData.icon
                    title: qsTr("tGROUP_BY") + " " + qsTr(modelData.titleKey)
                    onClicked: sheet.choose("group", modelData.type)
                }
            }
        }
    }

    component SheetEntry: ItemDelegate {
        id: entry
        property string iconName
        property string title
        width: content.width
        contentItem: Row {
            spacing: 16
            Label {
                objectName: "entryIcon"
                // An icon's name is wider than the glyph it draws.
                width: 24
                text: entry.iconName
                font.family: "Material Icons"
                font.pixelSize: 22
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                objectName: "entryTitle"
                text: entry.title
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
