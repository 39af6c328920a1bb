// Stand-in for the gardens overview: the user's gardens as buttons that open each
// garden's page, and the button that adds a garden, in the main section of the gardens.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Garden
import Hortana.Neighbours
import Hortana.GardenEditor

Page {
    id: page
    objectName: "gardensOverviewStandIn"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    OwnGardenList { id: gardens }
    Component.onCompleted: gardens.load()

    ResponsiveMainScaffold {
        anchors.fill: parent
        selectedIndex: 2
        sectionDestinations: Destinations.gardenSectionDestinations()
        selectedSectionIndex: 0
        bottomBar: Component { AppBottomBarGarden { currentIndex: 1 } }
        appBar: ToolBar {
            Material.background: AppRoot.theme.strongAccent
            Material.foreground: AppRoot.theme.onStrongAccent
            Label {
                anchors.centerIn: parent
                text: qsTr("tGARDENS")
                font.pixelSize: 22
            }
            FutureModeToggleButton {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
            }
        }
        body: Flickable {
            contentHeight: column.implicitHeight
            clip: true
            ColumnLayout {
                id: column
                width: parent.width
                spacing: 12
                FutureModeToolbar { Layout.fillWidth: true }
                Item { Layout.preferredHeight: 8 }
                Button {
                    objectName: "addNewGarden"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("tADDNEW_GARDEN")
                    highlighted: true
                    font.capitalization: Font.MixedCase
                    onClicked: GardenEditors.openAddGardenModal(Overlay.overlay)
                }
                BusyIndicator {
                    visible: gardens.loading
                    running: visible
                    Layout.alignment: Qt.AlignHCenter
                }
                Label {
                    objectName: "gardensOverviewEmpty"
                    visible: !gardens.loading && gardens.gardens.length === 0
                    text: qsTr("tNO_GARDENS_YET")
                    color: "grey"
                    Layout.alignment: Qt.AlignHCenter
                }
                Repeater {
                    model: gardens.gardens
                    Button {
                        objectName: "gardenEntry" + modelData.id
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        text: modelData.name + "  (" + modelData.plantCount + ")"
                        font.capitalization: Font.MixedCase
                        onClicked: Destinations.activate({verb: "push", route: "GardenDetailRoute",
                                                          args: {gardenId: modelData.id, isOwningGarden: true}})
                    }
                }
            }
        }
    }
}
