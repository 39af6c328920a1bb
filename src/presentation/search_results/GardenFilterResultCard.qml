// One plant of a garden in the garden results: its card photo (or "No image"), names and
// chips for variant, age and area, and a forward mark. The whole card is one tap target.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Pane {
    id: card
    objectName: "gardenFilterResultCard"

    property string title
    property string subtitle
    property string imageUrl
    // {text, family}: family "blue", "green" or "orange".
    property var chips: []
    signal tapped()

    padding: 8
    Material.elevation: 1
    background: Rectangle {
        radius: 10
        color: card.Material.dialogColor
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.08)
    }
    Accessible.role: Accessible.Button
    Accessible.name: card.title
    activeFocusOnTab: true
    Keys.onReturnPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()
    TapHandler { onTapped: card.tapped() }

    readonly property var chipColors: ({
        blue: {background: Material.color(Material.Blue, Material.Shade50), text: Material.color(Material.Blue, Material.Shade900)},
        green: {background: Material.color(Material.Green, Material.Shade50), text: Material.color(Material.Green, Material.Shade900)},
        orange: {background: Material.color(Material.Orange, Material.Shade50), text: Material.color(Material.Orange, Material.Shade900)}
    })

    RowLayout {
        width: parent.width
        spacing: 12
        Item {
            Layout.preferredWidth: 70
            Layout.preferredHeight: 70
            Image {
                id: photo
                objectName: "gardenFilterResultImage"
                anchors.fill: parent
                source: card.imageUrl
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }
            Rectangle {
                objectName: "gardenFilterResultNoImage"
                anchors.fill: parent
                radius: 8
                visible: photo.status !== Image.Ready
                color: "#E0E0E0"
                Column {
                    anchors.centerIn: parent
                    Label { anchors.horizontalCenter: parent.horizontalCenter; font.family: "Material Icons"; font.pixelSize: 26; text: "local_florist"; color: "#757575" }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("No image"); font.pixelSize: 11; color: "#616161" }
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: card.title
                font.weight: Font.DemiBold
                font.pixelSize: 15
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                Layout.fillWidth: true
                text: card.subtitle
                font.italic: true
                color: card.Material.hintTextColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Flow {
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: card.chips
                    Rectangle {
                        objectName: "gardenFilterResultChip"
                        required property var modelData
                        readonly property string text: modelData.text
                        radius: 8
                        width: chipText.implicitWidth + 12
                        height: chipText.implicitHeight + 4
                        color: card.chipColors[modelData.family].background
                        Label {
                            id: chipText
                            anchors.centerIn: parent
                            text: parent.modelData.text
                            font.pixelSize: 12
                            color: card.chipColors[parent.modelData.family].text
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 16
            color: Qt.rgba(0, 0, 0, 0.06)
            Label { anchors.centerIn: parent; font.family: "Material Icons"; font.pixelSize: 18; text: "arrow_forward" }
        }
    }
}
