// One market entry as a card: flag, postal code, author and age; the first photo (else the
// category's picture) with the category's chip; title, the description cut with its toggle,
// and the last day in bold red. A tap opens the entry's page with the entry it holds.
// `compact` is the shortened card of the home page's block.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Market

ItemDelegate {
    id: card
    objectName: "marketEntryCard_" + (entry.id || "")

    // An entry's values (marketEntryValues).
    property var entry: ({})
    property bool compact: false

    readonly property var photos: entry.imageUrls || []
    readonly property string category: entry.category || ""

    padding: 10
    onClicked: Destinations.activate({verb: "push", route: "MarketEntryDetailRoute",
                                      args: {entryId: card.entry.id, entry: card.entry}})

    background: Rectangle {
        radius: 12
        color: card.Material.theme === Material.Dark ? "#2b2b2b" : "white"
        border.color: "#E0E0E0"
    }

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            CountryFlag {
                objectName: "marketCardFlag"
                visible: (card.entry.countryCode || "") !== ""
                code: (card.entry.countryCode || "").toUpperCase()
                radius: 2
                Layout.preferredWidth: card.compact ? 20 : 24
                Layout.preferredHeight: card.compact ? 12 : 16
            }
            Label {
                objectName: "marketCardPostalCode"
                text: card.entry.postalCode || ""
                color: "#757575"
                font.pixelSize: card.compact ? 12 : 13
            }
            Item { Layout.fillWidth: true }
            Label {
                objectName: "marketCardAuthor"
                Layout.maximumWidth: card.width * 0.6
                elide: Text.ElideRight
                text: qsTr("tFROM") + " " + (card.entry.userNickname || "") + " – "
                      + (card.entry.createdAt ? ViewText.relativeTime(card.entry.createdAt) : "")
                color: "#757575"
                font.pixelSize: 12
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Column {
                Layout.alignment: Qt.AlignTop
                spacing: 6
                Item {
                    width: 100
                    height: card.compact ? 80 : 100
                    SafeAssetImage {
                        id: picture
                        objectName: "marketCardPicture"
                        anchors.fill: parent
                        // A failing first photo leaves the box empty: no placeholder in a card.
                        path: card.photos.length > 0 ? card.photos[0] : MarketVocabulary.categoryPhoto(card.category)
                        layer.enabled: true
                        layer.effect: OpacityMask {
                            maskSource: CornerMask {
                                width: picture.width
                                height: picture.height
                                topLeft: 8
                                topRight: 8
                                bottomRight: 8
                                bottomLeft: 8
                            }
                        }
                    }
                    CategoryChip {
                        visible: card.compact
                        category: card.category
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: -4
                    }
                }
                CategoryChip {
                    visible: !card.compact
                    category: card.category
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Label {
                    objectName: "marketCardTitle"
                    Layout.fillWidth: true
                    text: card.entry.title || ""
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                }
                ExpandableRichText {
                    objectName: "marketCardDescription"
                    Layout.fillWidth: true
                    text: card.entry.description || ""
                    maxChars: card.compact ? 65 : 250
                    fontSize: card.compact ? 12 : 14
                    selectable: false
                }
                Label {
                    objectName: "marketCardAvailableUntil"
                    Layout.fillWidth: true
                    visible: !!card.entry.availableUntil
                    text: qsTr("tAVAILABLE_UNTIL") + ": " + MarketVocabulary.dayText(card.entry.availableUntil)
                    color: "#D32F2F"
                    font.bold: true
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
