// The community map's filter sheet: gardens and markets, offers and requests, and the garden
// types as chips. It opens at 70 % of the window's height and drags between 40 % and 95 %;
// dragging it further down, a tap outside or Escape closes it without a choice. "Reset" chooses
// the defaults, "Apply" what the sheet shows; hidden sections keep their values.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Popup {
    id: sheet
    objectName: "communityMapFilterSheet"

    // The filters handed over ({showGardens, showMarkets, showOffers, showRequests, types}).
    property var filters: ({})
    // The default filters, chosen by "Reset".
    property var defaults: ({})
    // [{name, label, icon}] in the sheet's order.
    property var typeChoices: []

    // The chosen filters; never emitted when the sheet closes without a choice.
    signal chosen(var filters)

    property bool showGardens: filters.showGardens === true
    property bool showMarkets: filters.showMarkets === true
    property bool showOffers: filters.showOffers === true
    property bool showRequests: filters.showRequests === true
    // A copy, so edits never touch the caller's value.
    property var types: (filters.types || []).slice()

    readonly property real windowHeight: parent ? parent.height : 600
    readonly property real minHeight: 0.4 * windowHeight
    readonly property real maxHeight: 0.95 * windowHeight
    property real sheetHeight: 0.7 * windowHeight
    // How far below its lowest height a drag must pull the sheet to close it.
    readonly property real dismissDistance: 48

    function toggleType(name) {
        const next = types.slice()
        const at = next.indexOf(name)
        if (at >= 0)
            next.splice(at, 1)
        else
            next.push(name)
        types = next
    }
    function choose(value) {
        chosen(value)
        close()
    }

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: 0
    y: (parent ? parent.height : 0) - height
    width: parent ? parent.width : 400
    height: sheetHeight
    padding: 0
    background: Rectangle {
        color: sheet.Material.backgroundColor
        radius: 16
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Item {
            id: handleArea
            objectName: "communityMapFilterHandle"
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            property real startHeight: 0
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10
                width: 36
                height: 4
                radius: 2
                color: "#9E9E9E"
            }
            Label {
                objectName: "communityMapFilterTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 24
                text: qsTr("tMAP_FILTERS_TITLE")
                font.pixelSize: 22
            }
            DragHandler {
                id: drag
                target: null
                xAxis.enabled: false
                onActiveChanged: {
                    if (active) {
                        handleArea.startHeight = sheet.sheetHeight
                    } else if (handleArea.startHeight - translation.y < sheet.minHeight - sheet.dismissDistance) {
                        sheet.close()
                    }
                }
                onTranslationChanged: if (active) sheet.sheetHeight = Math.max(sheet.minHeight,
                                           Math.min(sheet.maxHeight, handleArea.startHeight - translation.y))
            }
        }
        ScrollView {
            id: scroll
            objectName: "communityMapFilterList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            Column {
                width: scroll.availableWidth
                padding: 16
                spacing: 4
                Label {
                    text: qsTr("tMAP_FILTER_SHOW")
                    font.pixelSize: 16
                    font.bold: true
                }
                SwitchRow {
                    objectName: "communityMapFilterGardens"
                    text: qsTr("tMAP_FILTER_GARDENS")
                    checked: sheet.showGardens
                    onToggled: sheet.showGardens = checked
                }
                SwitchRow {
                    objectName: "communityMapFilterMarkets"
                    text: qsTr("tMAP_FILTER_MARKETS")
                    checked: sheet.showMarkets
                    onToggled: sheet.showMarkets = checked
                }
                Column {
                    visible: sheet.showMarkets
                    width: parent.width - 32
                    Label {
                        text: qsTr("tMAP_FILTER_MARKET_KIND")
                        topPadding: 8
                        font.pixelSize: 14
                        color: sheet.Material.hintTextColor
                    }
                    CheckBox {
                        objectName: "communityMapFilterOffers"
                        text: qsTr("tMAP_FILTER_OFFERS")
                        checked: sheet.showOffers
                        onToggled: sheet.showOffers = checked
                    }
                    CheckBox {
                        objectName: "communityMapFilterRequests"
                        text: qsTr("tMAP_FILTER_REQUESTS")
                        checked: sheet.showRequests
                        onToggled: sheet.showRequests = checked
                    }
                }
                Column {
                    visible: sheet.showGardens
                    width: parent.width - 32
                    spacing: 6
                    Item {
                        width: parent.width
                        height: Math.max(typesHeading.implicitHeight, allTypes.implicitHeight)
                        Label {
                            id: typesHeading
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.left: parent.left
                            anchors.right: allTypes.visible ? allTypes.left : parent.right
                            text: qsTr("tMAP_FILTER_GARDEN_TYPES")
                            font.pixelSize: 16
                            font.bold: true
                            wrapMode: Text.Wrap
                        }
                        Button {
                            id: allTypes
                            objectName: "communityMapFilterAllTypes"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: sheet.types.length > 0
                            flat: true
                            text: qsTr("tMAP_FILTER_ALL_TYPES")
                            onClicked: sheet.types = []
                        }
                    }
                    Label {
                        objectName: "communityMapFilterTypesHint"
                        width: parent.width
                        text: sheet.types.length === 0 ? qsTr("tMAP_FILTER_GARDEN_TYPES_ALL_HINT")
                                                        : qsTr("tMAP_FILTER_GARDEN_TYPES_HINT")
                        font.pixelSize: 12
                        color: "#9E9E9E"
                        wrapMode: Text.Wrap
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: sheet.typeChoices
                            delegate: GardenTypeChip {
                                choice: modelData
                                selected: sheet.types.indexOf(modelData.name) >= 0
                                onClicked: sheet.toggleType(modelData.name)
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            Button {
                objectName: "communityMapFilterReset"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("tMAP_FILTER_RESET")
                flat: true
                background: Rectangle {
                    radius: 4
                    color: "transparent"
                    border.color: sheet.Material.accentColor
                }
                onClicked: sheet.choose(sheet.defaults)
            }
            Button {
                objectName: "communityMapFilterApply"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: qsTr("tAPPLY")
                highlighted: true
                onClicked: sheet.choose({showGardens: sheet.showGardens, showMarkets: sheet.showMarkets,
                                         showOffers: sheet.showOffers, showRequests: sheet.showRequests,
                                         types: sheet.types.slice()})
            }
        }
    }

    component SwitchRow: Item {
        id: row
        property alias text: label.text
        property alias checked: toggle.checked
        signal toggled()
        width: parent ? parent.width - 32 : 200
        height: Math.max(label.implicitHeight, toggle.implicitHeight)
        Label {
            id: label
            anchors.left: parent.left
            anchors.right: toggle.left
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            font.pixelSize: 15
        }
        Switch {
            id: toggle
            objectName: row.objectName + "Switch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onToggled: row.toggled()
        }
    }
}
