// The newest plant events of one garden: a picture of each event's plant, the event's
// label and date, the plant's name, the note and the garden plant's nickname.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics

Item {
    id: widget

    property alias gardenId: events.gardenId
    property alias limit: events.limit
    property alias publicGarden: events.publicGarden
    readonly property alias events: events
    property bool expanded: true
    // {plantIds, index} of the plant details pager to open.
    signal openPlantDetails(var details)

    implicitHeight: events.loading || events.count === 0 ? 80 : content.implicitHeight

    RecentGardenEventsModel {
        id: events
        Component.onCompleted: Qt.callLater(load)
    }

    BusyIndicator {
        objectName: "recentEventsLoading"
        anchors.centerIn: parent
        running: events.loading
        visible: events.loading
    }

    Label {
        objectName: "recentEventsEmpty"
        anchors.centerIn: parent
        visible: !events.loading && events.count === 0
        text: qsTr("NO_RECENT_EVENTS")
    }

    Column {
        id: content
        width: widget.width
        visible: !events.loading && events.count > 0

        ItemDelegate {
            objectName: "recentEventsHeader"
            width: parent.width
            topPadding: 8
            bottomPadding: 8
            contentItem: Row {
                spacing: 6
                Label { text: "🕒"; font.pixelSize: 18 }
                Label { text: qsTr("tRecentGardenActivity"); font.bold: true; anchors.verticalCenter: parent.verticalCenter }
            }
            onClicked: widget.expanded = !widget.expanded
        }

        Column {
            width: parent.width
            visible: widget.expanded

            Repeater {
                model: events
                delegate: Row {
                    objectName: "recentEventRow" + index
                    width: content.width
                    spacing: 12
                    topPadding: 8
                    bottomPadding: 8

                    Rectangle {
                        objectName: "recentEventTile" + index
                        width: 110
                        height: 85
                        radius: 14
                        color: "#E0E0E0"
                        clip: true
                        SafeAssetImage {
                            anchors.centerIn: parent
                            visible: model.hasPlant
                            width: 64
                            height: 64
                            path: model.tile === "blossom" ? "assets/images/blossom.png"
                                  : model.tile === "fruit" ? "assets/images/fruit.png" : "assets/images/plantcare.png"
                            fit: Image.PreserveAspectFit
                        }
                        TapHandler {
                            onTapped: {
                                const details = events.openDetails(index)
                                if (details.plantIds !== undefined)
                                    widget.openPlantDetails(details)
                            }
                        }
                    }

                    Column {
                        width: parent.width - 122
                        spacing: 0
                        Row {
                            spacing: 6
                            width: parent.width
                            SafeAssetImage {
                                visible: model.icon !== ""
                                width: 18
                                height: 18
                                path: model.icon
                                fit: Image.PreserveAspectFit
                            }
                            Label {
                                objectName: "recentEventLabel" + index
                                text: model.label
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.bold: true
                            }
                            Label {
                                objectName: "recentEventDate" + index
                                text: model.dateText
                                font.pixelSize: 12
                                color: "#757575"
                            }
                        }
                        Item { width: 1; height: 4 }
                        Label {
                            objectName: "recentEventPlant" + index
                            width: parent.width
                            text: model.plantName
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Label {
                            objectName: "recentEventNote" + index
                            visible: model.note !== ""
                            width: parent.width
                            text: model.note
                            wrapMode: Text.WordWrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                        Label {
                            visible: model.nickname !== ""
                            topPadding: 2
                            text: model.nickname
                            font.italic: true
                            font.pixelSize: 12
                            color: "#757575"
                        }
                    }
                }
            }
        }
    }
}
