// The onboarding tour's layer over the whole window: a dimmed scrim with a rounded hole over
// the control of the step, a pulsing ring and a bobbing arrow at the hole, the coach card
// (or, collapsed, its waiting strip) and, in test mode, the test bar. Outside the hole taps
// only nudge; inside they reach the control. While a menu or dialog of the app shows (one
// the marked control opened, say) the blockers, the arrow and the test bar stand down and the
// card waits as its strip, so the step can be finished inside it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Onboarding

Item {
    id: spotlight
    objectName: "spotlightOverlay"

    // The window's tour (OnboardingHost).
    required property var tour

    readonly property string step: tour.step
    readonly property int subStep: tour.subStep
    // Bumped by every change of the marked controls: the coach is derived anew.
    property int marks: 0
    readonly property var coach: {
        marks
        return SpotlightCoach.coach(step, subStep, OnboardingTargets.isMarked("createGardenButton"))
    }
    readonly property var cardButtons: SpotlightCoach.buttons(step, subStep)
    // The control's window rectangle grown by 8 on every side; empty without one.
    property rect hole: Qt.rect(0, 0, 0, 0)
    readonly property bool hasHole: hole.width > 0 && hole.height > 0
    property bool collapsed: false
    property string scrolledTarget: ""
    property bool appPopupShown: false
    readonly property bool waiting: collapsed || appPopupShown
    readonly property bool blocking: hasHole && !appPopupShown
    property int nudges: 0
    // The pulse's value, 0 → 1 → 0 over 2400 ms, for ever.
    property real pulse: 0

    readonly property real safeTop: 0
    readonly property real safeBottom: 0
    readonly property real cardBottomGap: safeBottom + 72

    function reset() {
        collapsed = false
        scrolledTarget = ""
        measure()
    }
    onStepChanged: reset()
    onSubStepChanged: reset()

    function nudge() {
        // Haptics have no device here: the nudge is the tap taken and nothing else.
        nudges++
    }

    function confirmExit() {
        exitDialog.open()
    }

    function run(action) {
        switch (action) {
        case "collapse": collapsed = true; break
        case "confirmExit": confirmExit(); break
        default: tour[action]()
        }
    }

    // The nearest scrolling view around `item`, or null.
    function flickableOf(item) {
        for (let p = item.parent; p; p = p.parent) {
            if (p instanceof Flickable)
                return p
        }
        return null
    }

    function scrollIntoView(item) {
        const view = flickableOf(item)
        if (!view || view.contentHeight <= view.height)
            return
        const at = item.mapToItem(view.contentItem, 0, 0)
        const centred = at.y + item.height / 2 - view.height / 2
        scroller.target = view
        scroller.to = Math.max(view.originY, Math.min(centred, view.originY + view.contentHeight - view.height))
        scroller.restart()
    }

    function measure() {
        const c = SpotlightCoach.coach(step, subStep, OnboardingTargets.isMarked("createGardenButton"))
        const id = c.target
        const key = id !== "" ? OnboardingTargets.keyFor(id) : null
        if (key && id !== scrolledTarget) {
            scrolledTarget = id
            scrollIntoView(key)
        }
        const r = id !== "" ? OnboardingTargets.rectFor(id) : undefined
        let next = Qt.rect(0, 0, 0, 0)
        if (r !== undefined) {
            const at = spotlight.mapFromItem(null, r.x, r.y)
            next = Qt.rect(at.x - 8, at.y - 8, r.width + 16, r.height + 16)
            // A control scrolled out of the window has no hole: blockers around a hole beyond
            // the edge would cover the whole window, and the way back to it with them.
            if (next.x >= width || next.y >= height || next.x + next.width <= 0 || next.y + next.height <= 0)
                next = Qt.rect(0, 0, 0, 0)
        }
        if (next.x !== hole.x || next.y !== hole.y || next.width !== hole.width || next.height !== hole.height)
            hole = next
        appPopupShown = SpotlightPopups.appPopupShown(spotlight)
    }

    Connections {
        target: OnboardingTargets
        function onChanged() { if (spotlight) spotlight.marks++ }
    }
    // The control may move, scroll or change its size: it is followed frame by frame.
    FrameAnimation {
        running: true
        onTriggered: spotlight.measure()
    }
    SequentialAnimation on pulse {
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1200; easing.type: Easing.Linear }
        NumberAnimation { from: 1; to: 0; duration: 1200; easing.type: Easing.Linear }
    }
    NumberAnimation {
        id: scroller
        property: "contentY"
        duration: 350
        easing.type: Easing.InOutQuad
    }
    Component.onCompleted: measure()

    SpotlightPainter {
        objectName: "spotlightScrim"
        anchors.fill: parent
        hole: spotlight.hasHole ? spotlight.hole : Qt.rect(0, 0, 0, 0)
        radius: 16
        color: spotlight.hasHole ? "#59000000" : "#40000000"
    }

    // The four catchers around the hole: above, below, left and right of it.
    component Blocker: MouseArea {
        visible: spotlight.blocking
        hoverEnabled: true
        onClicked: spotlight.nudge()
        onWheel: wheel => wheel.accepted = true
    }
    Blocker {
        objectName: "spotlightBlockerAbove"
        width: spotlight.width
        height: Math.max(0, spotlight.hole.y)
    }
    Blocker {
        objectName: "spotlightBlockerBelow"
        y: spotlight.hole.y + spotlight.hole.height
        width: spotlight.width
        height: Math.max(0, spotlight.height - y)
    }
    Blocker {
        objectName: "spotlightBlockerLeft"
        y: spotlight.hole.y
        width: Math.max(0, spotlight.hole.x)
        height: spotlight.hole.height
    }
    Blocker {
        objectName: "spotlightBlockerRight"
        x: spotlight.hole.x + spotlight.hole.width
        y: spotlight.hole.y
        width: Math.max(0, spotlight.width - x)
        height: spotlight.hole.height
    }

    Rectangle {
        objectName: "spotlightRing"
        visible: spotlight.hasHole
        x: spotlight.hole.x - 6
        y: spotlight.hole.y - 6
        width: spotlight.hole.width + 12
        height: spotlight.hole.height + 12
        radius: 20
        color: "transparent"
        border.color: "white"
        border.width: 2 + 2 * spotlight.pulse
        opacity: (1 - spotlight.pulse) * 0.45 + 0.45
    }

    Label {
        id: pointer
        objectName: "spotlightArrow"
        readonly property bool below: spotlight.hole.y + spotlight.hole.height + 64 < spotlight.height
        // A menu the control opened lies where the arrow would point.
        visible: spotlight.hasHole && !spotlight.appPopupShown
        width: 44
        height: 44
        x: Math.max(4, Math.min(spotlight.hole.x + spotlight.hole.width / 2 - 22, spotlight.width - 48))
        y: below ? spotlight.hole.y + spotlight.hole.height + 6 + 10 * spotlight.pulse
                 : spotlight.hole.y - 6 - 44 - 10 * spotlight.pulse
        font.family: "Material Icons"
        font.pixelSize: 44
        text: below ? "arrow_upward" : "arrow_downward"
        color: spotlight.Material.primary
        layer.enabled: true
        layer.effect: DropShadow {
            radius: 8
            samples: 17
            color: Qt.rgba(0, 0, 0, 0.54)
        }
    }

    RectangularGlow {
        anchors.fill: card
        anchors.topMargin: 8
        anchors.bottomMargin: -8
        visible: card.visible
        glowRadius: 12
        cornerRadius: 20 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    Rectangle {
        id: card
        objectName: "spotlightCard"
        visible: !spotlight.waiting
        readonly property real maxHeight: Math.max(220, Math.min(spotlight.height - spotlight.safeTop - spotlight.safeBottom
                                                                  - spotlight.cardBottomGap - 32, spotlight.height))
        readonly property bool atTop: spotlight.hasHole && spotlight.hole.y + spotlight.hole.height / 2 > spotlight.height * 0.55
        width: Math.min(460, spotlight.width - 32)
        height: Math.min(20 + titleRow.height + 8 + cardBody.implicitHeight + 16 + buttonColumn.implicitHeight + 20,
                         maxHeight)
        x: (spotlight.width - width) / 2
        y: atTop ? spotlight.safeTop + 72 : spotlight.height - spotlight.cardBottomGap - height
        radius: 20
        color: spotlight.Material.dialogColor
        // The card takes its own taps: nothing under it is reached through it.
        MouseArea { anchors.fill: parent }

        Item {
            id: titleRow
            x: 20
            y: 20
            width: parent.width - 40
            height: Math.max(cardTitle.implicitHeight, closeCard.height)
            Label {
                id: cardTitle
                objectName: "spotlightCardTitle"
                anchors.left: parent.left
                anchors.right: closeCard.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(spotlight.coach.titleKey)
                font.pixelSize: 22
                wrapMode: Text.Wrap
            }
            ToolButton {
                id: closeCard
                objectName: "spotlightCardClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                padding: 4
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                text: "close"
                onClicked: spotlight.confirmExit()
            }
        }
        Flickable {
            id: bodyView
            x: 20
            width: parent.width - 40
            anchors.top: titleRow.bottom
            anchors.topMargin: 8
            anchors.bottom: buttonColumn.top
            anchors.bottomMargin: 16
            contentHeight: cardBody.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Label {
                id: cardBody
                objectName: "spotlightCardBody"
                width: bodyView.width
                text: qsTr(spotlight.coach.bodyKey)
                wrapMode: Text.Wrap
                font.pixelSize: 14
            }
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        Column {
            id: buttonColumn
            x: 20
            width: parent.width - 40
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            spacing: 4
            Repeater {
                model: spotlight.cardButtons
                Button {
                    objectName: "spotlightButton_" + modelData.labelKey
                    width: buttonColumn.width
                    text: qsTr(modelData.labelKey)
                    highlighted: modelData.primary
                    flat: !modelData.primary
                    font.capitalization: Font.MixedCase
                    onClicked: spotlight.run(modelData.action)
                    Rectangle {
                        visible: !modelData.primary
                        anchors.fill: parent
                        anchors.topMargin: 6
                        anchors.bottomMargin: 6
                        radius: 4
                        color: "transparent"
                        border.color: spotlight.Material.primary
                        border.width: 1
                    }
                }
            }
            Item {
                visible: spotlight.tour.canSkip && spotlight.step !== "finish"
                width: parent.width
                height: visible ? skipLink.implicitHeight + 8 : 0
                Button {
                    id: skipLink
                    objectName: "spotlightSkip"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    flat: true
                    text: qsTr("tONB_SKIP")
                    font.capitalization: Font.MixedCase
                    onClicked: spotlight.tour.skip()
                }
            }
        }
    }

    RectangularGlow {
        anchors.fill: strip
        visible: strip.visible
        glowRadius: 8
        cornerRadius: 28 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.38)
    }
    Rectangle {
        id: strip
        objectName: "spotlightWaitingStrip"
        visible: spotlight.waiting
        width: Math.min(stripRow.implicitWidth + 24, spotlight.width - 32)
        height: stripRow.implicitHeight + 20
        x: (spotlight.width - width) / 2
        y: spotlight.height - spotlight.cardBottomGap - height
        radius: 28
        color: spotlight.Material.dialogColor
        MouseArea {
            objectName: "spotlightWaitingStripArea"
            anchors.fill: parent
            onClicked: spotlight.collapsed = false
        }
        Row {
            id: stripRow
            x: 16
            y: 10
            spacing: 8
            BusyIndicator {
                width: 16
                height: 16
                padding: 0
                anchors.verticalCenter: parent.verticalCenter
                running: strip.visible
            }
            Label {
                objectName: "spotlightWaitingText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("tONB_WAITING_FOR_ACTION")
                font.pixelSize: 14
                elide: Text.ElideRight
                width: Math.min(implicitWidth, spotlight.width - 32 - 24 - 16 - 20 - 30 - 3 * 8)
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 20
                text: "expand_less"
            }
            ToolButton {
                objectName: "spotlightWaitingClose"
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                padding: 4
                font.family: "Material Icons"
                font.pixelSize: 18
                font.capitalization: Font.MixedCase
                text: "close"
                onClicked: spotlight.confirmExit()
            }
        }
    }

    Rectangle {
        objectName: "spotlightTestBar"
        // Out of the way of a menu or dialog of the app, whose entries it would cover.
        visible: spotlight.tour.testMode && !spotlight.appPopupShown
        width: testRow.implicitWidth + 20
        height: testRow.implicitHeight + 12
        x: (spotlight.width - width) / 2
        y: spotlight.safeTop + 56
        radius: 24
        color: Qt.rgba(0, 0, 0, 0.8)
        MouseArea { anchors.fill: parent }
        Row {
            id: testRow
            x: 12
            y: 6
            spacing: 4
            Row {
                objectName: "spotlightTestStep"
                readonly property string text: "🎬 " + spotlight.step
                anchors.verticalCenter: parent.verticalCenter
                // The clapperboard from the colour emoji font, as on every desktop alike.
                Label {
                    font.family: "Noto Color Emoji"
                    font.pixelSize: 12
                    text: "🎬 "
                }
                Label {
                    text: spotlight.step
                    color: "white"
                    font.pixelSize: 12
                }
            }
            Button {
                objectName: "spotlightTestAbort"
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: qsTr("tONB_TEST_ABORT")
                font.capitalization: Font.MixedCase
                Material.foreground: "white"
                onClicked: spotlight.tour.abortTest()
            }
            Button {
                objectName: "spotlightTestNext"
                anchors.verticalCenter: parent.verticalCenter
                highlighted: true
                text: qsTr("tONB_TEST_NEXT")
                font.capitalization: Font.MixedCase
                onClicked: spotlight.tour.forceNext()
            }
        }
    }

    SpotlightExitDialog {
        id: exitDialog
        onConfirmed: spotlight.tour.dismiss()
    }
}
