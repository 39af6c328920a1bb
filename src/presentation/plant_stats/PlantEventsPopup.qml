// The newest events on garden plants of one catalogue plant, one section per event type
// (the type with the newest event first), each row with date, nickname, the garden's
// country and postal code and its rounded coordinates. A flag opens the event's place on
// a map, a section's pin all events of its type.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantStats

Dialog {
    id: dialog
    objectName: "plantEventsPopup"

    property int plantId: 0
    readonly property alias events: events
    // Each labelled event type with its translated label under "text".
    readonly property var eventTypeMap: {
        const keys = events.eventTypeMap()
        const map = {}
        for (const type in keys)
            map[type] = {text: qsTr(keys[type].text)}
        return map
    }

    modal: true
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 32 : 500)
    height: Math.min(implicitHeight, parent ? parent.height * 0.8 : 600)
    padding: 16
    background: Rectangle {
        radius: 16
        color: dialog.Material.dialogColor
    }

    onOpened: events.load()

    PlantEventsModel {
        id: events
        plantId: dialog.plantId
        limit: 20
    }
    Component {
        id: locationComponent
        EventLocationPopup {}
    }
    Component {
        id: typeMapComponent
        EventTypeMapPopup {}
    }

    function showLocation(latitude, longitude) {
        Dialogs.open(locationComponent, dialog.contentItem, {latitude: latitude, longitude: longitude})
    }
    function showTypeMap(eventType) {
        Dialogs.open(typeMapComponent, dialog.contentItem, {eventType: eventType, events: events.events})
    }

    component EventFlag: Item {
        id: flag
        property string code
        property bool twoLetters: /^[A-Z]{2}$/.test(code)
        implicitWidth: twoLetters ? 18 : codeLabel.implicitWidth + 6
        implicitHeight: 12
        CountryFlag {
            anchors.fill: parent
            visible: flag.twoLetters
            code: flag.code
        }
        Rectangle {
            anchors.fill: parent
            visible: !flag.twoLetters
            radius: 2
            color: "#e0e0e0"
            Label {
                id: codeLabel
                anchors.centerIn: parent
                text: flag.code
                font.pixelSize: 8
            }
        }
    }

    contentItem: Item {
        implicitWidth: 460
        implicitHeight: events.loading || events.count === 0 ? 120 : column.implicitHeight

        BusyIndicator {
            objectName: "plantEventsLoading"
            anchors.centerIn: parent
            running: events.loading
            visible: events.loading
        }
        Label {
            objectName: "plantEventsEmpty"
            anchors.centerIn: parent
            visible: !events.loading && events.count === 0
            text: qsTr("NO_RECENT_EVENTS")
        }

        ColumnLayout {
            id: column
            anchors.fill: parent
            visible: !events.loading && events.count > 0
            spacing: 8

            Label {
                objectName: "plantEventsTitle"
                Layout.fillWidth: true
                text: qsTr("tPLANT_EVENTS") + " - " + events.plantName
                font.pixelSize: 20
                font.bold: true
                wrapMode: Text.Wrap
            }
            Flickable {
                id: scroller
                objectName: "plantEventsScroller"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: sections.implicitHeight
                contentWidth: width
                contentHeight: sections.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: sections
                    width: scroller.width
                    spacing: 0
                    // The rows stand in a Column: a layout of this Qt may still read a row a new
                    // model has just destroyed when its size changes before its next polish.
                    Column {
                        id: sectionRows
                        Layout.fillWidth: true
                        spacing: 12
                        bottomPadding: 12
                        visible: sectionRepeater.count > 0
                        Repeater {
                            id: sectionRepeater
                            model: events.sections
                            delegate: ColumnLayout {
                                id: section
                                required property var modelData
                                required property int index
                                objectName: "eventSection" + index
                                width: sectionRows.width
                                spacing: 4
                                RowLayout {
                                    Layout.fillWidth: true
                                    Label {
                                        objectName: "eventSectionHeader"
                                        Layout.fillWidth: true
                                        text: dialog.eventTypeMap[section.modelData.eventType]
                                              ? dialog.eventTypeMap[section.modelData.eventType].text
                                              : section.modelData.eventType
                                        font.bold: true
                                        elide: Text.ElideRight
                                    }
                                    ToolButton {
                                        objectName: "eventTypeMapButton"
                                        // Clear of the scroll bar along the right edge.
                                        Layout.rightMargin: 10
                                        implicitWidth: 32
                                        implicitHeight: 32
                                        padding: 0
                                        font.family: "Material Icons"
                                        font.pixelSize: 20
                                        font.capitalization: Font.MixedCase
                                        text: "location_on"
                                        onClicked: dialog.showTypeMap(section.modelData.eventType)
                                    }
                                }
                                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: "#BDBDBD" }
                                // The rows stand in a Column: a layout of this Qt may still read a row a new
                                // model has just destroyed when its size changes before its next polish.
                                Column {
                                    id: eventRows
                                    Layout.fillWidth: true
                                    spacing: 4
                                    visible: eventRepeater.count > 0
                                    Repeater {
                                        id: eventRepeater
                                        model: section.modelData.events
                                        delegate: RowLayout {
                                            id: row
                                            required property var modelData
                                            objectName: "eventRow"
                                            width: eventRows.width
                                            spacing: 6
                                            Label {
                                                objectName: "eventDate"
                                                Layout.preferredWidth: 85
                                                text: row.modelData.dateText
                                            }
                                            Label {
                                                objectName: "eventNickname"
                                                Layout.fillWidth: true
                                                text: row.modelData.nickname || "-"
                                                elide: Text.ElideRight
                                            }
                                            EventFlag {
                                                objectName: "eventFlag"
                                                visible: row.modelData.countryCode !== ""
                                                code: row.modelData.countryCode
                                                TapHandler {
                                                    onTapped: if (row.modelData.hasPoint)
                                                                  dialog.showLocation(row.modelData.latitude, row.modelData.longitude)
                                                }
                                            }
                                            Label {
                                                objectName: "eventPostalCode"
                                                text: row.modelData.postalCode
                                                font.pixelSize: 11
                                                color: "#616161"
                                            }
                                            Label {
                                                objectName: "eventCoordinates"
                                                text: row.modelData.coordinates
                                                font.pixelSize: 11
                                                color: "#616161"
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
