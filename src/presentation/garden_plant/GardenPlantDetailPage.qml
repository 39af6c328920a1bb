// The page of one garden plant: a photo header with the plant's key figures and four
// actions, and the general, notes and tasks tabs. The plant comes from the route or,
// by its id, from the garden bloc's loaded gardens.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Garden
import Hortana.Neighbours
import Hortana.Statistics
import Hortana.GardenPlant

Page {
    id: page
    objectName: "gardenPlantDetailPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias pageState: detail
    readonly property GardenPlantHandle plant: detail.plant

    GardenPlantDetailState {
        id: detail
        gardenPlantId: page.routeArgs.gardenPlantId !== undefined ? page.routeArgs.gardenPlantId : 0
        garden: page.routeArgs.garden || ({})
        gardenPlant: page.routeArgs.gardenPlant || ({})
    }
    Component.onCompleted: detail.start()

    function push(route, args) {
        Destinations.activate({verb: "push", route: route, args: args || {}})
    }
    // The options dialog answers after the content that opened it may have been rebuilt (a
    // changed planting reloads the plant), so its answers go to the page itself.
    function showChangedPlant(changed) {
        detail.showPlant(changed)
    }
    function takePhoto() {
        if (page.plant)
            photoNote.addGardenPlantPhoto(page.plant.gardenHandle, page.plant.gardenPlantId)
    }

    Item {
        objectName: "gardenPlantLoading"
        anchors.fill: parent
        visible: detail.phase === "loading"
        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }
    Label {
        objectName: "gardenPlantFailure"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: detail.phase === "failure"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("tError") + ": " + detail.failureText
    }
    Loader {
        anchors.fill: parent
        active: detail.phase === "notFound"
        sourceComponent: NotFoundScreen {
            objectName: "gardenPlantNotFound"
            message: qsTr("tPLANT_NOT_FOUND")
            onBackRequested: if (AppRoot.router) AppRoot.router.maybePopPage()
        }
    }

    Loader {
        objectName: "gardenPlantContent"
        anchors.fill: parent
        active: detail.phase === "content" && page.plant !== null
        sourceComponent: content
    }

    GardenPhotoNote { id: photoNote }
    GardenPhotoFlow { photoNote: photoNote }

    Component {
        id: content
        HelpOverlayWrapper {
            type: "gardenPlant"

            ResponsiveMainScaffold {
                anchors.fill: parent
                selectedIndex: 2
                sectionDestinations: Destinations.gardenPlantDetailSectionDestinations(page.plant.gardenMap,
                                                                                       page.plant.gardenPlantMap)
                selectedSectionIndex: 2
                bottomBar: Component {
                    AppBottomBarGardenPlant {
                        currentIndex: 3
                        garden: page.plant.gardenMap
                        gardenPlant: page.plant.gardenPlantMap
                    }
                }
                appBar: ToolBar {
                    objectName: "gardenPlantAppBar"
                    Material.background: AppRoot.theme.strongAccent
                    Material.foreground: AppRoot.theme.onStrongAccent
                    implicitHeight: Math.max(56, titleColumn.implicitHeight + 8)
                    RowLayout {
                        anchors.fill: parent
                        BackArrow { objectName: "gardenPlantBack" }
                        ColumnLayout {
                            id: titleColumn
                            Layout.fillWidth: true
                            spacing: 0
                            Label {
                                objectName: "gardenPlantTitle"
                                Layout.fillWidth: true
                                text: page.plant.name
                                font.pixelSize: 25
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                            }
                            Label {
                                objectName: "gardenPlantVariant"
                                Layout.fillWidth: true
                                visible: page.plant.variant !== ""
                                text: page.plant.variant
                                font.pixelSize: 18
                                font.italic: true
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                        ToolButton {
                            objectName: "gardenPlantMenu"
                            text: "menu"
                            font.family: "Material Icons"
                            font.capitalization: Font.MixedCase
                            font.pixelSize: 24
                            onClicked: GardenPlantDialogs.showGardenPlantOptionsDialog(page, page.plant,
                                                                                     page.showChangedPlant,
                                                                                     page.takePhoto)
                        }
                    }
                }
                body: Flickable {
                    id: scroller
                    objectName: "gardenPlantScroll"
                    contentWidth: width
                    contentHeight: column.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    Column {
                        id: column
                        width: scroller.width

                        Item {
                            width: parent.width
                            height: 250
                            GardenPlantPhotoHeader {
                                anchors.fill: parent
                                photos: detail.notePhotos
                                plant: page.plant
                            }
                            GardenPlantOverlayActions {
                                anchors.fill: parent
                                imageUrls: detail.imageUrls
                                age: page.plant.ageYears
                                areaText: page.plant.areaText
                                valueText: page.plant.valueText
                                gardenPlantId: page.plant.gardenPlantId
                                displayCode: page.plant.displayCode
                                onAddPhoto: page.takePhoto()
                                onOpenGallery: page.push("GalleryRoute", {imageUrls: detail.imageUrls, initialIndex: 0,
                                                                          garden: page.plant.gardenMap})
                                onOpenMapPosition: page.push("GardenPlantPositionFullscreenRoute",
                                                             {gardenPlant: page.plant.gardenPlantMap})
                                onExportPlant: page.push("GardenPlantExportRoute", {garden: page.plant.gardenMap,
                                                                                    gardenPlant: page.plant.gardenPlantMap})
                            }
                        }

                        Rectangle {
                            width: parent.width
                            height: tabs.implicitHeight
                            radius: 12
                            color: Material.primary
                            TabBar {
                                id: tabs
                                objectName: "gardenPlantTabs"
                                anchors.fill: parent
                                background: null
                                Material.accent: "white"
                                Material.foreground: "white"
                                TabButton { objectName: "tabGeneral"; text: qsTr("tGENERAL") }
                                TabButton { objectName: "tabPlantNotes"; text: qsTr("tNOTES") }
                                TabButton { objectName: "tabPlantTasks"; text: qsTr("tTASKS") }
                            }
                        }

                        StackLayout {
                            width: parent.width
                            currentIndex: tabs.currentIndex
                            height: children[currentIndex] ? children[currentIndex].implicitHeight : 0
                            GeneralGPTabView {
                                plant: page.plant
                            }
                            PlantNotesTab { plant: page.plant; showTasks: false }
                            PlantNotesTab { plant: page.plant; showTasks: true }
                        }
                    }
                }
            }
        }
    }

    // The notes feature's list of the plant's notes or tasks, placed by address.
    component PlantNotesTab: Loader {
        id: tab
        property var plant: ({})
        property bool showTasks: false
        Component.onCompleted: setSource(ComponentSlots.url("Notes", "NoteOrTaskTabView"), {
            gardenId: Qt.binding(() => tab.plant.gardenId),
            gardenName: Qt.binding(() => tab.plant.gardenName),
            gardenPlantId: Qt.binding(() => tab.plant.gardenPlantId),
            latinName: Qt.binding(() => tab.plant.latinName),
            variant: Qt.binding(() => tab.plant.variant),
            showTasks: tab.showTasks
        })
    }
}
