// Every catalogue animal as a grid of trading cards, as many columns as cells of at most
// 240 pixels need (12 pixels around and between), each 5 : 7; a tap opens the animal's details.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Animals

Page {
    id: page
    objectName: "animalGalleryPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias grid: grid

    AnimalCatalogue { id: catalogue }

    header: ToolBar {
        Material.background: page.Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "animalGalleryBack"
                text: "arrow_back"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                visible: !!AppRoot.router && AppRoot.router.canPop
                onClicked: AppRoot.router.popPage()
            }
            Label {
                Layout.fillWidth: true
                leftPadding: 12
                text: qsTr("tANIMALS")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    BusyIndicator {
        objectName: "animalGalleryLoading"
        anchors.centerIn: parent
        running: catalogue.loading
        visible: running
    }
    Label {
        objectName: "animalGalleryMessage"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: !catalogue.loading && (catalogue.error !== "" || catalogue.animals.length === 0)
        text: catalogue.error !== "" ? "Fehler: " + catalogue.error : qsTr("tEMPTY_DATA")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    GridView {
        id: grid
        objectName: "animalGalleryGrid"
        anchors.fill: parent
        visible: !catalogue.loading && catalogue.error === "" && catalogue.animals.length > 0
        leftMargin: 12
        topMargin: 12
        bottomMargin: 12
        boundsBehavior: Flickable.StopAtBounds
        readonly property int columns: Math.max(1, Math.ceil((width - 24) / 252))
        readonly property real cardWidth: (width - 24 - 12 * (columns - 1)) / columns
        cellWidth: cardWidth + 12
        cellHeight: cardWidth / (5 / 7) + 12
        model: catalogue.animals
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            AnimalDetailsTCGCard {
                objectName: "animalGalleryCard"
                width: grid.cardWidth
                height: grid.cellHeight - 12
                cardWidth: 5
                cardHeight: 7
                animal: modelData.animal
                TapHandler { onTapped: AnimalFlows.openAnimalDetail(page, modelData.animal) }
            }
        }
    }
}
