// The news feed's states: a spinner while loading, the newest article (pull to refresh),
// "no articles", or the hint to pull; each error is told for a second, and a feed that
// could not be loaded says so above the hint.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Home

Item {
    id: content
    property NewsFeedModel feed: null
    implicitHeight: 400

    Connections {
        target: content.feed
        function onFailed(message) { SnackBars.show(message, "primary", 1000) }
    }

    BusyIndicator {
        objectName: "feedLoading"
        anchors.centerIn: parent
        visible: content.feed !== null && content.feed.state === "loading"
        running: visible
    }
    Label {
        objectName: "feedNoArticles"
        anchors.centerIn: parent
        visible: content.feed !== null && content.feed.state === "loaded" && content.feed.itemCount === 0
        text: qsTr("tNO_ARTICLES")
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 8
        Label {
            objectName: "feedError"
            width: parent.width
            visible: content.feed !== null && content.feed.state === "error"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("tNEWS_COULD_NOT_BE_LOADED")
        }
        Label {
            objectName: "feedPullToRefresh"
            width: parent.width
            visible: content.feed === null || content.feed.state === "initial" || content.feed.state === "error"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("tPULL_TO_REFRESH")
            font.pixelSize: 16
            font.weight: Font.Medium
            TapHandler { onTapped: if (content.feed) content.feed.refresh() }
        }
    }
    ListView {
        id: list
        objectName: "feedList"
        anchors.fill: parent
        visible: content.feed !== null && content.feed.state === "loaded" && content.feed.itemCount > 0
        clip: true
        // Exactly one card: the newest article.
        model: visible ? 1 : 0
        delegate: FeedItemWidget {
            width: ListView.view.width
            item: content.feed.firstItem
            onOpenRequested: content.feed.openFirstLink()
        }
        readonly property bool pulled: contentY < -60
        onDragEnded: if (pulled) content.feed.refresh()
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 4
            width: 28
            height: 28
            visible: list.pulled
            running: visible
        }
    }
}
