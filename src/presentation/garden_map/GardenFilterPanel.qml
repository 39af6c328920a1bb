// The plant filter sheet of the garden map and the statistics page: placed plants
// only, status, plant type, blossom and fruit season and plant layer. It filters
// nothing itself: after each change it hands its owner the new filter map.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenMap

Popup {
    id: panel
    objectName: "gardenFilterPanel"

    // The owner's filter map at opening.
    property var filters: ({})
    signal filtersEdited(var filters)

    readonly property alias selection: selection

    // Floats over the page at the bottom; the page under it stays usable.
    modal: false
    closePolicy: Popup.CloseOnEscape
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 600
    height: (parent ? parent.height : 800) * 0.38
    padding: 0
    Material.elevation: 12
    background: Rectangle {
        color: panel.Material.background
        radius: 16
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        layer.enabled: true
    }

    GardenFilterPanelState {
        id: selection
        filters: panel.filters
        onEdited: filters => panel.filtersEdited(filters)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 4
            Label {
                objectName: "filterPanelTitle"
                Layout.fillWidth: true
                text: qsTr("tFILTER_OPTIONS")
                font.bold: true
                font.pixelSize: 16
            }
            ToolButton {
                objectName: "filterPanelClose"
                text: "close"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tCLOSE")
                onClicked: panel.close()
            }
        }
        MenuSeparator { Layout.fillWidth: true; padding: 0 }

        Flickable {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: content
                x: 16
                y: 8
                width: body.width - 32
                spacing: 10

                FilterChip {
                    objectName: "filterOnlyPlaced"
                    text: qsTr("tONLY_WITH_GEODATA")
                    checked: selection.onlyWithGeoData
                    onToggled: selection.setOnlyWithGeoData(checked)
                }
                Flow {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: selection.statusChoices
                        delegate: FilterChip {
                            objectName: "filterStatus_" + modelData.value
                            emoji: modelData.emoji
                            checked: selection.selectedStatus.indexOf(modelData.value) >= 0
                            onToggled: selection.setStatus(modelData.value, checked)
                        }
                    }
                }
                Flow {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: selection.typeChoices
                        delegate: FilterChip {
                            objectName: "filterType_" + modelData.value
                            picture: modelData.picture
                            checked: selection.selectedType.indexOf(modelData.value) >= 0
                            onToggled: selection.setType(modelData.value, checked)
                        }
                    }
                }

                Label {
                    text: qsTr("tSEASON")
                    font.bold: true
                }
                Item {
                    objectName: "seasonSelector"
                    width: parent.width
                    height: 70
                    SafeAssetImage {
                        anchors.fill: parent
                        path: "assets/images/calendar_bar.png"
                        fit: Image.Stretch
                    }
                    Row {
                        anchors.fill: parent
                        Repeater {
                            model: 10
                            delegate: Column {
                                required property int index
                                width: parent.width / 10
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                SeasonPicture {
                                    objectName: "blossomSlot_" + index
                                    path: selection.blossomSlots.indexOf(index) >= 0 ? "assets/images/blossomY.png"
                                                                                      : "assets/images/blossomG.png"
                                    onTapped: selection.toggleSeason(index, true)
                                }
                                SeasonPicture {
                                    objectName: "fruitSlot_" + index
                                    path: selection.fruitSlots.indexOf(index) >= 0 ? "assets/images/fruit.png"
                                                                                    : "assets/images/fruitG.png"
                                    onTapped: selection.toggleSeason(index, false)
                                }
                            }
                        }
                    }
                }

                Flow {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: selection.layerChoices
                        delegate: FilterChip {
                            objectName: "filterLayer_" + modelData
                            text: qsTr("tLAYER_" + modelData)
                            checked: selection.selectedLayer.indexOf(modelData) >= 0
                            onToggled: selection.setLayer(modelData, checked)
                        }
                    }
                }
            }
        }
    }

    // A chip that shows whether it is on: a text, an emoji picture or a plant type picture.
    component FilterChip: AbstractButton {
        id: chip
        property string emoji
        property string picture
        checkable: true
        implicitHeight: chip.picture !== "" ? 56 : 36
        implicitWidth: chipRow.implicitWidth + 24
        background: Rectangle {
            radius: 8
            color: chip.checked ? Qt.rgba(chip.Material.accent.r, chip.Material.accent.g, chip.Material.accent.b, 0.25) : "transparent"
            border.width: 1
            border.color: chip.checked ? chip.Material.accent : "#BDBDBD"
        }
        contentItem: Item {
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Text {
                    visible: chip.checked
                    anchors.verticalCenter: parent.verticalCenter
                    text: "check"
                    font.family: "Material Icons"
                    font.pixelSize: 16
                    color: chip.Material.foreground
                }
                EmojiText {
                    visible: chip.emoji !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    plainText: chip.emoji
                    font.pixelSize: 22
                }
                SafeAssetImage {
                    visible: chip.picture !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? 48 : 0
                    height: 48
                    path: chip.picture
                    fit: Image.PreserveAspectFit
                }
                Label {
                    visible: chip.text !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.text
                }
            }
        }
    }

    component SeasonPicture: SafeAssetImage {
        id: picture
        signal tapped()
        anchors.horizontalCenter: parent.horizontalCenter
        width: 20
        height: 20
        fit: Image.PreserveAspectFit
        TapHandler { onTapped: picture.tapped() }
    }
}
