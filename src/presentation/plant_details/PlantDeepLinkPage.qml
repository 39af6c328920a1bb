// A plant link's page: resolves the link's slug to a catalogue plant and gives its place to
// the plant's details (shown as the trading card), or says that no such plant exists.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.PlantCards
import Hortana.PlantDetails

Page {
    id: page
    objectName: "plantDeepLinkPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    readonly property string latinSlug: routeArgs.latinSlug || ""

    PlantSlugResolver {
        id: resolver
        objectName: "slugResolver"
        slug: page.latinSlug
        onFound: plant => {
            CardDesigns.selectPlant(plant)
            // The link page leaves the stack: back from the details skips it.
            Destinations.activate({ verb: "replace", route: "DetailsRoute",
                                    args: { plant: plant, scrollToComments: false } })
        }
    }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        ToolButton {
            objectName: "deepLinkBack"
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            text: "arrow_back"
            onClicked: if (AppRoot.router) AppRoot.router.maybePopPage()
        }
    }

    BusyIndicator {
        objectName: "deepLinkResolving"
        anchors.centerIn: parent
        visible: !resolver.notFound
        running: visible
    }

    ColumnLayout {
        objectName: "deepLinkNotFound"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        visible: resolver.notFound
        spacing: 0
        Label {
            Layout.alignment: Qt.AlignHCenter
            font.family: "Material Icons"
            font.pixelSize: 48
            color: page.Material.primary
            text: "eco"
        }
        Item { implicitHeight: 16 }
        Label {
            objectName: "deepLinkNotFoundTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.Medium
            text: qsTr("tPLANT_LINK_NOT_FOUND")
        }
        Item { implicitHeight: 8 }
        Label {
            objectName: "deepLinkSlug"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 12
            text: page.latinSlug.replace(/_/g, " ")
        }
        Item { implicitHeight: 20 }
        Button {
            objectName: "deepLinkGoHome"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("tGO_HOME")
            font.capitalization: Font.MixedCase
            highlighted: true
            onClicked: Destinations.activate({ verb: "replaceAll", route: "HomeRoute" })
        }
    }
}
