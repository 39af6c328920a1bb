// A plain result card (photo, common and Latin name, height, and the garden for a garden
// plant), standing in for the plant details' list cards until they are part of the app.
import QtQuick
import Hortana.SearchResults
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Pane {
    id: card
    objectName: "resultCard"

    required property int plantId
    required property string name
    required property string latinName
    required property string imageUrl
    required property string heightText
    required property string garden

    padding: 8
    Material.elevation: 1
    background: Rectangle {
        radius: 8
        color: card.Material.dialogColor
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.08)
    }

    RowLayout {
        width: parent.width
        spacing: 12
        PersistentPlantImage {
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            plantId: card.plantId
            imageUrl: card.imageUrl
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "resultCardName"
                Layout.fillWidth: true
                text: card.name
                font.pixelSize: 16
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: card.latinName
                font.italic: true
                color: Material.hintTextColor
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.garden !== "" ? card.garden : card.heightText
                color: Material.hintTextColor
                elide: Text.ElideRight
            }
        }
    }
}
