// The learn page's video series: the app plays no videos, so the card says so and opens
// the series' playlist on the video platform instead. The floating player is closed and
// emptied when the card goes with the page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Learn

Pane {
    id: card
    objectName: "youtubePlaylistCard"
    padding: 24
    // Read once, as the card is made.
    readonly property MiniPlayerController player: MiniPlayerController

    background: Rectangle {
        radius: 24
        color: card.Material.dialogColor
        layer.enabled: true
        layer.effect: DropShadow { radius: 6; samples: 13; color: Qt.rgba(0, 0, 0, 0.2); verticalOffset: 1 }
    }

    Component.onDestruction: {
        if (player)
            player.closeAndDispose()
    }

    contentItem: Column {
        spacing: 16
        Label {
            width: card.availableWidth
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("tVIDEO_SERIES")
            font.pixelSize: 22
            wrapMode: Text.WordWrap
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 36
            color: Qt.rgba(0.957, 0.263, 0.212, 0.12)
            Label {
                anchors.centerIn: parent
                text: "smart_display"
                font.family: "Material Icons"
                font.pixelSize: 44
                color: "#F44336"
            }
        }
        Label {
            width: card.availableWidth
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("tVIDEO_PLAYBACK_NOT_AVAILABLE")
            font.pixelSize: 14
            wrapMode: Text.WordWrap
        }
        // The desktop's way to the series: the playlist in the browser.
        Button {
            objectName: "openOnYoutubeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            highlighted: true
            text: qsTr("tOPEN_ON_YOUTUBE")
            contentItem: Row {
                spacing: 8
                Label {
                    text: "open_in_new"
                    font.family: "Material Icons"
                    font.pixelSize: 18
                    color: "white"
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    text: qsTr("tOPEN_ON_YOUTUBE")
                    color: "white"
                    font.pixelSize: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            onClicked: LearnLinks.openPlaylist()
        }
    }
}
