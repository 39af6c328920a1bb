// A help tour: one card per step over the dimmed page, with step dots, and skip, back and
// next below it; skipping or the last next calls closeRequested(). It writes no flag itself.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core

Item {
    id: tour
    objectName: "appHelpTour"
    // [{icon, title, body, preview?}]
    property var steps: []
    property int currentIndex: 0
    readonly property var step: steps.length > 0 ? steps[Math.min(currentIndex, steps.length - 1)] : ({})
    readonly property bool lastStep: currentIndex >= steps.length - 1
    readonly property color accent: "#E6C36C"
    // How dark the page below is veiled.
    property real dimOpacity: 0.72
    signal closeRequested()

    function next() {
        if (currentIndex < steps.length - 1)
            currentIndex += 1
        else
            closeRequested()
    }
    function back() {
        if (currentIndex > 0)
            currentIndex -= 1
    }

    // No steps: nothing to show, closed after this frame.
    Component.onCompleted: if (steps.length === 0) Qt.callLater(closeRequested)
    visible: steps.length > 0
    focus: true
    Keys.onEscapePressed: closeRequested()
    Keys.onRightPressed: next()
    Keys.onLeftPressed: back()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, tour.dimOpacity)
        // The dimmed page takes no clicks.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: function(wheel) { wheel.accepted = true } }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        // A message at the window's bottom would lie over skip, back and next.
        anchors.bottomMargin: 24 + SnackBars.coveredHeight
        spacing: 0

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: Math.max(height, card.height)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Rectangle {
                id: card
                objectName: "helpTourCard"
                width: Math.min(parent.width, 560)
                height: cardColumn.implicitHeight + 48
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(0, (parent.height - height) / 2)
                radius: 20
                color: "#2D3A2A"
                border.width: 2
                border.color: tour.accent
                ColumnLayout {
                    id: cardColumn
                    x: 24
                    y: 24
                    width: parent.width - 48
                    spacing: 16
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 14
                        Rectangle {
                            objectName: "helpTourIcon"
                            visible: tour.step.preview === undefined
                            implicitWidth: 56
                            implicitHeight: 56
                            radius: 28
                            color: "#3D6A3A"
                            border.width: 2
                            border.color: tour.accent
                            Label {
                                anchors.centerIn: parent
                                font.family: "Material Icons"
                                font.pixelSize: 30
                                color: tour.accent
                                text: tour.step.icon || ""
                            }
                        }
                        Loader {
                            active: tour.step.preview !== undefined
                            visible: active
                            sourceComponent: PulseHighlight { preview: tour.step.preview; accent: tour.accent }
                        }
                        Label {
                            objectName: "helpTourTitle"
                            Layout.fillWidth: true
                            text: tour.step.title || ""
                            font.pixelSize: 20
                            font.bold: true
                            color: tour.accent
                            wrapMode: Text.Wrap
                        }
                    }
                    Label {
                        objectName: "helpTourBody"
                        Layout.fillWidth: true
                        text: tour.step.body || ""
                        font.pixelSize: 15
                        lineHeight: 1.4
                        color: "white"
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        Row {
            objectName: "helpTourDots"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Repeater {
                model: tour.steps.length
                Rectangle {
                    readonly property bool current: index === tour.currentIndex
                    width: (current ? 22 : 8) + 6
                    height: 8
                    color: "transparent"
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.current ? 22 : 8
                        height: 8
                        radius: 4
                        color: parent.current ? tour.accent : Qt.rgba(1, 1, 1, 0.24)
                        Behavior on width { NumberAnimation { duration: 200 } }
                        Behavior on color { ColorAnimation { duration: 200 } }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            spacing: 12
            // Beside the tour's own buttons rather than in a corner of the page, where it lay
            // over the page's controls (a garden's arrow, a tab).
            Button {
                objectName: "helpTourSkip"
                flat: true
                Material.foreground: "white"
                text: qsTr("tDD_TOUR_SKIP")
                onClicked: tour.closeRequested()
            }
            Button {
                objectName: "helpTourBack"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                flat: true
                enabled: tour.currentIndex > 0
                opacity: enabled ? 1 : 0.4
                Material.foreground: "white"
                text: qsTr("tDD_TOUR_BACK")
                background: Rectangle { radius: 18; color: "transparent"; border.color: "white"; border.width: 1; implicitHeight: 40 }
                onClicked: tour.back()
            }
            Button {
                objectName: "helpTourNext"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                highlighted: true
                Material.accent: tour.accent
                Material.foreground: "#2D3A2A"
                text: tour.lastStep ? qsTr("tDD_TOUR_START") : qsTr("tDD_TOUR_NEXT")
                onClicked: tour.next()
            }
        }
    }

    // The map button of a step, ringed by a glow that swells and fades for ever.
    component PulseHighlight: Item {
        id: pulse
        objectName: "pulseHighlight"
        property var preview: ({})
        property color accent: "#E6C36C"
        property real t: 0
        implicitWidth: (preview.size || 52) + 8
        implicitHeight: implicitWidth
        SequentialAnimation on t {
            loops: Animation.Infinite
            running: true
            NumberAnimation { from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
        }
        RectangularGlow {
            objectName: "pulseGlow"
            anchors.fill: parent
            cornerRadius: width / 2
            glowRadius: (12 + 18 * pulse.t) / 2
            spread: Math.min(1, (1 + 4 * pulse.t) / 10)
            color: pulse.accent
            opacity: 0.25 + 0.55 * pulse.t
        }
        MapButtonPreview {
            anchors.centerIn: parent
            icon: pulse.preview.icon || ""
            background: pulse.preview.background || "#03A9F4"
            iconColor: pulse.preview.iconColor || "white"
            size: pulse.preview.size || 52
        }
    }
}
