// The admin board's way into the plant image review, with the number of submissions
// waiting for it; counted again whenever the review closes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Shell
import Hortana.AdminPhotos

Item {
    id: root
    objectName: "photoSuggestionsButton"

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    PhotoSuggestionCount {
        id: pending
        objectName: "photoSuggestionCount"
        Component.onCompleted: load()
    }

    Button {
        id: button
        objectName: "photoSuggestionsOpen"
        anchors.fill: parent
        font.capitalization: Font.MixedCase
        contentItem: Row {
            spacing: 8
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 18
                text: "photo_library"
                color: button.Material.foreground
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "Foto-Vorschläge"
                font: button.font
                color: button.Material.foreground
            }
        }
        onClicked: AppRoot.router.pushPage("qrc:/qt/qml/Hortana/AdminPhotos/PlantImageReviewPage.qml",
                                           {closedCallback: () => pending.load()})
    }
    Rectangle {
        objectName: "photoSuggestionsBadge"
        visible: pending.badge !== ""
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: -6
        anchors.topMargin: -6
        width: Math.max(20, badgeText.implicitWidth + 10)
        height: 20
        radius: 12
        color: Material.color(Material.Red)
        border.color: "white"
        border.width: 1.5
        Label {
            id: badgeText
            objectName: "photoSuggestionsBadgeText"
            anchors.centerIn: parent
            color: "white"
            font.bold: true
            font.pixelSize: 11
            text: pending.badge
        }
    }
}
