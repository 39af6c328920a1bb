// The learn page of the market section: the promotion and newsletter cards and the video
// series. A body 720 pixels wide or more puts the video card on the left beside the two
// others; a narrower one stacks all three, the video last.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Market
import Hortana.Learn

ResponsiveMainScaffold {
    id: page
    objectName: "learnPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("LearnRoute")

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarMarket { selectedIndex: 2 } }

    appBar: ToolBar {
        objectName: "learnAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "learnBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "learnTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * 110)
            elide: Text.ElideRight
            text: qsTr("tLEARN")
            font.pixelSize: 25
        }
        AppBarMessageActions {
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    body: Flickable {
        id: body
        objectName: "learnBody"
        readonly property bool wideLayout: width >= 720
        readonly property real inner: width - 32
        clip: true
        contentWidth: width
        contentHeight: (wideLayout ? Math.max(video.height, side.height) : side.height + 24 + video.height) + 32
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: side
            x: body.wideLayout ? 16 + video.width + 16 : 16
            y: 16
            width: body.wideLayout ? (body.inner - 16) * 2 / 5 : body.inner
            spacing: 16
            LearnAdCard { width: parent.width }
            LearnNewsletterCard { width: parent.width }
        }
        YoutubePlaylistCard {
            id: video
            x: 16
            y: body.wideLayout ? 16 : side.y + side.height + 24
            width: body.wideLayout ? (body.inner - 16) * 3 / 5 : body.inner
        }
    }
}
