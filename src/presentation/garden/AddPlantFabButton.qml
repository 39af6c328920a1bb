// A floating "add" button that fans its options out above itself: fully open, each stands
// 70 higher than the one below it; closed, they lie invisible under the button. An option
// closes the fan before it runs, so the fan is closing while the next page opens.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Item {
    id: root
    objectName: "addPlantFabButton"

    // Entries of AddPlantsWays.options, top to bottom when open.
    property var options: []
    property bool open: false
    // How far the fan is open, 0 to 1.
    property real progress: 0
    signal chosen(string way)

    implicitWidth: 260
    implicitHeight: 500

    function toggle() {
        open = !open
        fan.from = progress
        fan.to = open ? 1 : 0
        fan.restart()
    }

    NumberAnimation {
        id: fan
        target: root
        property: "progress"
        duration: 250 * Math.abs(to - from)
    }

    Repeater {
        model: root.options
        Button {
            id: option
            // The lowest option is the last one.
            readonly property int rank: root.options.length - 1 - index
            objectName: "addPlantFabWay_" + modelData.way
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: root.height - (16 + (rank + 1) * 70 * root.progress) - height
            opacity: root.progress
            visible: opacity > 0
            enabled: root.open
            highlighted: true
            contentItem: RowLayout {
                spacing: 8
                Label {
                    text: modelData.glyph
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: option.Material.primaryHighlightedTextColor
                }
                Label {
                    text: qsTr(modelData.key)
                    font.capitalization: Font.MixedCase
                    color: option.Material.primaryHighlightedTextColor
                }
            }
            onClicked: {
                root.toggle()
                root.chosen(modelData.way)
            }
        }
    }

    RoundButton {
        id: main
        objectName: "addPlantFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        highlighted: true
        // "add" turns into a cross as the fan opens.
        text: "add"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 26
        contentItem: Label {
            text: main.text
            font: main.font
            color: main.Material.primaryHighlightedTextColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            rotation: 45 * root.progress
        }
        // No tooltip: it would cover the lowest option as the fan opens.
        Accessible.name: qsTr("tADD_PLANTS")
        onClicked: root.toggle()
    }
}
