// One submitted photo: the picture, the plant's names and its number of official pictures,
// the way into its stored pictures, the category it is filed under, and the decision.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.AdminPhotos

Pane {
    id: card
    objectName: "plantImageReviewCard"

    required property var modelData
    property var review
    readonly property var row: modelData
    readonly property int officialImages: row.official_images_now !== undefined && row.official_images_now !== null
                                          ? row.official_images_now : (row.official_images_at_submit || 0)

    Material.elevation: 2
    padding: 12

    contentItem: ColumnLayout {
        spacing: 8
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: width * 3 / 4
            radius: 12
            clip: true
            color: Qt.rgba(0, 0, 0, 0.08)
            Image {
                id: photo
                anchors.fill: parent
                source: card.row.source_url || ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            BusyIndicator { anchors.centerIn: parent; visible: photo.status === Image.Loading; running: visible }
            Label {
                anchors.centerIn: parent
                visible: photo.status === Image.Error
                font.family: "Material Icons"
                font.pixelSize: 40
                color: "grey"
                text: "broken_image"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    objectName: "reviewCardLatin"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    font.italic: true
                    font.pixelSize: 16
                    text: card.row.name_latin || "—"
                }
                Label {
                    Layout.fillWidth: true
                    visible: text !== ""
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    text: card.row.name_common || ""
                }
            }
            Rectangle {
                objectName: "reviewCardOfficialCount"
                implicitWidth: officialLabel.implicitWidth + 16
                implicitHeight: 24
                radius: 12
                color: card.Material.color(Material.Red)
                Label {
                    id: officialLabel
                    anchors.centerIn: parent
                    color: "white"
                    font.pixelSize: 12
                    text: card.officialImages + " offiz. Bild(er)"
                }
            }
        }
        Button {
            objectName: "reviewCardStorage"
            flat: true
            font.capitalization: Font.MixedCase
            text: "📁 Vorhandene Bilder ansehen"
            onClicked: PlantStorageFlows.showPlantStorageOverview(card, card.row.plant_id, card.row.name_latin || "")
        }
        ComboBox {
            id: category
            objectName: "reviewCardCategory"
            Layout.fillWidth: true
            enabled: !card.row.busy
            model: card.review ? card.review.categories : []
            textRole: "label"
            displayText: qsTr("tADMIN_UPLOAD_CATEGORY_LABEL") + ": " + currentText
            currentIndex: {
                const list = card.review ? card.review.categories : []
                for (let i = 0; i < list.length; ++i)
                    if (list[i].key === card.row.chosen)
                        return i
                return 0
            }
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                width: category.width
                text: modelData.label + "  ·  " + modelData.key
                highlighted: category.highlightedIndex === index
            }
            onActivated: index => card.review.choose(card.row.id, card.review.categories[index].key)
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: !!card.row.busy
            running: visible
            implicitWidth: 32
            implicitHeight: 32
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !card.row.busy
            spacing: 8
            Button {
                objectName: "reviewCardReject"
                Layout.fillWidth: true
                flat: true
                font.capitalization: Font.MixedCase
                text: "✕ Ablehnen"
                onClicked: card.review.reject(card.row.id)
            }
            Button {
                objectName: "reviewCardApprove"
                Layout.fillWidth: true
                highlighted: true
                font.capitalization: Font.MixedCase
                text: "✓ Als Pflanzenbild übernehmen"
                onClicked: card.review.approve(card.row.id)
            }
        }
    }
}
