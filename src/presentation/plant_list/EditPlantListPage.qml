// The garden's plant list as a page of its own, with group management and the ways to
// add plants below it; its app bar switches to the plant edit page in place.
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
    objectName: "editPlantListPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias pageModel: follower

    PlantEditPageModel {
        id: follower
        buildSections: false
        routeGarden: page.routeArgs.garden || ({})
    }
    Component.onCompleted: follower.start()

    ResponsiveMainScaffold {
        anchors.fill: parent
        selectedIndex: 2
        sectionDestinations: Destinations.gardenItemSectionDestinations(follower.gardenMap)
        selectedSectionIndex: 1
        bottomBar: Component {
            AppBottomBarGardenList {
                currentIndex: 2
                garden: follower.gardenMap
            }
        }
        appBar: ToolBar {
            objectName: "editPlantListAppBar"
            Material.background: AppRoot.theme.strongAccent
            Material.foreground: AppRoot.theme.onStrongAccent
            RowLayout {
                anchors.fill: parent
                BackArrow {}
                Label {
                    text: qsTr("tGARDENPLANTS")
                    font.pixelSize: 20
                    elide: Label.ElideRight
                    Layout.fillWidth: true
                    leftPadding: 8
                }
                ToolButton {
                    objectName: "toPlantEditPage"
                    text: "edit_note"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 24
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tEDITGARDENPLANTS")
                    onClicked: AppRoot.router.replaceWith("PlantEditRoute", {garden: follower.gardenMap})
                }
            }
        }
        body: Flickable {
            id: scroller
            objectName: "editPlantListScroll"
            contentWidth: width
            contentHeight: content.implicitHeight + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: content
                x: 4
                width: scroller.width - 8
                GardenPlantList {
                    width: parent.width
                    garden: follower.garden
                }
                Item { width: 1; height: 64 }
                Flickable {
                    width: parent.width
                    height: actions.implicitHeight
                    contentWidth: actions.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: actions
                        spacing: 22
                        Button {
                            objectName: "listManageGroupsButton"
                            highlighted: true
                            font.capitalization: Font.MixedCase
                            contentItem: Row {
                                spacing: 8
                                Label { text: "group_work"; font.family: "Material Icons"; font.pixelSize: 20; color: "white" }
                                Label { text: qsTr("tMANAGE_GROUPS"); color: "white" }
                            }
                            onClicked: Destinations.activate({verb: "push", route: "GroupManagementRoute",
                                                              args: PlantListRoutes.groupManagementArgs(follower.garden)})
                        }
                        AddPlantActions {
                            width: Math.max(320, scroller.width - 260)
                            garden: follower.garden
                        }
                    }
                }
                Item { width: 1; height: 120 }
            }
        }
    }
}
