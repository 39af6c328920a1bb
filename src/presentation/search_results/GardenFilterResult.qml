// The plants of the user's own gardens that match the search filter, garden by garden.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.SearchResults

Item {
    id: root
    objectName: "gardenFilterResult"

    GardenFilterResultModel { id: rows }

    ListView {
        id: list
        objectName: "gardenFilterResultList"
        anchors.fill: parent
        visible: rows.status === "loaded"
        clip: true
        model: rows
        ScrollBar.vertical: ScrollBar {}
        delegate: Loader {
            id: row
            required property string kind
            required property string icon
            required property string title
            required property string subtitle
            required property string imageUrl
            required property var chips
            required property var gardenPlantId
            width: ListView.view.width
            sourceComponent: kind === "header" ? header : kind === "card" ? card : divider

            Component {
                id: header
                Item {
                    objectName: "gardenFilterHeader"
                    implicitHeight: 64
                    Rectangle {
                        id: tile
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40; radius: 8
                        color: Qt.rgba(root.Material.primary.r, root.Material.primary.g, root.Material.primary.b, 0.15)
                        Label {
                            objectName: "gardenFilterHeaderIcon"
                            anchors.centerIn: parent
                            font.family: "Material Icons"
                            font.pixelSize: 24
                            text: row.icon
                            color: root.Material.primary
                        }
                    }
                    Column {
                        anchors.left: tile.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        Label { width: parent.width; text: row.title; font.bold: true; font.pixelSize: 16; elide: Text.ElideRight }
                        Label {
                            objectName: "gardenFilterHeaderCount"
                            width: parent.width
                            text: row.subtitle
                            color: root.Material.hintTextColor
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            Component {
                id: card
                Item {
                    implicitHeight: resultCard.implicitHeight + 8
                    GardenFilterResultCard {
                        id: resultCard
                        x: 8
                        y: 4
                        width: parent.width - 16
                        title: row.title
                        subtitle: row.subtitle
                        imageUrl: row.imageUrl
                        chips: row.chips
                        onTapped: ResultActions.openGardenPlant(row.gardenPlantId)
                    }
                }
            }
            Component {
                id: divider
                MenuSeparator { padding: 4 }
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        visible: rows.status !== "loaded"
        spacing: 12
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: rows.status === "loading"
            running: visible
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: rows.status !== "loading"
            font.family: "Material Icons"
            font.pixelSize: 48
            text: rows.status === "nomatch" ? "filter_alt_off" : "grass"
            color: root.Material.hintTextColor
        }
        Label {
            objectName: "gardenFilterResultMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: rows.status === "nomatch" ? qsTr("No plants match the filter in any garden")
                : rows.status === "loading" ? qsTr("Loading gardens...") : qsTr("No gardens available")
        }
    }
}
