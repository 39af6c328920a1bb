// Sort category, direction and grouping mode of the plant edit page in one row that
// scrolls sideways when narrow.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantList

Flickable {
    id: toolbar
    objectName: "plantSortGroupToolbar"

    property int category: 0
    property bool ascending: true
    property string groupingMode: "layer"
    signal sortChanged(int category)
    signal directionToggled()
    signal groupingChanged(string mode)

    implicitHeight: row.implicitHeight
    contentWidth: row.implicitWidth
    contentHeight: row.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    function openSortSheet() {
        const sheet = Dialogs.open(sortSheet, toolbar, {current: toolbar.category})
        if (sheet)
            sheet.picked.connect(picked => toolbar.sortChanged(picked))
    }
    function openGroupingSheet() {
        const sheet = Dialogs.open(groupingSheet, toolbar, {current: toolbar.groupingMode})
        if (sheet)
            sheet.picked.connect(mode => toolbar.groupingChanged(mode))
    }

    Component { id: sortSheet; PlantSortSheet {} }
    Component {
        id: groupingSheet
        Drawer {
            id: modes
            objectName: "groupingModesSheet"
            edge: Qt.BottomEdge
            width: parent ? parent.width : 400
            height: Math.min(modeColumn.implicitHeight + 16, parent ? parent.height * 0.9 : 600)
            property string current
            signal picked(string mode)
            Column {
                id: modeColumn
                width: parent.width
                topPadding: 8
                Repeater {
                    model: PlantListChoices.groupingModes()
                    ItemDelegate {
                        objectName: "groupingModeEntry_" + modelData.mode
                        width: modeColumn.width
                        contentItem: Row {
                            spacing: 8
                            Label {
                                width: modeColumn.width - 72
                                text: qsTr(modelData.labelKey)
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label {
                                visible: modelData.mode === modes.current
                                text: "check"
                                font.family: "Material Icons"
                                font.pixelSize: 20
                            }
                        }
                        onClicked: {
                            modes.picked(modelData.mode)
                            modes.close()
                        }
                    }
                }
            }
        }
    }

    Row {
        id: row
        spacing: 0
        Label {
            text: "sort"
            font.family: "Material Icons"
            font.pixelSize: 20
            anchors.verticalCenter: parent.verticalCenter
        }
        Item { width: 6; height: 1 }
        Label {
            objectName: "toolbarSortLabel"
            text: qsTr(PlantListChoices.sortCategories()[toolbar.category].labelKey)
            font.bold: true
            font.underline: true
            anchors.verticalCenter: parent.verticalCenter
            TapHandler { onTapped: toolbar.openSortSheet() }
        }
        ToolButton {
            objectName: "toolbarDirection"
            text: toolbar.ascending ? "arrow_upward" : "arrow_downward"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 18
            onClicked: toolbar.directionToggled()
        }
        Item { width: 8; height: 1 }
        Label {
            text: "group_work"
            font.family: "Material Icons"
            font.pixelSize: 20
            anchors.verticalCenter: parent.verticalCenter
        }
        Item { width: 6; height: 1 }
        Label {
            objectName: "toolbarGroupingLabel"
            text: qsTr("t" + toolbar.groupingMode.toUpperCase())
            font.bold: true
            font.underline: true
            anchors.verticalCenter: parent.verticalCenter
            TapHandler { onTapped: toolbar.openGroupingSheet() }
        }
    }
}
