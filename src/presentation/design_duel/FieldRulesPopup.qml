// One field cell's rules: how its plant scores there (base, penalties, bonuses, total) and
// which rules apply at its position.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.DesignDuel

Dialog {
    id: dialog
    objectName: "designDuellFieldRules"
    property int row: 0
    property int column: 0
    property var plant: null
    property var breakdown: null

    readonly property bool scored: plant !== null && plant !== undefined && breakdown !== null && breakdown !== undefined
    readonly property color good: Material.color(Material.LightGreen, Material.ShadeA200)
    readonly property color bad: Material.color(Material.Red, Material.ShadeA200)

    function colourOf(value) { return value > 0 ? good : value < 0 ? bad : "white" }

    anchors.centerIn: parent
    modal: true
    width: Math.min(400, parent ? parent.width - 32 : 400)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : 600)
    Material.theme: Material.Dark
    background: Rectangle { radius: 16; color: "#1B3D1F" }
    padding: 20

    contentItem: Flickable {
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: content
            width: parent.width
            spacing: 6
            Label {
                objectName: "designDuellFieldRulesTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                font.bold: true
                font.pixelSize: 18
                color: "white"
                text: I18n.format(qsTr("tDD_FIELD_LABEL"), {}, [dialog.row + 1, dialog.column + 1])
            }
            Label {
                objectName: "designDuellFieldRulesPlant"
                visible: dialog.scored
                width: parent.width
                wrapMode: Text.WordWrap
                font.italic: true
                color: "white"
                text: dialog.scored ? (dialog.plant.name_common || "") : ""
            }
            Column {
                objectName: "designDuellFieldRulesScores"
                visible: dialog.scored
                width: parent.width
                spacing: 2
                Repeater {
                    model: dialog.scored ? DesignDuellFieldRules.scoreRows(dialog.breakdown) : []
                    delegate: Item {
                        required property var modelData
                        required property int index
                        objectName: "designDuellScoreRow_" + modelData.key
                        width: parent.width
                        height: rowLabel.implicitHeight + 4
                        Label {
                            id: rowLabel
                            anchors.left: parent.left
                            anchors.right: rowValue.left
                            anchors.rightMargin: 8
                            elide: Text.ElideRight
                            font.italic: modelData.note
                            color: modelData.note ? "#BDBDBD" : "white"
                            text: I18n.t(modelData.key)
                        }
                        Label {
                            id: rowValue
                            objectName: "designDuellScoreValue_" + modelData.key
                            anchors.right: parent.right
                            visible: !modelData.note
                            font.bold: true
                            color: dialog.colourOf(modelData.value)
                            text: DesignDuellFieldRules.signedText(modelData.value)
                        }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.3) }
                Item {
                    width: parent.width
                    height: totalLabel.implicitHeight + 6
                    Label {
                        id: totalLabel
                        anchors.left: parent.left
                        font.bold: true
                        color: "white"
                        text: qsTr("tDD_SCORE_TOTAL")
                    }
                    Label {
                        objectName: "designDuellFieldRulesTotal"
                        anchors.right: parent.right
                        font.bold: true
                        color: dialog.scored ? dialog.colourOf(dialog.breakdown.total) : "white"
                        text: dialog.scored ? dialog.breakdown.total : ""
                    }
                }
                Label {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    font.bold: true
                    color: "white"
                    text: qsTr("tDD_FIELD_RULES_HEADER")
                }
            }
            Repeater {
                model: DesignDuellFieldRules.rules(dialog.row, dialog.column)
                delegate: Label {
                    required property var modelData
                    objectName: "designDuellRule_" + modelData
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: "white"
                    text: "• " + I18n.t(modelData)
                }
            }
            Item {
                width: parent.width
                height: okButton.implicitHeight
                Button {
                    id: okButton
                    objectName: "designDuellFieldRulesOk"
                    anchors.right: parent.right
                    flat: true
                    text: qsTr("tDD_OK")
                    onClicked: dialog.close()
                }
            }
        }
    }
}
