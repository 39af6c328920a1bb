// A two-handled range slider over a scale whose handles snap to the step; the part
// between the handles can be dragged as a whole. It reports the two values once, when
// a drag ends (a handle or the whole range released), never while dragging. It shows
// the values it is given and keeps no filter of its own.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material

RangeSlider {
    id: root

    property real firstValue: from
    property real secondValue: to
    // Handle colours by value; the track below the handles is `trackFill` when given,
    // else the rest colour with the selected part in `selectedColour`.
    property var handleColour: function(value) { return root.Material.accentColor }
    property color selectedColour: Material.accentColor
    property color restColour: Material.theme === Material.Dark ? "#555555" : "#C8E6C9"
    property Component trackFill: null
    property bool showValueTooltip: true
    property var tooltipText: function(value) { return String(Math.round(value)) }

    signal rangeReleased(real first, real second)

    // Whether the selected range is being dragged as a whole.
    readonly property bool draggingRange: rangeDrag.pressed

    snapMode: RangeSlider.SnapAlways
    implicitHeight: 36
    focusPolicy: Qt.StrongFocus

    function show() {
        if (!first.pressed && !second.pressed && !rangeDrag.pressed)
            setValues(firstValue, secondValue)
    }
    onFirstValueChanged: show()
    onSecondValueChanged: show()
    Component.onCompleted: setValues(firstValue, secondValue)

    // A value on the scale's step: positions give values a rounding error away from it.
    function snapped(value) {
        if (stepSize <= 0)
            return value
        const steps = Math.round((value - from) / stepSize)
        return Math.min(to, Math.max(from, +(from + steps * stepSize).toFixed(6)))
    }
    function report() { rangeReleased(snapped(first.value), snapped(second.value)) }

    first.onPressedChanged: if (!first.pressed) report()
    second.onPressedChanged: if (!second.pressed) report()
    // Keys move a handle without pressing it: each step is a finished change.
    first.onMoved: if (!first.pressed && !rangeDrag.pressed) report()
    second.onMoved: if (!second.pressed && !rangeDrag.pressed) report()

    background: Item {
        x: root.leftPadding
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: root.availableWidth
        height: 6
        Rectangle {
            visible: !root.trackFill
            anchors.fill: parent
            radius: 3
            color: root.restColour
        }
        Rectangle {
            visible: !root.trackFill
            x: root.first.visualPosition * parent.width
            width: (root.second.visualPosition - root.first.visualPosition) * parent.width
            height: parent.height
            radius: 3
            color: root.selectedColour
        }
        Loader {
            anchors.fill: parent
            sourceComponent: root.trackFill
        }
    }

    // The part between the handles, dragged as a whole. A child of the slider above its
    // track, so that it takes the press before the slider moves the nearest handle.
    MouseArea {
        id: rangeDrag
        objectName: "rangeDragArea"
        property real startX: 0
        property real startFirst: 0
        property real startSecond: 0
        z: 1
        x: root.leftPadding + root.first.visualPosition * root.availableWidth + 10
        width: Math.max(0, (root.second.visualPosition - root.first.visualPosition) * root.availableWidth - 20)
        y: root.topPadding + root.availableHeight / 2 - height / 2
        height: 30
        preventStealing: true
        cursorShape: Qt.SizeHorCursor
        onPressed: mouse => {
            startX = mapToItem(root, mouse.x, 0).x
            startFirst = root.first.value
            startSecond = root.second.value
        }
        onPositionChanged: mouse => {
            if (!pressed)
                return
            const span = root.to - root.from
            const dx = mapToItem(root, mouse.x, 0).x - startX
            let delta = dx / root.availableWidth * span
            if (root.stepSize > 0)
                delta = Math.round(delta / root.stepSize) * root.stepSize
            delta = Math.max(root.from - startFirst, Math.min(root.to - startSecond, delta))
            root.setValues(startFirst + delta, startSecond + delta)
        }
        onReleased: root.report()
    }

    first.handle: Rectangle {
        objectName: "firstHandle"
        x: root.leftPadding + root.first.visualPosition * root.availableWidth - width / 2
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: 20
        height: 20
        radius: 10
        color: root.handleColour(root.first.value)
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? root.Material.accentColor : "#66000000"
        ToolTip.visible: root.showValueTooltip && root.first.pressed
        ToolTip.text: root.tooltipText(root.first.value)
    }
    second.handle: Rectangle {
        objectName: "secondHandle"
        x: root.leftPadding + root.second.visualPosition * root.availableWidth - width / 2
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: 20
        height: 20
        radius: 10
        color: root.handleColour(root.second.value)
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? root.Material.accentColor : "#66000000"
        ToolTip.visible: root.showValueTooltip && root.second.pressed
        ToolTip.text: root.tooltipText(root.second.value)
    }
}
