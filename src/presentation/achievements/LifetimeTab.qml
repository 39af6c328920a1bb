// The lifetime tab: the collection's progress, then the lifetime achievements, the unclaimed
// first, with a divider above the claimed ones; pulled down it evaluates again.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: root

    // The ordered cards of the page model.
    property var items: []
    property int claimed: 0
    property bool refreshing: false

    signal claim(string key)
    signal refresh()

    Label {
        objectName: root.objectName + "Empty"
        visible: root.items.length === 0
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
        visible: root.items.length > 0
        anchors.fill: parent
        clip: true
        spacing: 10
        cacheBuffer: 600
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: if (verticalOvershoot < -60) root.refresh()
        model: root.items
        topMargin: 12
        bottomMargin: 16

        header: Column {
            width: list.width
            bottomPadding: 10
            spacing: 12
            BusyIndicator {
                objectName: root.objectName + "Refreshing"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.refreshing
                running: visible
                implicitHeight: visible ? 36 : 0
            }
            LifetimeProgressHeader {
                x: 16
                width: parent.width - 32
                done: root.claimed
                total: root.items.length
            }
        }

        delegate: Column {
            required property var modelData
            x: 16
            width: ListView.view.width - 32
            spacing: 10
            ClaimedDivider {
                visible: modelData.dividerAbove === true
                width: parent.width
            }
            TieredAchievementCard {
                width: parent.width
                item: modelData
                onClaim: root.claim(modelData.key)
            }
        }
    }
}
