// Stand-in for the planning panels' carousel: one panel at a time with previous and next
// buttons, until the planning feature builds its own.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Item {
    id: carousel
    objectName: "panelCarousel"

    // The panels' components, in order.
    property var panels: []
    property int currentIndex: 0

    implicitHeight: 110

    RowLayout {
        anchors.fill: parent
        spacing: 0
        ToolButton {
            objectName: "panelCarouselPrevious"
            text: "chevron_left"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            enabled: carousel.currentIndex > 0
            onClicked: carousel.currentIndex--
        }
        Loader {
            objectName: "panelCarouselPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            sourceComponent: carousel.panels.length > 0 ? carousel.panels[carousel.currentIndex] : null
        }
        ToolButton {
            objectName: "panelCarouselNext"
            text: "chevron_right"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            enabled: carousel.currentIndex < carousel.panels.length - 1
            onClicked: carousel.currentIndex++
        }
    }
}
