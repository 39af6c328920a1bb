// Small panels one at a time in a strip, the neighbours peeking in at the sides: chevrons
// and the Left and Right keys page, a swipe snaps to whole pages, dots mark the page.
import QtQuick
import QtQuick.Controls

FocusScope {
    id: carousel
    objectName: "panelCarousel"

    // The panels' components, in order.
    property var panels: []
    readonly property alias currentIndex: view.currentIndex
    readonly property int count: panels ? panels.length : 0
    // The current page has arrived where it stays.
    readonly property bool settled: !view.currentItem
                                    || Math.abs(view.currentItem.x - view.contentX - view.preferredHighlightBegin) < 0.5

    implicitHeight: 110
    activeFocusOnTab: count > 1

    // The view moves to its new current page over highlightMoveDuration, slowing at the end.
    function nextPanel() {
        if (view.currentIndex < count - 1)
            view.incrementCurrentIndex()
    }
    function prevPanel() {
        if (view.currentIndex > 0)
            view.decrementCurrentIndex()
    }

    Keys.onLeftPressed: prevPanel()
    Keys.onRightPressed: nextPanel()

    ListView {
        id: view
        objectName: "panelCarouselView"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - width * 0.95) / 2
        preferredHighlightEnd: preferredHighlightBegin + width * 0.95
        highlightMoveDuration: 350
        highlightMoveVelocity: -1
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: carousel.count
        delegate: Item {
            id: page
            objectName: "panelCarouselPage_" + index
            required property int index
            readonly property bool current: ListView.isCurrentItem
            width: view.width * 0.95
            height: view.height
            opacity: current ? 1 : 0.7
            scale: current ? 1 : 0.95
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            Loader {
                anchors.fill: parent
                anchors.bottomMargin: 14
                sourceComponent: carousel.panels[page.index]
            }
        }
    }
    ToolButton {
        objectName: "panelCarouselPrevious"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: view.currentIndex >= 1
        text: "chevron_left"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 26
        contentItem: Label {
            text: parent.text
            font: parent.font
            color: "white"
            style: Text.Outline
            styleColor: Qt.rgba(0, 0, 0, 0.35)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: carousel.prevPanel()
    }
    ToolButton {
        objectName: "panelCarouselNext"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: view.currentIndex < carousel.count - 1
        text: "chevron_right"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 26
        contentItem: Label {
            text: parent.text
            font: parent.font
            color: "white"
            style: Text.Outline
            styleColor: Qt.rgba(0, 0, 0, 0.35)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: carousel.nextPanel()
    }
    Row {
        objectName: "panelCarouselDots"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        visible: carousel.count > 0
        Repeater {
            model: carousel.count
            Item {
                required property int index
                width: 12
                height: 6
                Rectangle {
                    objectName: "panelCarouselDot_" + parent.index
                    anchors.centerIn: parent
                    width: 6
                    height: 6
                    radius: 3
                    color: parent.index === view.currentIndex ? "#8D6E63" : "#BCAAA4"
                }
            }
        }
    }
}
