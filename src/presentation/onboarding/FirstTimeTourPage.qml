// The first-time tour: eight slides (a welcome, three questions, four pictures) swiped or
// stepped through, with a progress bar and dots. Finishing or skipping stores that the tour
// was seen, closes the page with true and then writes the answers to the user's record; from
// the finish on nothing moves or finishes again.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Shell
import Hortana.Onboarding

Page {
    id: page
    objectName: "firstTimeTourPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property int count: 8
    readonly property int last: count - 1
    property int current: 0
    property bool loading: true
    readonly property color tertiary: Material.accent
    readonly property color accent: AppRoot.theme.onStrongAccent

    function mixToBlack(c, amount) {
        return Qt.rgba(c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), 1)
    }
    function goTo(index) {
        if (tour.finishing)
            return
        const target = Math.max(0, Math.min(index, last))
        turn.to = pager.originX + target * pager.width
        turn.restart()
        current = target
    }
    function next() { goTo(current + 1) }
    function previous() { goTo(current - 1) }
    function finish() { tour.finish() }

    FirstTimeTour {
        id: tour
        onCloseRequested: if (AppRoot.router) AppRoot.router.popPage(true)
    }
    Component.onCompleted: Qt.callLater(() => page.loading = false)

    background: Item {
        LinearGradient {
            anchors.fill: parent
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0.0; color: page.mixToBlack(page.tertiary, 0.35) }
                GradientStop { position: 0.55; color: page.mixToBlack(page.tertiary, 0.55) }
                GradientStop { position: 1.0; color: "#0b1a10" }
            }
        }
        RadialGradient {
            x: -width * 0.3
            y: -height * 0.2
            width: parent.width * 0.9
            height: width
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.10) }
                GradientStop { position: 0.5; color: "transparent" }
            }
        }
        RadialGradient {
            x: parent.width - width * 0.6
            y: parent.height - height * 0.7
            width: parent.width * 0.8
            height: width
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(page.accent.r, page.accent.g, page.accent.b, 0.12) }
                GradientStop { position: 0.5; color: "transparent" }
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: page.loading
        running: visible
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        visible: !page.loading

        Item {
            id: topRow
            width: parent.width
            height: 40
            Rectangle {
                objectName: "tourProgress"
                anchors.left: parent.left
                anchors.right: skip.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                height: 6
                radius: 6
                color: Qt.rgba(1, 1, 1, 0.18)
                Rectangle {
                    objectName: "tourProgressFill"
                    height: parent.height
                    radius: 6
                    color: page.accent
                    width: parent.width * Math.max(0, Math.min((page.current + 1) / page.count, 1))
                    Behavior on width { NumberAnimation { duration: 380; easing.type: Easing.OutCubic } }
                }
            }
            Item {
                id: skip
                anchors.right: parent.right
                width: skipButton.visible ? skipButton.implicitWidth : 64
                height: parent.height
                Button {
                    id: skipButton
                    objectName: "tourSkip"
                    anchors.centerIn: parent
                    visible: page.current !== page.last && page.current >= 4
                    flat: true
                    text: qsTr("tSKIP")
                    font.capitalization: Font.MixedCase
                    Material.foreground: "white"
                    onClicked: page.finish()
                }
            }
        }

        ListView {
            id: pager
            objectName: "tourPager"
            anchors.top: topRow.bottom
            anchors.bottom: dots.top
            anchors.bottomMargin: 12
            width: parent.width
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.DragOverBounds
            interactive: !tour.finishing
            clip: true
            model: page.count
            onMovementEnded: if (!tour.finishing) page.current = Math.round((contentX - originX) / width)
            delegate: Loader {
                width: pager.width
                height: pager.height
                sourceComponent: index === 0 ? welcomeSlide
                               : index === 1 ? loggingSlide
                               : index === 2 ? interestsSlide
                               : index === 3 ? heardSlide : pictureSlide
                readonly property int slideIndex: index
            }
            NumberAnimation {
                id: turn
                target: pager
                property: "contentX"
                duration: 380
                easing.type: Easing.OutCubic
            }
        }

        Row {
            id: dots
            objectName: "tourDots"
            anchors.bottom: bottomRow.top
            anchors.bottomMargin: 14
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: page.count // fixed for the page's life
                Item {
                    width: dot.width + 8
                    height: 8
                    Rectangle {
                        id: dot
                        objectName: "tourDot" + index
                        x: 4
                        width: index === page.current ? 22 : 8
                        height: 8
                        radius: 4
                        color: index === page.current ? page.accent : Qt.rgba(1, 1, 1, 0.35)
                        Behavior on width { NumberAnimation { duration: 240 } }
                        Behavior on color { ColorAnimation { duration: 240 } }
                    }
                }
            }
        }

        Item {
            id: bottomRow
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.max(backButton.implicitHeight, nextButton.implicitHeight)
            Button {
                id: backButton
                objectName: "tourBack"
                anchors.left: parent.left
                flat: true
                enabled: page.current !== 0 && !tour.finishing
                text: qsTr("back")
                font.capitalization: Font.MixedCase
                Material.foreground: "white"
                onClicked: page.previous()
            }
            Button {
                id: nextButton
                objectName: "tourNext"
                anchors.right: parent.right
                highlighted: true
                enabled: !tour.finishing
                text: page.current === page.last ? qsTr("finish") : qsTr("next")
                font.capitalization: Font.MixedCase
                onClicked: page.current === page.last ? page.finish() : page.next()
            }
        }
    }

    // A slide's content, scrolled when it does not fit.
    component SlideScroll: Flickable {
        id: scroll
        default property alias body: column.data
        contentHeight: Math.max(column.implicitHeight, height)
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true
        Column {
            id: column
            width: Math.min(scroll.width, 560)
            x: (scroll.width - width) / 2
            y: Math.max(0, (scroll.height - implicitHeight) / 2)
            spacing: 12
        }
    }
    component SlideTitle: Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: "white"
        font.pixelSize: 26
        font.weight: Font.DemiBold
    }
    component SlideText: Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Qt.rgba(1, 1, 1, 0.85)
        font.pixelSize: 15
    }
    // A frosted panel for the question slides.
    component Glass: Rectangle {
        default property alias body: glassColumn.data
        width: parent.width
        height: glassColumn.implicitHeight + 40
        radius: 24
        color: Qt.rgba(1, 1, 1, 0.10)
        border.color: Qt.rgba(1, 1, 1, 0.18)
        border.width: 1
        Column {
            id: glassColumn
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 10
        }
    }
    component GlassIcon: Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        font.family: "Material Icons"
        font.pixelSize: 44
        color: page.accent
    }
    component GlassRow: Rectangle {
        id: row
        property bool chosen: false
        property real restingFill: 0.08
        property string label
        property Item lead: null
        signal tapped()
        width: parent.width
        height: Math.max(44, rowLabel.implicitHeight + 20)
        radius: 14
        color: Qt.rgba(1, 1, 1, chosen ? 0.18 : restingFill)
        border.color: chosen ? page.accent : "transparent"
        border.width: chosen ? 1.5 : 0
        MouseArea {
            anchors.fill: parent
            onClicked: row.tapped()
        }
        Item {
            id: leadBox
            x: 12
            width: 24
            height: parent.height
            data: row.lead ? [row.lead] : []
        }
        Label {
            id: rowLabel
            anchors.left: leadBox.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 15
        }
    }

    Component {
        id: welcomeSlide
        SlideScroll {
            Item {
                width: parent.width
                height: 220
                RectangularGlow {
                    anchors.fill: logoCircle
                    glowRadius: 24
                    cornerRadius: logoCircle.radius + glowRadius
                    color: Qt.rgba(page.accent.r, page.accent.g, page.accent.b, 0.35)
                }
                Rectangle {
                    id: logoCircle
                    anchors.centerIn: parent
                    width: 200
                    height: 200
                    radius: 100
                    color: Qt.rgba(1, 1, 1, 0.12)
                    border.color: Qt.rgba(1, 1, 1, 0.25)
                    SafeAssetImage {
                        anchors.centerIn: parent
                        width: 150
                        height: 150
                        fit: Image.PreserveAspectFit
                        path: "assets/logos/App_logo2.png"
                    }
                }
            }
            SlideTitle { objectName: "tourSlideTitle0"; text: qsTr("tTOUR_TITLE_1") }
            SlideText { text: qsTr("tTOUR_BODY_1") }
        }
    }

    Component {
        id: loggingSlide
        SlideScroll {
            Glass {
                GlassIcon { text: "support_agent" }
                SlideTitle { objectName: "tourSlideTitle1"; text: qsTr("tPERSONAL_LOGGING_TITLE") }
                SlideText { text: qsTr("tPERSONAL_LOGGING_DESCRIPTION") }
                GlassRow {
                    objectName: "tourLoggingToggle"
                    chosen: tour.allowPersonalLogging
                    restingFill: 0.10
                    label: qsTr("tPERSONAL_LOGGING_ENABLE")
                    onTapped: tour.toggleLogging()
                    Switch {
                        objectName: "tourLoggingSwitch"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checkable: false
                        checked: tour.allowPersonalLogging
                        onClicked: tour.toggleLogging()
                    }
                }
            }
        }
    }

    Component {
        id: interestsSlide
        SlideScroll {
            Glass {
                GlassIcon { text: "eco" }
                SlideTitle { objectName: "tourSlideTitle2"; text: qsTr("tINTEREST_TITLE") }
                SlideText { text: qsTr("tINTEREST_SUBTITLE") }
                Column {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: tour.interestOptions
                        GlassRow {
                            id: interestRow
                            objectName: "tourInterest_" + modelData.value
                            chosen: tour.interests.indexOf(modelData.value) >= 0
                            label: qsTr(modelData.labelKey)
                            onTapped: tour.flipInterest(modelData.value)
                            lead: Rectangle {
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                width: 22
                                height: 22
                                radius: 6
                                color: interestRow.chosen ? page.accent : "transparent"
                                border.color: interestRow.chosen ? page.accent : Qt.rgba(1, 1, 1, 0.6)
                                border.width: 1.5
                                Behavior on color { ColorAnimation { duration: 200 } }
                                Label {
                                    anchors.centerIn: parent
                                    font.family: "Material Icons"
                                    font.pixelSize: 18
                                    text: "check"
                                    color: page.tertiary
                                    opacity: interestRow.chosen ? 1 : 0
                                    Behavior on opacity { NumberAnimation { duration: 200 } }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: heardSlide
        SlideScroll {
            Glass {
                GlassIcon { text: "lightbulb" }
                SlideTitle { objectName: "tourSlideTitle3"; text: qsTr("tHEARD_TITLE") }
                Column {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: tour.heardFromOptions
                        GlassRow {
                            id: heardRow
                            objectName: "tourHeard_" + modelData.value
                            chosen: tour.heardFrom === modelData.value
                            label: qsTr(modelData.labelKey)
                            onTapped: tour.chooseHeardFrom(modelData.value)
                            lead: Label {
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                font.family: "Material Icons"
                                font.pixelSize: 20
                                color: heardRow.chosen ? page.accent : Qt.rgba(1, 1, 1, 0.7)
                                text: heardRow.chosen ? "radio_button_checked" : "radio_button_unchecked"
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: pictureSlide
        SlideScroll {
            id: pictureScroll
            readonly property int slide: parent ? parent.slideIndex : 4
            readonly property var content: [
                {picture: "assets/photos/harvest.jpg", title: "tTOUR_TITLE_2", body: "tTOUR_BODY_2"},
                {picture: "assets/photos/event.jpg", title: "tTOUR_TITLE_3", body: "tTOUR_BODY_3"},
                {picture: "assets/photos/help.jpg", title: "tTOUR_TITLE_HELP", body: "tTOUR_BODY_HELP"},
                {picture: "assets/logos/Hortana_banner1.png", title: "tTOUR_TITLE_END", body: "tTOUR_BODY_END"}
            ][Math.max(0, Math.min(slide - 4, 3))]
            Item {
                width: parent.width
                height: 240
                Rectangle {
                    id: picture
                    anchors.fill: parent
                    visible: false
                    // The banner is shown whole, on its own light ground.
                    color: pictureScroll.slide === page.last ? "#eef5ea" : "transparent"
                    SafeAssetImage {
                        objectName: "tourPicture" + pictureScroll.slide
                        anchors.fill: parent
                        anchors.margins: pictureScroll.slide === page.last ? 16 : 0
                        fit: pictureScroll.slide === page.last ? Image.PreserveAspectFit : Image.PreserveAspectCrop
                        path: pictureScroll.content.picture
                    }
                }
                Rectangle {
                    id: pictureMask
                    anchors.fill: parent
                    radius: 20
                    visible: false
                }
                OpacityMask {
                    anchors.fill: parent
                    source: picture
                    maskSource: pictureMask
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 20
                    gradient: Gradient {
                        GradientStop { position: 0.5; color: "transparent" }
                        GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.55) }
                    }
                }
            }
            SlideTitle { objectName: "tourSlideTitle" + pictureScroll.slide; text: qsTr(pictureScroll.content.title) }
            SlideText { text: qsTr(pictureScroll.content.body) }
        }
    }
}
