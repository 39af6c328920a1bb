// A section header whose arrow folds the section's body away and back.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Column {
    id: root
    objectName: "customExpandableHeader"

    property Component headerContent
    property Component bodyContent
    property bool initiallyExpanded: true
    property real headerTopPadding: 0
    property real headerBottomPadding: 0
    property real headerLeftPadding: 0
    property real headerRightPadding: 0
    property int animationDuration: 200

    property bool expanded: initiallyExpanded
    // 1.0 expanded, 0.0 collapsed; a collapsed start begins at 0.
    property real progress: initiallyExpanded ? 1 : 0
    readonly property real iconTurns: progress * 0.5

    function toggle() {
        expanded = !expanded
        progressAnimation.stop()
        progressAnimation.to = expanded ? 1 : 0
        progressAnimation.duration = Math.abs(progressAnimation.to - progress) * animationDuration
        progressAnimation.start()
    }

    width: parent ? parent.width : implicitWidth

    NumberAnimation {
        id: progressAnimation
        target: root
        property: "progress"
    }

    ItemDelegate {
        id: headerRow
        objectName: "expandableHeaderRow"
        width: root.width
        topPadding: root.headerTopPadding
        bottomPadding: root.headerBottomPadding
        leftPadding: root.headerLeftPadding
        rightPadding: root.headerRightPadding
        background: Rectangle {
            radius: 8
            color: headerRow.pressed ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
        }
        onClicked: root.toggle()
        contentItem: Item {
            implicitHeight: Math.max(headerLoader.implicitHeight, arrow.implicitHeight)
            Loader {
                id: headerLoader
                anchors.left: parent.left
                anchors.right: arrow.left
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.headerContent
            }
            Label {
                id: arrow
                objectName: "expandableHeaderArrow"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 20
                text: "expand_more"
                rotation: root.iconTurns * 360
            }
        }
    }

    // Fades between nothing and the body, growing and shrinking with it.
    Item {
        id: bodyBox
        objectName: "expandableHeaderBody"
        width: root.width
        clip: true
        height: root.expanded ? bodyLoader.implicitHeight : 0
        opacity: root.expanded ? 1 : 0
        visible: height > 0
        Behavior on height { NumberAnimation { duration: root.animationDuration } }
        Behavior on opacity { NumberAnimation { duration: root.animationDuration } }
        Loader {
            id: bodyLoader
            width: parent.width
            sourceComponent: root.bodyContent
        }
    }
}
