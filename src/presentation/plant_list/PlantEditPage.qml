// The garden's plants as cards to edit and delete by sliding, grouped and sorted by
// choices of this page only (never stored), in rows or photos; its app bar switches to
// the plant list page in place.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Neighbours
import Hortana.PlantList
import Hortana.Garden

Page {
    id: page
    objectName: "plantEditPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias pageModel: editModel

    PlantEditPageModel {
        id: editModel
        routeGarden: page.routeArgs.garden || ({})
        onLoadFailed: SnackBars.show(qsTr("tERROR_LOADING_GARDEN"), "error")
    }
    Component.onCompleted: editModel.start()

    ResponsiveMainScaffold {
        anchors.fill: parent
        selectedIndex: 2
        sectionDestinations: Destinations.gardenItemSectionDestinations(editModel.gardenMap)
        selectedSectionIndex: 1
        bottomBar: Component {
            AppBottomBarGardenList {
                currentIndex: 2
                garden: editModel.gardenMap
            }
        }
        // The fan draws its own margins.
        floatingActionButtonMargin: 0
        floatingActionButton: Component {
            AddPlantFabActions {
                garden: editModel.garden
            }
        }
        appBar: ToolBar {
            objectName: "plantEditAppBar"
            Material.background: AppRoot.theme.strongAccent
            Material.foreground: AppRoot.theme.onStrongAccent
            RowLayout {
                anchors.fill: parent
                BackArrow {}
                Label {
                    text: qsTr("tALTERPLANTATION")
                    font.pixelSize: 20
                    elide: Label.ElideRight
                    Layout.fillWidth: true
                    leftPadding: 8
                }
                ToolButton {
                    objectName: "toEditPlantListPage"
                    text: "table_chart"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 24
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tGARDENPLANTLIST")
                    onClicked: AppRoot.router.replaceWith("EditPlantListRoute", {garden: editModel.gardenMap})
                }
            }
        }
        body: Item {
            BusyIndicator {
                objectName: "plantEditBusy"
                anchors.centerIn: parent
                running: !editModel.ready
                visible: running
            }
            ColumnLayout {
                anchors.fill: parent
                visible: editModel.ready
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Button {
                        objectName: "photoViewButton"
                        flat: true
                        font.capitalization: Font.MixedCase
                        contentItem: Row {
                            spacing: 6
                            Label {
                                text: editModel.photoView ? "list" : "photo_album"
                                font.family: "Material Icons"
                                font.pixelSize: 20
                            }
                            Label { text: editModel.photoView ? qsTr("tLISTVIEW") : qsTr("tCARDVIEWLARGE") }
                        }
                        onClicked: editModel.togglePhotoView()
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "editExpandAllButton"
                        flat: true
                        font.capitalization: Font.MixedCase
                        text: editModel.expandAll ? qsTr("tCOLLAPSE_ALL") : qsTr("tEXPAND_ALL")
                        onClicked: editModel.toggleExpandAll()
                    }
                }
                Item { implicitHeight: 8 }
                PlantSortGroupToolbar {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    category: editModel.sortCategory
                    ascending: editModel.ascending
                    groupingMode: editModel.groupingMode
                    onSortChanged: category => editModel.chooseSortCategory(category)
                    onDirectionToggled: editModel.toggleDirection()
                    onGroupingChanged: mode => editModel.chooseGroupingMode(mode)
                }
                Item { implicitHeight: 10 }
                ListView {
                    id: sectionList
                    objectName: "plantEditSections"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    model: editModel.groupingMode === "group" ? 1 : editModel.sections
                    // Section tiles are made as they scroll into view.
                    cacheBuffer: 400
                    delegate: Loader {
                        width: sectionList.width
                        sourceComponent: editModel.groupingMode === "group" ? layerCards : sectionTile
                        readonly property var section: modelData
                        onLoaded: if (item.section !== undefined) item.section = Qt.binding(() => section)
                    }
                    footer: Item { width: 1; height: 96 }
                }
            }
        }
    }

    Component {
        id: layerCards
        GardenPlantCard {
            sections: editModel.sections
            garden: editModel.gardenMap
            viewMode: editModel.photoView
            pageModel: editModel
        }
    }
    Component {
        id: sectionTile
        CustomExpansionTile {
            id: tile
            property var section: ({key: "", titlePrefix: "", titleKey: "", expanded: false})
            objectName: "editSection_" + section.key
            title: section.titlePrefix + qsTr(section.titleKey)
            titleFont: Qt.font({pixelSize: 16, bold: true})
            expanded: section.expanded
            onExpandedChanged: if (section.key !== "" && expanded !== section.expanded)
                                   editModel.setSectionExpanded(section.key, expanded)
            GardenPlantCardList {
                // Read again on every rebuild: a new order leaves the sections as they were,
                // so the list's model (and this tile) stays.
                cards: {
                    if (!tile.expanded || tile.section.key === "")
                        return []
                    editModel.rebuilds
                    return editModel.cardsOf(tile.section.key)
                }
                garden: editModel.gardenMap
                photoView: editModel.photoView
                pageModel: editModel
            }
        }
    }
}
