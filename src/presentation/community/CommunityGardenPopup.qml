// The quick look at one public garden, rising from the bottom: name, like, full page and
// close; the owner line; description, vision, species, plants by layer, the rating and
// calendar panels and the latest events; and a button to write to the owner.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social
import Hortana.Statistics
import Hortana.Community

Drawer {
    id: popup
    objectName: "communityGardenPopup"

    // The whole public garden (CommunityGardenOpening.opened).
    property var garden
    readonly property alias model: popupModel
    readonly property var values: popupModel.values
    readonly property bool showChart: chartShown
    property bool chartShown: false

    edge: Qt.BottomEdge
    width: parent ? parent.width : 600
    height: parent ? parent.height * 0.9 : 700
    padding: 0
    background: Rectangle {
        color: popup.Material.backgroundColor
        radius: 22
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 22; color: parent.color }
    }

    CommunityGardenPopupModel {
        id: popupModel
        garden: popup.garden
        onOwnerProfileFound: userId => {
            popup.close()
            Destinations.activate({verb: "push", route: "UserProfileRoute", args: {userId: userId}})
        }
    }
    GardenEntryMessageBottomSheet { id: message }

    function openGardenPage() {
        const id = Number(values.gardenId)
        popup.close()
        Destinations.activate({verb: "push", route: "PublicGardenRoute", args: {gardenId: id, preloaded: popup.garden}})
    }
    // "tFROM" nickname ["tIN" postal code]; an empty nickname still leaves the blanks.
    readonly property string ownerLine: qsTr("tFROM") + " " + (values.nickname || "") + " "
                                        + (values.hasPostalCode ? qsTr("tIN") + " " + values.postalCode : "")
    readonly property string contactLabel: ((values.nickname || "").length > 15 ? qsTr("tUSER") : (values.nickname || ""))
                                           + " " + qsTr("tTOCONTACT")
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "popupGardenName"
                Layout.fillWidth: true
                text: popup.values.name || ""
                font.pixelSize: 24
                font.bold: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Loader {
                active: popup.values.gardenId !== undefined
                sourceComponent: GardenLikeButton {
                    objectName: "popupLike"
                    gardenId: popup.values.gardenId
                    likesCount: popup.values.likesCount || 0
                    iconSize: 26
                    fontSize: 14
                }
            }
            ToolButton {
                objectName: "popupOpenPage"
                text: "open_in_full"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                ToolTip.text: qsTr("tOPEN_GARDEN_PAGE")
                ToolTip.visible: hovered
                onClicked: popup.openGardenPage()
            }
            ToolButton {
                objectName: "popupClose"
                text: "close"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: popup.close()
            }
        }

        Label {
            objectName: "popupOwnerLine"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: popup.ownerLine
            color: popup.Material.accent
            font.bold: true
            font.underline: true
            elide: Text.ElideRight
            TapHandler { onTapped: popupModel.openOwnerProfile() }
        }

        Flickable {
            objectName: "popupScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: body.implicitHeight
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: body
                width: parent.width
                spacing: 8

                SectionLabel { text: qsTr("tGARDEN_DESCRIPTION") }
                BodyText { objectName: "popupDescription"; text: popup.values.description || "" }

                PublicGardenVision {
                    width: parent.width
                    visible: popup.values.hasVision === true
                    values: popup.values
                    namePrefix: "popup"
                    chartShown: popup.chartShown
                    onChartShownChanged: popup.chartShown = chartShown
                }

                SectionLabel { text: qsTr("tVARIETY_OVERVIEW") }
                BodyText { objectName: "popupSpecies"; text: popup.values.speciesText || "" }

                SectionLabel { text: qsTr("tPLANTS_OVERVIEW") }
                PublicGardenLayerGroups {
                    width: parent.width
                    model: popupModel
                    namePrefix: "popup"
                }

                PublicGardenPanels {
                    width: parent.width
                    model: popupModel
                    namePrefix: "popup"
                }

                RecentGardenEventsWidget {
                    width: parent.width
                    gardenId: popup.values.gardenId !== undefined ? popup.values.gardenId : 0
                    limit: 20
                    publicGarden: true
                }

                Button {
                    objectName: "popupOpenPageButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: qsTr("tOPEN_GARDEN_PAGE")
                    icon.source: ""
                    onClicked: popup.openGardenPage()
                }
            }
        }

        Button {
            objectName: "popupContact"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            visible: popup.values.hasOwner === true
            text: popup.contactLabel
            highlighted: true
            onClicked: message.show(popup.values)
        }
    }

    component SectionLabel: Label {
        font.pixelSize: 16
        font.weight: Font.Medium
        topPadding: 8
    }
    component BodyText: Label {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }
}
