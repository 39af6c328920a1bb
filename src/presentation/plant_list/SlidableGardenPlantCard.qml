// One garden plant as a row of the plant lists, a compact row or a photo card: sliding it
// towards its start shows edit and delete over three quarters of the row; a tap opens the
// garden plant's page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Garden
import Hortana.PlantList

OwnedSwipeDelegate {
    id: card
    objectName: "slidableCard_" + (plant ? plant.id : 0)

    // The card texts of PlantEditPageModel.cardOf.
    property var plant: ({})
    property var garden: ({})
    property bool photoView: false
    readonly property bool simpleMode: AppSettings.uiModeName === "simple"
    readonly property real screenWidth: Window.window ? Window.window.width : width
    readonly property color nameColor: plant.evergreen ? "#2E7D32" : Material.foreground
    signal deleteRequested()
    signal edited(var gardenPlant)

    padding: 0
    topPadding: 2
    bottomPadding: 2

    // Shows the actions as a slide towards the start does.
    function reveal() {
        swipe.open(SwipeDelegate.Right)
    }
    function openPlant() {
        Destinations.activate({verb: "push", route: "GardenPlantDetailRoute", args: {gardenPlantId: plant.id}})
    }
    function editPlant() {
        const modal = ComponentSlots.url("GardenPlant", "PlantDetailsModal")
        if (modal.toString() === "") {
            SnackBars.show(qsTr("tNO_INTERNET_CONNECTION_BY_EDIT"), "error")
            return
        }
        const component = Qt.createComponent(modal)
        if (component.status !== Component.Ready)
            return
        const sheet = Dialogs.open(component, card, {alterExistingPlant: true, garden: card.garden,
                                                     existingPlantId: plant.id, showQuestionText: false})
        if (sheet && sheet.saved)
            sheet.saved.connect(plant => card.edited(plant))
    }
    function deletePlant() {
        card.deleteRequested()
        SnackBars.show(plant.name + " " + qsTr("tREMOVED"), "error")
    }

    onClicked: openPlant()

    readonly property string detailText: {
        const layer = plant.layerKey ? qsTr(plant.layerKey) : plant.layerLetter
        let text = qsTr("tAGE") + ": " + plant.age + " / " + plant.ageMax + " • Ø: " + plant.diameter + " / "
                + plant.width + " • " + layer + "\n" + qsTr("tPLANTSTATUS") + " " + plant.statusIcon
                + plant.plantedMark + plant.geoMark + " • " + qsTr("tSUBLAYERABLE") + " " + plant.sublayerMark
        if (plant.hedge)
            text += " • " + qsTr("tHEDGE_LENGTH") + ": " + plant.hedgeLength + " m"
        return text
    }

    swipe.right: Row {
        objectName: "cardActions"
        anchors.right: parent.right
        height: parent.height
        width: card.width * 0.75
        SwipeAction {
            objectName: "cardEditAction"
            iconName: "edit"
            label: qsTr("tALTERPLANTATION")
            fill: card.Material.accent
            onTriggered: { card.swipe.close(); card.editPlant() }
        }
        SwipeAction {
            objectName: "cardDeleteAction"
            iconName: "delete"
            label: qsTr("tDELETE")
            fill: card.Material.color(Material.Red)
            onTriggered: { card.swipe.close(); card.deletePlant() }
        }
    }

    background: Rectangle { color: card.Material.background }

    contentItem: Loader {
        sourceComponent: card.photoView ? photoLayout : listLayout
    }

    Component {
        id: listLayout
        RowLayout {
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                spacing: 2
                Item {
                    Layout.fillWidth: true
                    implicitHeight: listTitle.implicitHeight + 3
                    Label {
                        id: listTitle
                        objectName: "cardTitle"
                        width: parent.width
                        text: card.plant.listTitle
                        font.pixelSize: 18
                        font.bold: true
                        color: card.nameColor
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        objectName: "cardHedgeUnderline"
                        visible: card.plant.hedge === true
                        anchors.top: listTitle.bottom
                        width: Math.min(listTitle.contentWidth, listTitle.width)
                        height: 2
                        color: card.nameColor
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: card.plant.latin
                    font.italic: true
                    font.pixelSize: 14
                    elide: Text.ElideRight
                }
                EmojiText {
                    objectName: "cardDetailText"
                    Layout.fillWidth: true
                    plainText: card.detailText
                }
            }
            Label {
                Layout.rightMargin: 12
                text: "arrow_forward"
                font.family: "Material Icons"
                font.pixelSize: 22
            }
        }
    }

    Component {
        id: photoLayout
        Pane {
            Material.elevation: 16
            padding: 8
            Column {
                width: parent.width
                spacing: 6
                Item {
                    width: parent.width
                    implicitHeight: photoTitle.implicitHeight + 4
                    Label {
                        id: photoTitle
                        objectName: "cardPhotoTitle"
                        width: parent.width
                        text: card.plant.photoTitle
                        font.pixelSize: 18
                        font.bold: true
                        color: card.nameColor
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        visible: card.plant.hedge === true
                        anchors.top: photoTitle.bottom
                        width: Math.min(photoTitle.contentWidth, photoTitle.width)
                        height: 3
                        color: card.nameColor
                    }
                }
                Flickable {
                    width: parent.width
                    height: imageRow.implicitHeight
                    contentWidth: imageRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: imageRow
                        spacing: 12
                        Item {
                            width: card.screenWidth * 0.44
                            height: card.screenWidth * 0.34
                            PersistentPlantImage {
                                anchors.fill: parent
                                plantId: card.plant.plantId
                                fit: Image.PreserveAspectCrop
                            }
                            Repeater {
                                model: card.simpleMode ? [] : [
                                    {path: card.plant.shadeImage, left: true, top: true},
                                    {path: card.plant.pollinationImage, left: false, top: true},
                                    {path: card.plant.growRateImage, left: true, top: false}]
                                SafeAssetImage {
                                    visible: modelData.path !== ""
                                    width: card.screenWidth * 0.1
                                    height: width
                                    x: modelData.left ? 6 : parent.width - width - 6
                                    y: modelData.top ? 6 : parent.height - height - 6
                                    path: modelData.path
                                    fit: Image.PreserveAspectFit
                                }
                            }
                        }
                        Column {
                            spacing: 4
                            InfoRow { label: qsTr("tAGE"); unit: "(" + qsTr("tYEARS") + "):"; value: card.plant.age; second: card.plant.ageMax }
                            InfoRow { label: qsTr("tGROWAREA"); unit: "(m²):"; value: card.plant.area }
                            InfoRow {
                                objectName: "cardNoteCount"
                                visible: GardenPlantNoteCounts.loaded
                                label: qsTr("tNOTES")
                                unit: ":"
                                value: {
                                    GardenPlantNoteCounts.revision
                                    return String(GardenPlantNoteCounts.count(card.plant.id || 0))
                                }
                            }
                            BusyIndicator {
                                objectName: "cardNotesLoading"
                                visible: GardenPlantNoteCounts.loading
                                running: visible
                                implicitWidth: 24
                                implicitHeight: 24
                            }
                            DateRow { label: qsTr("tADDEDON"); date: card.plant.addedOn }
                            DateRow { label: qsTr("tLASTEDITON"); date: card.plant.lastEditOn }
                        }
                        Column {
                            objectName: "cardIconColumn"
                            visible: card.simpleMode
                            spacing: 4
                            Repeater {
                                model: card.simpleMode ? [card.plant.shadeImage, card.plant.pollinationImage, card.plant.growRateImage] : []
                                SafeAssetImage {
                                    visible: modelData !== ""
                                    width: card.screenWidth * 0.1
                                    height: width
                                    path: modelData
                                    fit: Image.PreserveAspectFit
                                }
                            }
                        }
                        SafeLoader {
                            objectName: "cardNutrientBars"
                            width: card.screenWidth * 0.6
                            source: ComponentSlots.find("NutrientInfoWidget")
                            active: !card.simpleMode && source.toString() !== ""
                            onLoaded: {
                                if ("gardenPlantId" in item)
                                    item.gardenPlantId = card.plant.id
                                if ("showHeading" in item)
                                    item.showHeading = false
                            }
                        }
                    }
                }
            }
        }
    }

    component SwipeAction: Rectangle {
        id: action
        property string iconName
        property string label
        property color fill
        signal triggered()
        width: card.width * 0.375
        height: parent.height
        color: fill
        Column {
            anchors.centerIn: parent
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: action.iconName
                font.family: "Material Icons"
                font.pixelSize: 22
                color: "white"
            }
            Label {
                text: action.label
                color: "white"
                font.pixelSize: 13
            }
        }
        TapHandler { onTapped: action.triggered() }
    }
    component InfoRow: Row {
        property string label
        property string unit
        property string value
        property string second
        spacing: 4
        Label { text: parent.label; font.bold: true }
        Label { text: parent.unit }
        Label { text: (parent.value !== "" ? parent.value : "?") + (parent.second !== "" ? " / " + parent.second : "") }
    }
    component DateRow: Row {
        property string label
        property string date
        spacing: 4
        Label { text: parent.label + " :" }
        Label { text: parent.date }
    }
}
