// The learn page's promotion: the product bundle's picture, its title and text, and the
// button to the shop.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Learn

Pane {
    id: card
    objectName: "learnAdCard"
    padding: 0
    Material.elevation: 2
    background: Rectangle {
        radius: 12
        color: card.Material.dialogColor
        layer.enabled: true
        layer.effect: DropShadow { radius: 6; samples: 13; color: Qt.rgba(0, 0, 0, 0.2); verticalOffset: 1 }
    }

    contentItem: Column {
        spacing: 12
        Item {
            id: pictureFrame
            width: card.availableWidth
            height: width
            SafeAssetImage {
                id: picture
                objectName: "learnAdPicture"
                anchors.fill: parent
                visible: false
                path: "assets/logos/hortaplay_bundle.jpg"
                fit: Image.PreserveAspectCrop
            }
            OpacityMask {
                anchors.fill: parent
                source: picture
                // Rounded at the top only: the lower corners lie under the square's bottom edge.
                maskSource: Item {
                    width: pictureFrame.width
                    height: pictureFrame.height
                    Rectangle { width: parent.width; height: parent.height + 12; radius: 12 }
                }
            }
        }
        Label {
            x: 16
            width: card.availableWidth - 32
            text: qsTr("tLEARN_AD_TITLE")
            font.pixelSize: 22
            wrapMode: Text.WordWrap
        }
        Label {
            x: 16
            width: card.availableWidth - 32
            text: qsTr("tLEARN_AD_SUBTITLE")
            font.pixelSize: 14
            wrapMode: Text.WordWrap
        }
        Button {
            objectName: "learnAdButton"
            x: 16
            highlighted: true
            font.capitalization: Font.MixedCase
            text: qsTr("tLEARN_AD_BUTTON")
            contentItem: Row {
                spacing: 8
                Label {
                    text: "shopping_cart"
                    font.family: "Material Icons"
                    font.pixelSize: 18
                    color: "white"
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    text: qsTr("tLEARN_AD_BUTTON")
                    color: "white"
                    font.pixelSize: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            onClicked: LearnLinks.openShop()
        }
        Item { width: 1; height: 4 }
    }
}
