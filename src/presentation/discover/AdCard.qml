// The advertising card that lies over some plant cards of the swipe stack: a picture
// under a dark gradient with its title, subtitle and button; a tap opens what it shows,
// its close button takes it away.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Item {
    id: ad
    objectName: "adCard"
    property string imagePath
    property string title
    property string subtitle
    signal tapped()
    signal closed()

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: 12
        radius: 16
        color: "#263238"
        clip: true
        SafeAssetImage {
            anchors.fill: parent
            path: ad.imagePath
            fit: Image.PreserveAspectCrop
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.31) }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.78) }
            }
        }
        TapHandler { onTapped: ad.tapped() }
        Column {
            anchors.left: parent.left
            anchors.right: cta.left
            anchors.bottom: parent.bottom
            anchors.margins: 16
            spacing: 4
            Label {
                width: parent.width
                text: ad.title
                color: "white"
                font.pixelSize: 22
                wrapMode: Text.WordWrap
            }
            Label {
                width: parent.width
                text: ad.subtitle
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
        }
        Button {
            id: cta
            objectName: "adCallToAction"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            text: qsTr("tAD_CTA")
            font.bold: true
            font.capitalization: Font.MixedCase
            Material.foreground: "black"
            background: Rectangle {
                implicitWidth: 96
                implicitHeight: 40
                radius: 20
                color: cta.down ? "#FFA000" : "#FFB300"
            }
            onClicked: ad.tapped()
        }
        RoundButton {
            objectName: "adCloseButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 20
            width: 36
            height: 36
            text: "close"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 18
            Material.background: Qt.rgba(0, 0, 0, 0.5)
            Material.foreground: "white"
            onClicked: ad.closed()
        }
    }
}
