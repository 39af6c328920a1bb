// One garden's plants: a toolbar (sort category and direction, grouping, reload, expand
// or collapse all), the plants in collapsible sections of the garden's grouping, then the
// potted and the transplanted or dead plants. Its host scrolls it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.PlantList

Column {
    id: list
    objectName: "gardenPlantList"

    property GardenHandle garden: null
    readonly property alias model: listModel
    readonly property bool wide: (Window.window ? Window.window.width : width) > 600
    readonly property int titleSize: wide ? 16 : 14
    readonly property int spacingUnit: wide ? 24 : 16

    width: parent ? parent.width : 400

    GardenPlantListModel {
        id: listModel
        garden: list.garden
        onGardenChanged: start()
    }
    Component.onCompleted: listModel.start()

    function openSortSheet() {
        const sheet = Dialogs.open(sortSheet, list, {current: listModel.sortCategory})
        if (sheet)
            sheet.picked.connect(category => listModel.chooseSortCategory(category))
    }
    function openGroupingSheet() {
        const sheet = Dialogs.open(groupingSheet, list, {garden: list.garden})
        if (sheet)
            sheet.chosen.connect((mode, type) => listModel.chooseGrouping(mode, type))
    }
    function openPlant(plantId) {
        if (listModel.canOpenPlant(plantId))
            Destinations.activate({verb: "push", route: "GardenPlantDetailRoute", args: {gardenPlantId: plantId}})
    }

    Component { id: sortSheet; PlantSortSheet {} }
    Component { id: groupingSheet; ChooseGroupingModeSheet {} }

    RowLayout {
        objectName: "plantListToolbar"
        width: list.width
        spacing: 0
        Label {
            text: "sort"
            font.family: "Material Icons"
            font.pixelSize: 20
        }
        Item { implicitWidth: 6 }
        Label {
            objectName: "sortCategoryLabel"
            text: qsTr(listModel.sortLabelKey)
            font.bold: true
            font.underline: true
            TapHandler { onTapped: list.openSortSheet() }
        }
        ToolButton {
            objectName: "sortDirectionButton"
            text: listModel.ascending ? "arrow_upward" : "arrow_downward"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 18
            onClicked: listModel.toggleDirection()
        }
        Item { Layout.fillWidth: true }
        ToolButton {
            objectName: "changeGroupingButton"
            text: "tune"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            ToolTip.visible: hovered
            ToolTip.text: qsTr("tCHANGE_GROUPING")
            onClicked: list.openGroupingSheet()
        }
        ToolButton {
            objectName: "reloadGroupsButton"
            text: "refresh"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            ToolTip.visible: hovered
            ToolTip.text: qsTr("tRELOAD_GROUPS")
            onClicked: listModel.reload()
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "expandAllButton"
            flat: true
            text: listModel.expandAll ? qsTr("tCOLLAPSE_ALL") : qsTr("tEXPAND_ALL")
            font.bold: true
            font.pixelSize: list.titleSize
            font.capitalization: Font.MixedCase
            Material.foreground: Material.accent
            onClicked: listModel.toggleExpandAll()
        }
    }

    Item { width: 1; height: 8 }

    Repeater {
        objectName: "plantListSections"
        model: listModel
        // One line per row of the model; its kind picks what it draws, made only for that kind.
        delegate: Item {
            id: line
            width: list.width
            implicitHeight: shown.item ? shown.item.implicitHeight : 0
            Loader {
                id: shown
                width: parent.width
                sourceComponent: model.kind === "header" || model.kind === "extraHeader" ? headerLine
                               : model.kind === "hint" ? hintLine : plantLine
            }
            Component {
                id: headerLine
                PlantSectionHeader {
                    extra: model.kind === "extraHeader"
                    sectionKey: model.sectionKey
                    title: model.titlePrefix + (model.titleKey !== "" ? qsTr(model.titleKey) : model.title)
                    figures: model.figures
                    expanded: model.expanded
                    closesSection: model.closesSection
                    titleSize: list.titleSize
                    spacingUnit: list.spacingUnit
                    onToggled: listModel.toggleSection(model.sectionKey)
                }
            }
            Component {
                id: plantLine
                PlantSectionRow {
                    extra: model.kind === "extraRow"
                    sectionKey: model.sectionKey
                    emoji: model.emoji
                    geo: model.geo
                    text: model.text
                    ageText: model.age + qsTr("tAGESUFFIX")
                    areaText: model.area + " m²"
                    evergreen: model.evergreen
                    hedge: model.hedge
                    closesSection: model.closesSection
                    titleSize: list.titleSize
                    spacingUnit: list.spacingUnit
                    onTapped: list.openPlant(model.plantId)
                }
            }
            Component {
                id: hintLine
                Label {
                    objectName: "noGroupsYetHint"
                    padding: list.spacingUnit / 2
                    wrapMode: Text.WordWrap
                    text: qsTr(model.titleKey)
                    font.pixelSize: 14
                }
            }
        }
    }
}
