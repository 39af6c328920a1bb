// The season calendar: ten slots over the year strip, each with a blossom icon above a
// fruit icon and its months below. It takes the blossom and the fruit slots as two lists (so a fruit season in
// slot 0 stays a fruit season), reads them only when it is created, keeps its own sets
// and reports both after each tap.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import Hortana.Core

Item {
    id: root
    objectName: "blossomFruitTimeSelector"

    // Read once, when the selector is created: a host shows another selection by
    // creating a new selector.
    property var initialBlossom: []
    property var initialFruit: []
    signal seasonsEdited(var blossom, var fruit)

    // The selector's own sets, in the order the slots were added.
    property var blossomSlots: []
    property var fruitSlots: []

    readonly property real w: Math.min(width, 600)
    readonly property real icon: w / 13

    function toggledIn(list, slot) {
        const next = list.slice()
        const at = next.indexOf(slot)
        if (at >= 0)
            next.splice(at, 1)
        else
            next.push(slot)
        return next
    }
    function unique(list) {
        const out = []
        for (let i = 0; i < list.length; ++i)
            if (out.indexOf(list[i]) < 0)
                out.push(list[i])
        return out
    }

    Component.onCompleted: {
        blossomSlots = unique(initialBlossom || [])
        fruitSlots = unique(initialFruit || [])
    }

    // The months of each slot, under its column: slot 0 is the winter (December to February),
    // slots 1 to 9 the months from March to November, as the seasons' names say.
    function monthsOf(slot) {
        const locale = Qt.locale(I18n.locale)
        if (slot === 0)
            return locale.monthName(11, Locale.ShortFormat) + "–" + locale.monthName(1, Locale.ShortFormat)
        return locale.monthName(slot + 1, Locale.ShortFormat)
    }

    implicitWidth: 600
    implicitHeight: Math.max(strip.height, slots.height) + monthRow.height

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.w
        height: strip.height + monthRow.height
        SafeAssetImage {
            id: strip
            objectName: "calendarBar"
            width: parent.width
            height: slots.height
            fit: Image.Stretch
            path: "assets/images/calendar_bar.png"
        }
        Row {
            id: monthRow
            objectName: "seasonMonths"
            y: strip.height
            width: parent.width
            Repeater {
                model: 10
                delegate: Label {
                    objectName: "seasonMonth" + index
                    width: root.w / 10
                    height: 18
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    font.pixelSize: 12
                    text: root.monthsOf(index)
                    ToolTip.visible: monthHover.hovered
                    ToolTip.text: qsTr("tSEASON" + index)
                    HoverHandler { id: monthHover }
                }
            }
        }
        Row {
            id: slots
            width: parent.width
            Repeater {
                model: 10
                delegate: Column {
                    width: root.w / 10
                    topPadding: 8
                    bottomPadding: 8
                    spacing: 8
                    readonly property bool blossom: root.blossomSlots.indexOf(index) >= 0
                    readonly property bool fruit: root.fruitSlots.indexOf(index) >= 0
                    AbstractButton {
                        objectName: "blossomSlot" + index
                        readonly property bool chosen: parent.blossom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: root.icon
                        height: root.icon
                        focusPolicy: Qt.StrongFocus
                        onClicked: {
                            root.blossomSlots = root.toggledIn(root.blossomSlots, index)
                            root.seasonsEdited(root.blossomSlots.slice(), root.fruitSlots.slice())
                        }
                        contentItem: SafeAssetImage {
                            fit: Image.PreserveAspectFit
                            path: parent.chosen ? "assets/images/blossomY.png" : "assets/images/blossomG.png"
                        }
                    }
                    AbstractButton {
                        objectName: "fruitSlot" + index
                        readonly property bool chosen: parent.fruit
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: root.icon
                        height: root.icon
                        focusPolicy: Qt.StrongFocus
                        onClicked: {
                            root.fruitSlots = root.toggledIn(root.fruitSlots, index)
                            root.seasonsEdited(root.blossomSlots.slice(), root.fruitSlots.slice())
                        }
                        contentItem: SafeAssetImage {
                            fit: Image.PreserveAspectFit
                            path: parent.chosen ? "assets/images/fruit.png" : "assets/images/fruitG.png"
                        }
                    }
                }
            }
        }
    }
}
