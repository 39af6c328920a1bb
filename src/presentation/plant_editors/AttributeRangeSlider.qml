// A two-handled slider of a plant's range attribute. It shows the range it is given, held
// inside its scale and in order, and reports the two values once, when a handle is let go
// (or moved by a key), never while dragging and never for the holding alone.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantEditors

RangeSlider {
    id: root

    property real lower: from
    property real upper: to
    // The range as the handles show it at rest.
    readonly property var shown: AttributeRules.shownRange(lower, upper, from, to)

    // Track: the part between the handles and the rest, each with its height and radius.
    property real selectedHeight: 6
    property real selectedRadius: 3
    property real restHeight: 3
    property real restRadius: 3
    property color restColour: containerInk
    // The ink of content on the theme's primary container, for the rest of the track.
    readonly property color containerInk: Material.theme === Material.Dark ? Qt.lighter(Material.primary, 1.8)
                                                                           : Qt.darker(Material.primary, 2.2)
    // Colours of the selected part, left to right; one colour fills it plainly.
    property var selectedColours: [Material.accentColor]
    // Whether the colours span the whole track (each under its own place on the scale) or
    // only the part between the handles.
    property bool coloursSpanTrack: false
    // Handle colour by value, and the tooltip text by value ("" shows none).
    property var handleColour: function(value) { return root.Material.accentColor }
    property var tooltipText: function(value) { return "" }
    property bool whiteTooltip: false

    signal edited(real lower, real upper)

    // A handle's value tip: the style's own, or a white box.
    component HandleTip: ToolTip {
        id: tip
        y: -implicitHeight - 6
        padding: 6
        background: Rectangle {
            color: root.whiteTooltip ? "white" : "#616161"
            radius: 4
            border.width: root.whiteTooltip ? 1 : 0
            border.color: "#33000000"
        }
        contentItem: Label {
            // Named as the tip: a popup is no item, its text is.
            objectName: tip.objectName
            text: tip.text
            color: root.whiteTooltip ? "black" : "white"
            font.pixelSize: 13
        }
    }

    snapMode: RangeSlider.SnapAlways
    focusPolicy: Qt.StrongFocus
    implicitHeight: 40

    // At rest the handles stand on the step the values round to, as their colours and texts read them.
    function show() {
        if (!first.pressed && !second.pressed)
            setValues(snapped(shown[0]), snapped(shown[1]))
    }
    onShownChanged: show()
    Component.onCompleted: show()

    // A value on the scale's step: positions give values a rounding error away from it.
    function snapped(value) {
        if (stepSize <= 0)
            return value
        const steps = Math.round((value - from) / stepSize)
        return Math.min(to, Math.max(from, +(from + steps * stepSize).toFixed(6)))
    }
    function report() { edited(snapped(first.value), snapped(second.value)) }

    first.onPressedChanged: if (!first.pressed) report()
    second.onPressedChanged: if (!second.pressed) report()
    first.onMoved: if (!first.pressed) report()
    second.onMoved: if (!second.pressed) report()

    background: Item {
        id: track
        x: root.leftPadding
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: root.availableWidth
        height: Math.max(root.selectedHeight, root.restHeight)
        Rectangle {
            objectName: root.objectName + "Rest"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: root.restHeight
            radius: root.restRadius
            color: root.restColour
        }
        Item {
            id: selected
            objectName: root.objectName + "Selected"
            x: root.first.visualPosition * parent.width
            width: Math.max(1, (root.second.visualPosition - root.first.visualPosition) * parent.width)
            anchors.verticalCenter: parent.verticalCenter
            height: root.selectedHeight
            clip: root.coloursSpanTrack
            Canvas {
                id: fill
                objectName: root.objectName + "Fill"
                readonly property var colours: root.selectedColours
                x: root.coloursSpanTrack ? -selected.x : 0
                width: root.coloursSpanTrack ? track.width : selected.width
                height: parent.height
                onColoursChanged: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    if (width <= 0 || height <= 0 || colours.length === 0)
                        return
                    const paint = ctx.createLinearGradient(0, 0, width, 0)
                    for (let i = 0; i < colours.length; ++i)
                        paint.addColorStop(colours.length > 1 ? i / (colours.length - 1) : 0, String(colours[i]))
                    if (colours.length === 1)
                        paint.addColorStop(1, String(colours[0]))
                    ctx.fillStyle = paint
                    const r = Math.min(root.selectedRadius, height / 2, width / 2)
                    ctx.beginPath()
                    ctx.roundedRect(0, 0, width, height, r, r)
                    ctx.fill()
                }
            }
        }
    }

    first.handle: Rectangle {
        objectName: root.objectName + "FirstHandle"
        x: root.leftPadding + root.first.visualPosition * root.availableWidth - width / 2
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: 22
        height: 22
        radius: 11
        color: root.handleColour(root.first.value)
        border.width: root.first.handle.activeFocus || root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? root.Material.accentColor : "#66000000"
        HandleTip {
            objectName: root.objectName + "FirstTip"
            visible: root.first.pressed && text !== ""
            text: root.tooltipText(root.first.value)
        }
    }
    second.handle: Rectangle {
        objectName: root.objectName + "SecondHandle"
        x: root.leftPadding + root.second.visualPosition * root.availableWidth - width / 2
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: 22
        height: 22
        radius: 11
        color: root.handleColour(root.second.value)
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? root.Material.accentColor : "#66000000"
        HandleTip {
            objectName: root.objectName + "SecondTip"
            visible: root.second.pressed && text !== ""
            text: root.tooltipText(root.second.value)
        }
    }
}
