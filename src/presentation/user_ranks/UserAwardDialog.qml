// The announcement of a newly reached usage rank: a three-second confetti burst over a
// black veil, the congratulations, the rank's title and text and its avatar; a tap outside
// closes it.
import QtQuick
import QtQuick.Controls
import QtQuick.Particles
import Hortana.Core

Popup {
    id: dialog
    objectName: "userAwardDialog"

    property string title
    property string body
    // The rank's avatar picture.
    property string image

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0
    background: Item {}
    Overlay.modal: Rectangle {
        objectName: "userAwardBarrier"
        color: Qt.rgba(0, 0, 0, 0.7)
    }

    // The burst plays three seconds and does not loop.
    onOpened: burst.pulse(3000)
    onClosed: confetti.reset()

    contentItem: Item {
        objectName: "userAwardContent"
        // Taps on the content close the dialog as taps outside do: the veil fills the screen.
        TapHandler { onTapped: dialog.close() }

        ParticleSystem {
            id: confetti
            anchors.fill: parent
        }
        Emitter {
            id: burst
            objectName: "userAwardConfetti"
            system: confetti
            x: parent.width / 2
            y: 0
            width: 1
            height: 1
            enabled: false
            emitRate: 500
            lifeSpan: 3000
            size: 12
            sizeVariation: 6
            velocity: AngleDirection { angle: 90; angleVariation: 180; magnitude: 300; magnitudeVariation: 200 }
            acceleration: PointDirection { y: 300 }
        }
        // Drawn as sprites: a burst of some 1,500 pieces stays light.
        ImageParticle {
            system: confetti
            source: "qrc:///particleresources/star.png"
            color: "#FFC107"
            colorVariation: 0.9
            rotationVariation: 180
            rotationVelocityVariation: 360
        }

        Flickable {
            anchors.fill: parent
            contentHeight: column.implicitHeight + 64
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: column
                x: 32
                y: Math.max(32, (parent.height - implicitHeight) / 2)
                width: dialog.width - 64
                Text {
                    objectName: "userAwardCongrats"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: "white"
                    font.pixelSize: 32
                    font.bold: true
                    text: "🎉 " + qsTr("tCONGRATS")
                }
                Item { width: 1; height: 16 }
                Text {
                    objectName: "userAwardTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: "white"
                    font.pixelSize: 20
                    text: dialog.title
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "userAwardBody"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: "white"
                    font.pixelSize: 16
                    text: dialog.body
                }
                Item { width: 1; height: 24 }
                SafeAssetImage {
                    objectName: "userAwardAvatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 400
                    width: 400
                    path: dialog.image
                    fit: Image.PreserveAspectFit
                }
            }
        }
    }
}
