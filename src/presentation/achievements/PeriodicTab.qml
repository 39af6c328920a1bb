// The daily or the weekly tab: the reset countdown, the period's combo with the heading of
// its goals, and one row per goal; pulled down it evaluates again.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: root

    property var items: []
    // The combo's item map, or null.
    property var combo: null
    property int done: 0
    // The countdown chip's {"key", "values"}.
    property var countdown: ({})
    property bool refreshing: false

    signal claim(string key)
    signal openGoal(string route, var args)
    signal refresh()

    readonly property bool empty: items.length === 0 && !combo

    Label {
        objectName: root.objectName + "Empty"
        visible: root.empty
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Material.hintTextColor
        text: qsTr("tACHIEVEMENTS_EMPTY")
    }

    ListView {
        id: list
        objectName: root.objectName + "List"
        visible: !root.empty
        anchors.fill: parent
        clip: true
        spacing: 10
        cacheBuffer: 400
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: if (verticalOvershoot < -60) root.refresh()
        model: root.items
        topMargin: 12
        bottomMargin: 16

        header: Column {
            width: list.width
            spacing: 12
            bottomPadding: 10
            BusyIndicator {
                objectName: root.objectName + "Refreshing"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.refreshing
                running: visible
                implicitHeight: visible ? 36 : 0
            }
            CountdownChip {
                x: 16
                label: root.countdown
            }
            ComboBonusCard {
                visible: !!root.combo
                x: 16
                width: parent.width - 32
                item: root.combo || ({})
                done: root.done
                onClaim: root.claim(root.combo.key)
            }
            Label {
                objectName: root.objectName + "SubGoals"
                visible: !!root.combo
                x: 16
                font.pixelSize: 12
                font.bold: true
                font.letterSpacing: 1.6
                color: Material.hintTextColor
                text: qsTr("tACHIEVEMENTS_SUB_GOALS").toUpperCase()
            }
        }

        delegate: CompactAchievementRow {
            required property var modelData
            x: 16
            width: ListView.view.width - 32
            item: modelData
            canOpen: modelData.route !== ""
            onClaim: root.claim(modelData.key)
            onOpen: root.openGoal(modelData.route, modelData.routeArgs)
        }
    }
}
