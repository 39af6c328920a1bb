// The first-visit tour of a page: a layer over the page's content that shows its tour
// once, a moment after the page opens, until the user finishes or skips it. One tour a
// visit: another one due on the same page comes the next time it opens.
import QtQuick
import Hortana.Help

Item {
    id: wrapper
    objectName: "helpOverlayWrapper"
    property string tour
    // False while the host is out of sight though visible, as a page of a swipe view
    // beside the current one: its tour waits and gives way to one that can be seen.
    property bool onScreen: true
    readonly property bool showing: overlayState.show
    // The check has been answered: the tour shows, waits or stays away.
    readonly property bool answered: overlayState.answered
    anchors.fill: parent
    z: 50

    HelpOverlayState {
        id: overlayState
        tour: wrapper.tour
        active: wrapper.visible && wrapper.onScreen
        Component.onCompleted: check()
    }
    Loader {
        anchors.fill: parent
        active: overlayState.show
        sourceComponent: HelpOverlayManager {
            tour: wrapper.tour
            onCloseRequested: overlayState.close()
        }
    }
}
