// The plant details page: the plant's names, its card in the active design above the tabs,
// the quick-action toolbar and the card photo's credit. The "more" button opens the
// plant's action sheet; Escape closes a sheet.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.PlantCards
import Hortana.PlantDetails

ResponsiveMainScaffold {
    id: page
    objectName: "detailsPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    property var plant: routeArgs.plant || ({})
    property bool scrollToComments: routeArgs.scrollToComments === true
    // The paged details set it for the page on screen.
    property bool shown: true
    readonly property var currentPlant: state.currentPlant
    readonly property alias pageState: state
    readonly property bool landscape: Window.window ? Window.window.width > Window.window.height : width > height

    selectedIndex: 1
    // No bottom navigation on narrow screens; wide ones show the rail.
    bottomBar: Component { Item { implicitHeight: 0 } }

    DetailsPageState {
        id: state
        objectName: "detailsPageState"
        plant: page.plant
        shown: page.shown && page.visible
    }
    PlantView { id: view; plant: page.currentPlant }

    function openSheet() {
        Dialogs.open(sheetComponent, page, { plant: page.currentPlant })
    }
    function openShareSheet() {
        Dialogs.open(shareComponent, page, { plant: page.currentPlant })
    }
    function openAddToGarden() {
        const found = CardSlots.findIn(["SearchResults"], "NewAddGardenBottomSheet")
        if (found.toString() === "") {
            SnackBars.show(qsTr("tADD_TO_GARDEN_NOT_READY"), "info")
            return
        }
        const component = Qt.createComponent(found)
        Dialogs.open(component, page, { plant: page.currentPlant })
    }

    appBar: ToolBar {
        objectName: "detailsAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: Math.max(56, names.implicitHeight + 12)
        ToolButton {
            id: back
            objectName: "detailsBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            text: "arrow_back"
            onClicked: if (AppRoot.router) AppRoot.router.maybePopPage()
        }
        Column {
            id: names
            anchors.centerIn: parent
            width: parent.width - 2 * 56
            spacing: 3
            FitText {
                objectName: "detailsCommonName"
                width: parent.width
                height: Math.min(implicitHeight, 48)
                text: view.values.nameCommon || ""
                maximumSize: 18
                minimumSize: 10
                maximumLineCount: 2
                font.bold: true
                color: "white"
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                objectName: "detailsLatinName"
                width: parent.width
                text: view.values.nameLatin || ""
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.italic: true
                color: "white"
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
        }
        ToolButton {
            objectName: "detailsMoreButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            text: "more_vert"
            onClicked: page.openSheet()
        }
    }

    body: Item {
        Rectangle { anchors.fill: parent; color: page.Material.backgroundColor }
        PlantDetailsScrollable {
            id: tabs
            objectName: "detailsTabs"
            anchors.fill: parent
            plant: page.currentPlant
            scrollToComments: page.scrollToComments
            shown: page.shown
        }
        FunctionalToolbar {
            objectName: "detailsToolbar"
            plant: page.currentPlant
            tabs: tabs
            landscape: page.landscape
            x: page.landscape ? parent.width - width : 0
            y: page.landscape ? 0 : -7
            width: page.landscape ? 56 : parent.width
            height: page.landscape ? parent.height : 42
            onAddToGardenRequested: page.openAddToGarden()
        }
        PlantPhotoCreditLabel {
            objectName: "detailsCredit"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            credit: state.credit
        }
        ComponentSlot {
            objectName: "disclaimerSlot"
            anchors.fill: parent
            typeName: "DisclaimerBanner"
            modules: ["Help", "Home"]
        }
        ComponentSlot {
            objectName: "helpOverlaySlot"
            anchors.fill: parent
            typeName: "HelpOverlayWrapper"
            modules: ["Help"]
            properties: ({ tour: "srplant" })
        }
    }

    Component {
        id: sheetComponent
        DetailsPageBottomSheet {
            onShareRequested: page.openShareSheet()
            onAddToGardenRequested: page.openAddToGarden()
        }
    }
    Component {
        id: shareComponent
        PlantShareSheet {}
    }
}
