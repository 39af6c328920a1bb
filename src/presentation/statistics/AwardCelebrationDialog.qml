// The full-screen celebration of one newly earned award: confetti, the award's title and
// picture; taps close it only after 1.5 s, and it closes by itself after 3.5 s.
import QtQuick
import QtQuick.Controls
import QtQuick.Particles
import Hortana.Core
import Hortana.Statistics

Popup {
    id: dialog

    property string awardId
    property string gardenName
    readonly property bool dismissable: clocks.dismissable
    property alias dismissDelay: clocks.dismissDelay
    property alias closeDelay: clocks.closeDelay
    // Milliseconds after opening at which it became dismissable and was asked to close.
    property double dismissableAt: 0
    property double dismissedAt: 0

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: Item {}
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.7)
        Accessible.name: qsTr("tAWARD_UNLOCKED_TITLE")
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
        NumberAnimation { property: "scale"; from: 0.5; to: 1.0; duration: 200; easing.type: Easing.OutBack }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    // Both delays count from the moment the dialog appears.
    onAboutToShow: {
        dismissableAt = 0
        dismissedAt = 0
        clocks.start()
    }
    onOpened: burst.burst(160)
    onClosed: clocks.stop()
    Component.onDestruction: clocks.stop()

    function dismiss() {
        dismissedAt = clocks.elapsed()
        clocks.stop()
        // Still fading in counts as shown: frames come slowly on a busy machine, and a
        // celebration whose time ran out before its fade-in ended would otherwise stay.
        if (visible)
            close()
    }

    AwardCelebrationTimers {
        id: clocks
        onDismissableChanged: {
            if (dismissable)
                dialog.dismissableAt = elapsed()
        }
        onTimedOut: dialog.dismiss()
    }

    contentItem: Item {
        objectName: "awardCelebration"

        ParticleSystem {
            id: confetti
            anchors.fill: parent
        }
        Emitter {
            id: burst
            system: confetti
            x: parent.width / 2
            y: parent.height * 0.25
            width: 1
            height: 1
            enabled: false
            lifeSpan: 2600
            size: 12
            sizeVariation: 6
            velocity: AngleDirection { angle: 270; angleVariation: 80; magnitude: 420; magnitudeVariation: 200 }
            acceleration: PointDirection { y: 380 }
        }
        ItemParticle {
            system: confetti
            delegate: Rectangle {
                width: 10
                height: 6
                rotation: Math.random() * 360
                color: ["#F44336", "#FFEB3B", "#4CAF50", "#2196F3", "#FF9800", "#E91E63"][Math.floor(Math.random() * 6)]
            }
        }

        Column {
            anchors.centerIn: parent
            width: parent.width - 64
            spacing: 0

            Text {
                objectName: "awardCongrats"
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
                objectName: "awardTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font.pixelSize: 22
                font.weight: Font.DemiBold
                text: qsTr(AwardProgress.titleKey(dialog.awardId))
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "awardGarden"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font.pixelSize: 16
                text: I18n.format(qsTr("tAWARD_UNLOCKED_GARDEN"), {garden: dialog.gardenName})
            }
            Item { width: 1; height: 28 }
            Image {
                objectName: "awardPicture"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 240
                width: 240
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 512
                source: "qrc:/" + AwardProgress.icon(dialog.awardId)
            }
        }

        TapHandler {
            onTapped: {
                if (dialog.dismissable)
                    dialog.dismiss()
            }
        }
    }
}
