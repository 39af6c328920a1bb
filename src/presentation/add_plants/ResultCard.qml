// One identified species: its score, its picture once the catalogue has it (with the
// plant's badges) or the answer's photo while it is being prepared, its names, and the
// button that adds it, or the reload once the card stopped looking.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantCards
import Hortana.AddPlants

Rectangle {
    id: card
    objectName: "resultCard"

    // One "topResults" map.
    property var entry: ({})
    property string selectedName
    property bool adding: false
    signal add(string scientificName)

    readonly property alias cardModel: cardState
    readonly property bool selected: card.selectedName !== "" && card.selectedName === cardState.scientificName
    readonly property var values: view.values
    readonly property var badges: cardState.badges
    readonly property color amber: "#FFC107"
    readonly property string logo: "assets/logos/Hortana_logo-solo2.png"

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Material.backgroundColor
    border.width: card.selected ? 2 : 1
    border.color: card.selected ? Material.primary : Material.accent

    ResultCardState {
        id: cardState
        entry: card.entry
        Component.onCompleted: start()
    }
    PlantView { id: view; plant: cardState.found ? cardState.plant : ({}) }

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: card.width - 24
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                text: "local_florist"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                color: card.Material.accent
            }
            Label {
                objectName: "resultCardHeader"
                Layout.fillWidth: true
                text: qsTr("tIDENTIFICATION_RESULT") + (cardState.hasScore ? " (" + cardState.score + "%)" : "")
                font.pixelSize: 16
                font.bold: true
                elide: Label.ElideRight
            }
            ToolButton {
                objectName: "resultCardGallery"
                visible: cardState.found
                text: "photo_library"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                onClicked: Dialogs.open(galleryDialog, card, {})
            }
        }

        // The picture.
        Item {
            objectName: "resultCardPicture"
            Layout.fillWidth: true
            Layout.preferredHeight: 180
            clip: true

            Item {
                objectName: "resultPlantPicture"
                anchors.fill: parent
                visible: cardState.found
                PlantImageWidget {
                    anchors.fill: parent
                    plant: cardState.found ? cardState.plant : ({})
                }
                OutlinedText {
                    objectName: "badgeLayer"
                    x: 12 - width / 2
                    y: 12 - height / 2
                    text: card.badges.layer || ""
                    color: card.amber
                    font.pixelSize: 18
                    font.bold: true
                    tooltip: text !== "" ? qsTr("tLAYER_" + text) : ""
                }
                OutlinedText {
                    objectName: "badgeClimateZone"
                    x: 26 - width / 2
                    y: 30 - height / 2
                    text: card.badges.climatezone || ""
                    color: card.amber
                    font.pixelSize: 12
                    font.bold: true
                    tooltip: qsTr("tCLIMATEZONE")
                }
                Item {
                    objectName: "badgeFrostRange"
                    x: parent.width / 2 - 50
                    y: 10 - height / 2
                    width: frostText.implicitWidth
                    height: frostText.implicitHeight
                    OutlinedText {
                        anchors.fill: parent
                        text: card.badges.frostRange || ""
                        color: "transparent"
                        font: frostText.font
                    }
                    GradientText {
                        id: frostText
                        anchors.fill: parent
                        text: card.badges.frostRange || ""
                        colors: (card.values.climateColors || []).slice().reverse()
                        font.pixelSize: 12
                        font.bold: true
                    }
                    HoverToolTip { text: card.badges.frostRangeText || "" }
                }
                CardAssetImage {
                    objectName: "badgePollination"
                    anchors.top: parent.top
                    anchors.topMargin: 3
                    anchors.right: parent.right
                    anchors.rightMargin: 47
                    width: 40
                    height: 40
                    path: card.values.pollinationImg || ""
                    tooltip: qsTr("tPOLLINATION") + ": " + qsTr("tPOLLINATION" + (card.badges.selfFertilization || ""))
                }
                CardAssetImage {
                    objectName: "badgePollinator"
                    anchors.top: parent.top
                    anchors.topMargin: 20
                    anchors.right: parent.right
                    anchors.rightMargin: 72
                    width: 32
                    height: 32
                    path: card.values.pollinatorImg || ""
                    tooltip: path.indexOf("Bee") >= 0 ? qsTr("tPOLLINATOR_BEE") : qsTr("tPOLLINATOR_INSECT")
                }
                CardAssetImage {
                    objectName: "badgeWind"
                    anchors.top: parent.top
                    anchors.topMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 60
                    width: 32
                    height: 32
                    opacity: 0.65
                    path: card.badges.wind ? "assets/images/pollinatorWind.png" : ""
                    tooltip: qsTr("tPOLLINATOR_WIND")
                }
                CardAssetImage {
                    objectName: "badgeGrowRate"
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    width: 40
                    height: 40
                    path: card.values.growRateImg || ""
                    tooltip: qsTr("tGROWRATE") + ": " + qsTr("tGROWRATE" + (card.values.growrate || ""))
                }
                Item {
                    objectName: "badgeHeight"
                    anchors.left: parent.left
                    anchors.leftMargin: 5
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 50
                    width: 40
                    height: 40
                    CardAssetImage {
                        anchors.fill: parent
                        path: "assets/images/heightAvatar.png"
                        tooltip: qsTr("tHEIGHT") + ": " + (card.values.height !== undefined ? card.values.height : "") + "m"
                    }
                    OutlinedText {
                        anchors.centerIn: parent
                        text: card.values.heightTxt || ""
                        font.pixelSize: 14
                        font.bold: true
                    }
                }
                IconWithRating {
                    objectName: "badgeAge"
                    anchors.top: parent.top
                    anchors.topMargin: 5
                    anchors.right: parent.right
                    anchors.rightMargin: 5
                    picture: "assets/images/treeage.png"
                    rating: card.values.ageTxt || ""
                    tooltipKey: "tAGE_MAX"
                    size: 300
                    iconFactor: 2
                }
            }

            // While the catalogue has no entry: the answer's photo or the logo.
            Item {
                objectName: "resultWaitingPicture"
                anchors.fill: parent
                visible: !cardState.found
                Image {
                    id: resultPhoto
                    anchors.fill: parent
                    source: cardState.images.length > 0 ? cardState.images[0] : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    visible: status === Image.Ready
                }
                SafeAssetImage {
                    objectName: "resultCardLogo"
                    anchors.fill: parent
                    anchors.margins: 12
                    visible: resultPhoto.status !== Image.Ready
                    path: card.logo
                    fit: Image.PreserveAspectFit
                }
                Rectangle {
                    objectName: "resultPreparingVeil"
                    anchors.fill: parent
                    visible: cardState.polling
                    color: Qt.rgba(0, 0, 0, 0.35)
                    Column {
                        anchors.centerIn: parent
                        spacing: 8
                        BusyIndicator {
                            anchors.horizontalCenter: parent.horizontalCenter
                            running: parent.parent.visible
                            Material.accent: "white"
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("tPREPARING_PLANT")
                            color: "white"
                            font.pixelSize: 12
                        }
                    }
                }
            }
        }

        Label {
            objectName: "resultScientificName"
            Layout.fillWidth: true
            text: cardState.scientificName
            font.pixelSize: 18
            font.bold: true
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "resultCommonName"
            Layout.fillWidth: true
            text: qsTr("tCOMMON_NAME") + ": " + cardState.commonName
            wrapMode: Text.Wrap
        }

        Button {
            objectName: "resultAddButton"
            visible: cardState.found
            enabled: !card.adding
            highlighted: true
            Layout.fillWidth: true
            onClicked: card.add(cardState.scientificName)
            contentItem: Label {
                opacity: card.adding ? 0 : 1
                text: qsTr("tADD_PLANT_TO_GARDEN")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Label.ElideRight
                color: "white"
            }
            // Over the button, which a disabled control would draw greyed.
            BusyIndicator {
                objectName: "resultAddBusy"
                anchors.centerIn: parent
                width: 28
                height: 28
                visible: card.adding
                running: visible
                Material.accent: card.Material.primary
            }
        }
        Label {
            objectName: "resultPreparing"
            visible: !cardState.found && (cardState.polling || cardState.checking)
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("tPREPARING_PLANT")
            font.italic: true
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "resultReload"
            visible: !cardState.found && !cardState.polling && !cardState.checking
            Layout.fillWidth: true
            onClicked: cardState.reload()
            contentItem: RowLayout {
                spacing: 8
                Item { Layout.fillWidth: true }
                Label { text: "refresh"; font.family: "Material Icons"; font.pixelSize: 20; font.capitalization: Font.MixedCase; color: card.Material.accent }
                Label { text: qsTr("tRELOAD"); color: card.Material.accent }
                Item { Layout.fillWidth: true }
            }
        }
    }

    Component {
        id: galleryDialog
        Dialog {
            objectName: "resultGalleryDialog"
            modal: true
            anchors.centerIn: parent
            width: 400
            height: 400
            padding: 0
            PlantImages {
                anchors.fill: parent
                plant: cardState.plant
            }
        }
    }
}
