// The newest plant events of public gardens, one per garden: the plant's picture with
// the event's icon, where the garden is, when it happened; more or fewer on request.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Home
import Hortana.Community

ColumnLayout {
    id: panel
    objectName: "recentGardensEventsWidget"
    readonly property alias events: events
    // Garden names are cut to a window-width share of characters.
    readonly property int nameLimit: Math.floor((Window.window ? Window.window.width : 900) / 30)
    spacing: 8

    RecentGardensEventsModel {
        id: events
        Component.onCompleted: load(2)
        onGardenOpened: function(garden) {
            Dialogs.open(gardenSheet, panel, {garden: garden})
        }
    }
    RefreshOnReconnect { onReconnected: events.load(2) }

    BusyIndicator {
        objectName: "recentEventsLoading"
        Layout.alignment: Qt.AlignHCenter
        visible: events.loading
        running: visible
    }
    Loader {
        objectName: "recentEventsEmpty"
        Layout.fillWidth: true
        active: !events.loading && events.count === 0
        visible: active
        sourceComponent: Connectivity.online ? noEvents : offline
    }
    Component {
        id: noEvents
        Label { objectName: "noRecentEvents"; horizontalAlignment: Text.AlignHCenter; text: qsTr("NO_RECENT_EVENTS") }
    }
    Component {
        id: offline
        OfflinePlaceholder { messageKey: "tOFFLINE_NO_EVENTS" }
    }

    // The rows stand in a Column, not in the layout itself: the layouts of this Qt read a row
    // that a new list has just destroyed when the window's width changes in the same turn.
    Column {
        id: eventRows
        Layout.fillWidth: true
        spacing: panel.spacing
        // Empty, it takes no place nor the layout's spacing.
        visible: eventRepeater.count > 0
        Repeater {
            id: eventRepeater
            model: events.loading ? null : events
            RowLayout {
                id: card
                objectName: "recentEventCard"
                required property int index
                required property string gardenName
                required property var eventDate
                required property string line
                required property string iconKind
                required property bool hasPlant
                required property int plantId
                required property string imageUrl
                required property string plantName
                required property bool evergreen
                required property bool hedge
                required property string countryCode
                required property string postalCode
                required property string gpNick
                required property string note
                required property string eventType
                width: eventRows.width
                spacing: 12

                Item {
                    Layout.preferredWidth: 120
                    Layout.preferredHeight: 90
                    Layout.alignment: Qt.AlignTop
                    RoundedClip {
                        anchors.fill: parent
                        Rectangle { anchors.fill: parent; color: "#e0e0e0" }
                        PersistentPlantImage {
                            anchors.fill: parent
                            visible: card.hasPlant
                            plantId: card.plantId
                            imageUrl: card.imageUrl
                        }
                    }
                    Rectangle {
                        objectName: "recentEventIcon"
                        visible: card.iconKind !== ""
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.margins: 4
                        width: 36
                        height: 36
                        radius: 8
                        color: card.iconKind === "plantcare" ? "#424242" : "transparent"
                        SafeAssetImage {
                            anchors.fill: parent
                            anchors.margins: 2
                            path: card.iconKind !== "" ? "assets/images/" + card.iconKind + ".png" : ""
                            fit: Image.PreserveAspectFit
                        }
                    }
                    Text {
                        visible: card.countryCode.length === 2
                        x: 8
                        y: 4
                        font.pixelSize: 12
                        // The country's flag from its two regional-indicator letters.
                        text: card.countryCode.length === 2
                              ? String.fromCodePoint(0x1F1E6 + card.countryCode.charCodeAt(0) - 65,
                                                     0x1F1E6 + card.countryCode.charCodeAt(1) - 65) : ""
                    }
                    Text {
                        visible: card.postalCode !== ""
                        x: 32
                        y: 4
                        text: card.postalCode
                        color: "white"
                        font.pixelSize: 10
                        font.bold: true
                        style: Text.Outline
                        styleColor: "black"
                    }
                    PlantNameLabel {
                        visible: card.hasPlant
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        name: card.plantName
                        evergreen: card.evergreen
                        hedge: card.hedge
                    }
                    TapHandler { onTapped: events.openPlant(card.index) }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            objectName: "recentEventGardenName"
                            Layout.fillWidth: true
                            text: events.cutName(card.gardenName, panel.nameLimit)
                            font.pixelSize: 14
                            font.bold: true
                            font.underline: true
                            elide: Text.ElideRight
                            TapHandler { onTapped: events.openGarden(card.index) }
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                        Label {
                            text: ViewText.relativeTime(card.eventDate)
                            font.pixelSize: 11
                            opacity: 0.6
                        }
                    }
                    Label {
                        objectName: "recentEventLine"
                        Layout.fillWidth: true
                        text: card.line
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                    Label {
                        visible: card.gpNick !== ""
                        text: card.gpNick
                        font.italic: true
                        font.pixelSize: 11
                    }
                    Label {
                        visible: card.note !== ""
                        Layout.fillWidth: true
                        text: card.note
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                    }
                }
            }
        }

    }
    RowLayout {
        visible: !events.loading && events.count > 0
        Layout.fillWidth: false
        Layout.alignment: Qt.AlignRight
        spacing: 8
        Button { objectName: "recentEventsMore"; flat: true; text: qsTr("tSHOW_MORE"); onClicked: events.load(10) }
        Button { objectName: "recentEventsLess"; flat: true; text: qsTr("tSHOW_LESS"); onClicked: events.load(1) }
    }

    Component {
        id: gardenSheet
        CommunityGardenPopup {}
    }
}
