// The category sheet of the planting mode: one plant type, one layer or one plant group,
// each with an entry for all of its kind. Dismissing it without a choice ends the mode.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Drawer {
    id: sheet
    objectName: "categorySelector"

    property var groups: []
    // "growType", "layer" or "group" with its value ("" or -1 for all); none when dismissed.
    signal chosen(string mode, var value)
    property bool answered: false

    edge: Qt.BottomEdge
    width: parent ? parent.width : 800
    height: Math.min(column.implicitHeight + 32, (parent ? parent.height : 700) * 0.85)
    modal: true

    readonly property var plantTypes: [
        {code: "B", icon: "assets/images/Tree.png", key: "tPLANT_TYPE_BAUM"},
        {code: "S", icon: "assets/images/Shrub.png", key: "tPLANT_TYPE_STRAUCH"},
        {code: "K", icon: "assets/images/Climber.png", key: "tPLANT_TYPE_KLETTERPFLANZE"},
        {code: "PP", icon: "assets/images/Perennial.png", key: "tPLANT_TYPE_STAUDE"},
        {code: "PA", icon: "assets/images/Annual.png", key: "tPLANT_TYPE_KRAUT"}]
    readonly property var layers: ["A", "B", "C", "D", "E", "F", "H", "G", "K", "W"]

    function choose(mode, value) {
        sheet.answered = true
        sheet.chosen(mode, value)
        sheet.close()
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 8
            Label {
                text: qsTr("tPLANNING_MODE_SELECT_HEADLINE")
                font.pixelSize: 20
                font.bold: true
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
            Label {
                text: qsTr("tPLANNING_MODE_SELECT_TEXT")
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
            }
            Label { text: qsTr("tBY_PLANTTYPE"); font.bold: true }
            ListView {
                id: typeTiles
                Layout.fillWidth: true
                Layout.preferredHeight: 100
                orientation: ListView.Horizontal
                spacing: 6
                clip: true
                model: sheet.plantTypes.concat([{code: "", icon: "", key: "tALL"}])
                // All six tiles fit a phone's width: a tile cut off at the edge looked like nothing to choose.
                readonly property real tileWidth: Math.min(70, (width - 5 * spacing) / 6)
                delegate: ItemDelegate {
                    objectName: "typeTile_" + (modelData.code || "all")
                    width: typeTiles.tileWidth
                    height: 100
                    padding: 2
                    onClicked: sheet.choose("growType", modelData.code)
                    contentItem: Column {
                        spacing: 4
                        Item {
                            width: parent.width
                            height: 40
                            SafeAssetImage {
                                visible: modelData.icon !== ""
                                anchors.centerIn: parent
                                width: 40
                                height: 40
                                path: modelData.icon
                                fit: Image.PreserveAspectFit
                            }
                            Text {
                                visible: modelData.icon === ""
                                anchors.centerIn: parent
                                text: "all_inclusive"
                                font.family: "Material Icons"
                                font.pixelSize: 40
                                color: sheet.Material.foreground
                            }
                        }
                        Label {
                            width: parent.width
                            text: qsTr(modelData.key)
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: 11
                        }
                    }
                }
            }
            MenuSeparator { Layout.fillWidth: true }
            Label { text: qsTr("tBY_LAYER"); font.bold: true }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [""].concat(sheet.layers)
                    delegate: Button {
                        objectName: "layerChip_" + (modelData || "all")
                        flat: false
                        text: modelData === "" ? qsTr("tALL") : qsTr("tL_" + modelData)
                        icon.width: 0
                        onClicked: sheet.choose("layer", modelData)
                    }
                }
            }
            MenuSeparator { Layout.fillWidth: true }
            Label { text: qsTr("tBY_GROUP"); font.bold: true }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [{id: -1, name: ""}].concat(sheet.groups)
                    delegate: Button {
                        objectName: "groupChip_" + modelData.id
                        text: modelData.id < 0 ? qsTr("tALL") : modelData.name
                        onClicked: sheet.choose("group", modelData.id)
                    }
                }
            }
        }
    }
}
