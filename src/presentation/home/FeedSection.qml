// The news panel: a news feed of its own, fetched for the locale when the panel opens.
import QtQuick
import Hortana.Home

FeedContent {
    id: section
    objectName: "feedSection"
    feed: NewsFeedModel { id: feedModel }
    Component.onCompleted: feedModel.start()
}
