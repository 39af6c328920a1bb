// The details body: the plant's card in the active design with a row of controls over its
// lower edge, then the tab bar (usage, description, care, community) and the selected tab.
// The toggles scroll between the card and the tab bar; the toolbar can jump to the community.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails
import Hortana.PlantStats

Item {
    id: root
    objectName: "plantDetailsScrollable"

    property var plant: ({})
    property bool scrollToComments: false
    // Whether its page is the one on screen.
    property bool shown: true
    readonly property alias currentTab: tabs.currentIndex
    readonly property alias scrollView: scroll
    // Whether the tab bar's top lies in the upper third of the window.
    property bool nearTop: false

    readonly property bool landscape: Window.window ? Window.window.width > Window.window.height : width > height
    readonly property real topInset: landscape ? 0 : 35
    readonly property real rightInset: landscape ? 56 : 0
    readonly property real cardAreaHeight: landscape ? height : Math.max(0, Math.min(height - 35, 1.25 * width))
    readonly property real windowHeight: Window.window ? Window.window.height : height

    PlantView { id: view; plant: root.plant }

    function jumpToCommentsTab() {
        tabs.currentIndex = 3
        tabBarTimer.restart()
    }
    function scrollToTabBar() {
        const target = Math.min(tabBarBox.y, Math.max(0, scroll.contentHeight - scroll.height))
        scrollAnimation.to = target
        scrollAnimation.restart()
    }
    function scrollToTop() {
        scrollAnimation.to = 0
        scrollAnimation.restart()
    }
    function toggleScroll() {
        if (root.nearTop)
            scrollToTop()
        else
            scrollToTabBar()
    }
    function updateNearTop() {
        const y = tabBarBox.mapToItem(null, 0, 0).y
        const near = y <= root.windowHeight / 3
        if (near !== root.nearTop)
            root.nearTop = near
    }

    Timer {
        id: tabBarTimer
        interval: 300
        onTriggered: root.scrollToTabBar()
    }
    NumberAnimation {
        id: scrollAnimation
        target: scroll
        property: "contentY"
        duration: 700
        easing.type: Easing.InOutQuad
    }
    // Opened on the comments: after the first frame, then the tab bar 300 ms later. A timer of
    // its own, not a call queued for later: a pager's page may be gone before its first
    // frame, and the queued call then failed on it.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            root.updateNearTop()
            if (root.scrollToComments)
                root.jumpToCommentsTab()
        }
    }

    Flickable {
        id: scroll
        objectName: "detailsScroll"
        anchors.fill: parent
        anchors.topMargin: root.topInset
        anchors.rightMargin: root.rightInset
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onContentYChanged: root.updateNearTop()
        onHeightChanged: root.updateNearTop()
        onContentHeightChanged: root.updateNearTop()
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroll.width

            Item {
                id: cardArea
                objectName: "detailsCardArea"
                width: parent.width
                height: root.cardAreaHeight
                DesignFace {
                    objectName: "detailsDesignFace"
                    anchors.fill: parent
                    plant: root.plant
                    design: CardDesigns.activeDesign
                    details: true
                }
                // The controls over the card's lower edge.
                RowLayout {
                    objectName: "detailsControls"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 30
                    anchors.rightMargin: 30
                    anchors.bottomMargin: 5
                    ScrollToggle { objectName: "scrollToggleLeft"; up: root.nearTop; onClicked: root.toggleScroll() }
                    Item { Layout.fillWidth: true }
                    PlantEventsFab {
                        id: eventsFab
                        plantId: view.values.plantId || 0
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        id: legendButton
                        objectName: "legendButton"
                        text: qsTr("tLEGEND")
                        icon.source: ""
                        font.capitalization: Font.MixedCase
                        Material.background: Qt.rgba(root.Material.backgroundColor.r, root.Material.backgroundColor.g,
                                                     root.Material.backgroundColor.b, 0.3)
                        Material.foreground: root.Material.foreground
                        leftPadding: 12
                        contentItem: Row {
                            spacing: 6
                            Label { font.family: "Material Icons"; font.pixelSize: 18; text: "info_outline"; anchors.verticalCenter: parent.verticalCenter }
                            Label { text: legendButton.text; anchors.verticalCenter: parent.verticalCenter }
                        }
                        onClicked: Dialogs.open(legendComponent, root, {})
                        onPressAndHold: statsFab.openDialog()
                    }
                    Item { Layout.fillWidth: true }
                    StatsFab {
                        id: statsFab
                        plantId: view.values.plantId || 0
                    }
                    Item { Layout.fillWidth: true }
                    ScrollToggle { objectName: "scrollToggleRight"; up: root.nearTop; onClicked: root.toggleScroll() }
                }
            }

            Rectangle {
                id: tabBarBox
                objectName: "detailsTabBar"
                onYChanged: root.updateNearTop()
                width: parent.width
                height: tabs.implicitHeight
                color: root.Material.primary
                TabBar {
                    id: tabs
                    anchors.fill: parent
                    background: Item {}
                    Repeater {
                        model: ["tUSAGE", "tDESCRIPTION", "tCARE", "tCOMMUNITY"]
                        delegate: TabButton {
                            required property string modelData
                            required property int index
                            objectName: "detailsTab" + index
                            text: qsTr(modelData)
                            font.capitalization: Font.MixedCase
                            background: Rectangle {
                                anchors.fill: parent
                                anchors.margins: 4
                                radius: 50
                                color: tabs.currentIndex === index ? root.Material.accent : "transparent"
                            }
                            contentItem: Label {
                                text: parent.text
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                color: tabs.currentIndex === index ? "white" : Qt.rgba(1, 1, 1, 0.7)
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            StackLayout {
                id: tabView
                objectName: "detailsTabView"
                width: parent.width
                height: 0.8 * root.height
                currentIndex: tabs.currentIndex

                TabPage {
                    PlantUsage { objectName: "usageTab"; width: parent.width; plant: root.plant }
                }
                TabPage {
                    Column {
                        objectName: "descriptionTab"
                        width: parent.width
                        spacing: 5
                        PlantDescriptionCard { plant: root.plant }
                        InfoCard { objectName: "distributionCard"; titleKey: "tDISTRIBUTION"; text: view.values.distribution }
                        Pane {
                            objectName: "regionMapCard"
                            width: parent.width
                            padding: 0
                            Material.elevation: 1
                            background: Rectangle { radius: 10; color: root.Material.dialogColor }
                            RegionWorldMap {
                                width: parent.width
                                region: view.values.region || ""
                            }
                        }
                        InfoCard { objectName: "habitatCard"; titleKey: "tHABITAT"; text: view.values.habitat }
                    }
                }
                TabPage {
                    Column {
                        objectName: "careTab"
                        width: parent.width
                        spacing: 5
                        InfoCard { id: cultivation; objectName: "cultivationCard"; titleKey: "tCULTIVATION"; text: view.values.cultivationText }
                        InfoCard { id: propagation; objectName: "propagationCard"; titleKey: "tPROPAGATION"; text: view.values.propagationText }
                        Label {
                            objectName: "careEmpty"
                            width: parent.width
                            topPadding: 24
                            visible: !cultivation.known && !propagation.known
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: qsTr("tNO_CARE_NOTES")
                            opacity: 0.8
                        }
                    }
                }
                PlantCommentsWidget {
                    objectName: "communityTab"
                    plant: root.plant
                    active: root.shown
                }
            }
        }
    }

    Component {
        id: legendComponent
        LegendPopup {}
    }
}
