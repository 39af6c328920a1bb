// The learn page's newsletter card: a tap anywhere on it opens the sign-up page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Learn

ItemDelegate {
    id: card
    objectName: "learnNewsletterCard"
    padding: 16
    background: Rectangle {
        radius: 12
        color: card.down ? Qt.darker(card.Material.dialogColor, 1.05) : card.Material.dialogColor
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.08)
    }
    contentItem: Row {
        spacing: 12
        Label {
            id: mail
            text: "mail_outline"
            font.family: "Material Icons"
            font.pixelSize: 30
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "learnNewsletterText"
            width: card.availableWidth - mail.width - chevron.width - 24
            text: qsTr("tLEARN_NEWSLETTER_TEXT")
            font.pixelSize: 14
            wrapMode: Text.WordWrap
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            id: chevron
            text: "chevron_right"
            font.family: "Material Icons"
            font.pixelSize: 24
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    onClicked: LearnLinks.openNewsletter()
}
