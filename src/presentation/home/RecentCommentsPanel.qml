// The community's newest plant comments, following the comment state, with buttons for
// more and fewer.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Home

ColumnLayout {
    id: panel
    objectName: "recentCommentsPanel"
    readonly property alias model: comments
    spacing: 8

    RecentCommentsModel {
        id: comments
        onCommentsChanged: if (state === "error" && Connectivity.online) logError()
    }

    BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        visible: comments.state === "loading"
        running: visible
    }
    OfflinePlaceholder {
        Layout.fillWidth: true
        visible: !Connectivity.online && ((comments.state === "loaded" && comments.comments.length === 0)
                                         || comments.state === "error")
        messageKey: "tOFFLINE_NO_COMMENTS"
    }
    Label {
        objectName: "noCommentsYet"
        Layout.fillWidth: true
        visible: Connectivity.online && comments.state === "loaded" && comments.comments.length === 0
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("tNO_COMMENTS_YET")
    }
    Label {
        objectName: "commentsFailed"
        Layout.fillWidth: true
        visible: Connectivity.online && comments.state === "error"
        wrapMode: Text.Wrap
        text: qsTr("tFAILED_TO_LOAD_COMMENTS") + ": " + qsTr("tNO_INTERNET")
    }
    // The rows stand in a Column, not in the layout itself: the layouts of this Qt read a row
    // that a new list has just destroyed when the window's width changes in the same turn.
    Column {
        id: commentRows
        Layout.fillWidth: true
        visible: commentRepeater.count > 0
        Repeater {
            id: commentRepeater
            model: comments.state === "loaded" ? comments.comments : []
            ColumnLayout {
                width: commentRows.width
                spacing: 0
                Item { visible: index > 0; implicitHeight: 10 }
                RecentCommentWidget { Layout.fillWidth: true; comment: modelData; authors: comments }
            }
        }
    }
    // Right-aligned, while the row itself spans the panel (a lone row would narrow it).
    Item {
        Layout.fillWidth: true
        Layout.topMargin: 8
        implicitHeight: moreLess.implicitHeight
        Row {
            id: moreLess
            anchors.right: parent.right
            spacing: 8
            Button { objectName: "recentCommentsMore"; flat: true; text: qsTr("tSHOW_MORE"); onClicked: comments.requestRecent(6) }
            Button { objectName: "recentCommentsLess"; flat: true; text: qsTr("tSHOW_LESS"); onClicked: comments.requestRecent(1) }
        }
    }
}
