// The home page's card into the weekly feature vote, shown to everyone signed in.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Shell

ItemDelegate {
    id: entry
    objectName: "featureVotingEntry"

    implicitHeight: Math.max(72, content.implicitHeight + 24)
    padding: 12
    onClicked: AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Voting/VotingPage.qml")

    background: Rectangle {
        radius: 12
        color: entry.Material.theme === Material.Dark ? "#2b2f2b" : "white"
        border.color: entry.Material.theme === Material.Dark ? "#3d423d" : "#dfe3df"
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: entry.Material.rippleColor
            visible: entry.down
        }
    }
    contentItem: Row {
        id: content
        spacing: 14
        Label {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 32
            text: "how_to_vote"
            color: entry.Material.primary
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: entry.availableWidth - icon.width - content.spacing
            spacing: 2
            Label {
                width: parent.width
                text: qsTr("tFeatureVoting")
                font.bold: true
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Label {
                width: parent.width
                text: qsTr("tFeatureVotingDesc")
                font.pixelSize: 13
                opacity: 0.7
                wrapMode: Text.Wrap
            }
        }
    }
}
