// The full page of one public garden, read-only: its cover bar, the owner, counts, tags
// and awards; its map, description, vision, variety, plants by layer, panels and latest
// events (two columns when the window is wider than high); like, share, the owner's
// profile, a message to the owner and the garden on a map.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Gardens
import Hortana.Shell
import Hortana.Social
import Hortana.Statistics
import Hortana.Community

Page {
    id: page
    objectName: "publicGardenPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias pageModel: pageState
    readonly property alias gardenModel: gardenState
    readonly property var values: gardenState.values
    readonly property bool shown: pageState.state === "shown"
    readonly property bool landscape: width > height
    readonly property string thumbnail: "assets/photos/gt_" + (values.typeName || "open") + ".jpg"
    readonly property string nickname: values.nickname || ""
    property bool chartShown: false

    PublicGardenPageModel {
        id: pageState
        gardenId: page.routeArgs && page.routeArgs.gardenId !== undefined ? Number(page.routeArgs.gardenId) : 0
        preloaded: page.routeArgs ? page.routeArgs.preloaded : undefined
        onOffline: SnackBars.show(qsTr("tOFFLINE_GENERIC"), "error")
    }
    CommunityGardenPopupModel {
        id: gardenState
        garden: pageState.garden
        onOwnerProfileFound: userId => Destinations.activate({verb: "push", route: "UserProfileRoute", args: {userId: userId}})
        onMapGardenReady: garden => {
            if (AppRoot.router)
                AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Community/PublicGardenMapPage.qml", {garden: garden})
        }
    }
    GardenCoverSource {
        id: coverSource
        path: page.values.coverPath || ""
    }
    GardenEntryMessageBottomSheet { id: message }

    function openShare() {
        if (!page.shown || page.values.gardenId === undefined)
            return
        Dialogs.open(shareSheet, page, {gardenId: Number(page.values.gardenId), gardenName: page.values.name || ""})
    }
    Component {
        id: shareSheet
        PublicGardenShareSheet {}
    }

    // Loading and not found: a plain bar with the way back.
    header: ToolBar {
        visible: !page.shown
        Material.background: Material.primary
        Material.foreground: "white"
        ToolButton {
            objectName: "publicGardenBack"
            visible: AppRoot.router ? AppRoot.router.depth > 1 : false
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            text: "arrow_back"
            onClicked: if (AppRoot.router) AppRoot.router.maybePopPage()
        }
    }

    BusyIndicator {
        objectName: "publicGardenLoading"
        anchors.centerIn: parent
        visible: pageState.state === "loading"
        running: visible
    }

    ColumnLayout {
        objectName: "publicGardenNotFound"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        visible: pageState.state === "notFound"
        spacing: 16
        Label {
            Layout.alignment: Qt.AlignHCenter
            font.family: "Material Icons"
            font.pixelSize: 48
            color: page.Material.primary
            text: "yard"
        }
        Label {
            objectName: "publicGardenNotFoundText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.Medium
            text: qsTr("tGARDEN_NOT_FOUND")
        }
        Button {
            objectName: "publicGardenGoHome"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("tGO_HOME")
            font.capitalization: Font.MixedCase
            highlighted: true
            onClicked: Destinations.activate({verb: "replaceAll", route: "HomeRoute"})
        }
    }

    Flickable {
        id: scroll
        objectName: "publicGardenScroll"
        anchors.fill: parent
        visible: page.shown
        clip: true
        // Always scrollable, even when the content is short.
        contentHeight: Math.max(content.implicitHeight, height + 1)
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: scroll.width

            // Room for the cover bar at its full height.
            Item { width: 1; height: 220 }

            Column {
                id: profileHeader
                objectName: "publicGardenHeader"
                x: 16
                width: parent.width - 32
                topPadding: 12
                spacing: 10

                RowLayout {
                    width: parent.width
                    spacing: 12
                    Item {
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 56
                        SafeAssetImage {
                            id: roundPicture
                            objectName: "publicGardenRoundPicture"
                            anchors.fill: parent
                            visible: false
                            path: (page.values.coverPath || "") !== "" ? coverSource.source : (page.values.ownerAvatarUrl || "")
                            fallbackPath: page.thumbnail
                        }
                        OpacityMask {
                            anchors.fill: parent
                            source: roundPicture
                            maskSource: Rectangle { width: 56; height: 56; radius: 28 }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 28
                            color: "transparent"
                            border.width: 1
                            border.color: Qt.rgba(0, 0, 0, 0.06)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "publicGardenName"
                            Layout.fillWidth: true
                            text: page.values.name || ""
                            font.pixelSize: 24
                            font.bold: true
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "publicGardenOwnerLink"
                            Layout.fillWidth: true
                            visible: page.nickname !== ""
                            text: qsTr("tFROM") + " " + page.nickname
                            color: page.Material.accent
                            font.bold: true
                            font.underline: true
                            elide: Text.ElideRight
                            TapHandler { onTapped: gardenState.openOwnerProfile() }
                        }
                    }
                    Loader {
                        active: page.values.gardenId !== undefined
                        sourceComponent: GardenLikeButton {
                            objectName: "publicGardenLike"
                            gardenId: page.values.gardenId
                            likesCount: page.values.likesCount || 0
                            iconSize: 26
                            fontSize: 14
                        }
                    }
                    ToolButton {
                        objectName: "publicGardenShare"
                        text: "share"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: 22
                        ToolTip.text: qsTr("tSHARE")
                        ToolTip.visible: hovered
                        onClicked: page.openShare()
                    }
                }

                Row {
                    objectName: "publicGardenPlace"
                    spacing: 6
                    visible: (page.values.countryCode || "") !== "" || (page.values.postalCode || "") !== ""
                    Loader {
                        active: (page.values.countryCode || "") !== ""
                        visible: active
                        width: 22
                        height: 15
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: CountryFlag {
                            code: page.values.countryCode
                            radius: 3
                        }
                    }
                    Label {
                        objectName: "publicGardenPostalCode"
                        visible: text !== ""
                        text: page.values.postalCode || ""
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }

                Flow {
                    objectName: "publicGardenCounts"
                    width: parent.width
                    spacing: 16
                    Stat { objectName: "publicGardenPlants"; glyph: "local_florist"; value: page.values.plantCount || 0 }
                    Stat { objectName: "publicGardenSpecies"; glyph: "eco"; value: page.values.speciesCount || 0 }
                    Stat { objectName: "publicGardenLayers"; glyph: "layers"; value: page.values.layerCount || 0 }
                    Stat { objectName: "publicGardenLikes"; glyph: "favorite"; value: page.values.likesCount || 0 }
                    Stat { objectName: "publicGardenViews"; glyph: "visibility"; value: page.values.viewsCount || 0 }
                }

                Flow {
                    objectName: "publicGardenTags"
                    width: parent.width
                    visible: (page.values.tags || []).length > 0
                    spacing: 6
                    Repeater {
                        model: page.values.tags || []
                        Rectangle {
                            width: tagText.implicitWidth + 16
                            height: 26
                            radius: 8
                            color: "transparent"
                            border.width: 1
                            border.color: page.Material.dividerColor
                            Label {
                                id: tagText
                                anchors.centerIn: parent
                                text: modelData
                                font.pixelSize: 12
                            }
                        }
                    }
                }

                Flow {
                    objectName: "publicGardenAwards"
                    width: parent.width
                    visible: (page.values.awards || []).length > 0
                    spacing: 6
                    Repeater {
                        model: page.values.awards || []
                        SafeAssetImage {
                            width: 36
                            height: 36
                            path: modelData.icon
                            fit: Image.PreserveAspectFit
                            HoverHandler { id: awardHover }
                            ToolTip.text: qsTr(modelData.titleKey)
                            ToolTip.visible: awardHover.hovered
                        }
                    }
                }

                Rectangle { width: parent.width; height: 1; color: page.Material.dividerColor }
            }

            // The sections, in one column or two.
            Item { width: 1; height: 12 }
            Flow {
                id: body
                objectName: "publicGardenBody"
                x: 16
                width: parent.width - 32
                spacing: 20
                readonly property real columnWidth: page.landscape ? (width - spacing) / 2 : width

                Column {
                    objectName: "publicGardenFirstColumn"
                    width: body.columnWidth
                    Repeater {
                        model: page.landscape ? [mapSection, descriptionSection, visionSection, varietySection, eventsSection]
                                              : [mapSection, descriptionSection, visionSection, varietySection,
                                                 plantsSection, panelsSection, eventsSection]
                        Loader {
                            width: body.columnWidth
                            sourceComponent: modelData
                        }
                    }
                }
                Column {
                    objectName: "publicGardenSecondColumn"
                    width: body.columnWidth
                    visible: page.landscape
                    Repeater {
                        model: page.landscape ? [plantsSection, panelsSection] : []
                        Loader {
                            width: body.columnWidth
                            sourceComponent: modelData
                        }
                    }
                }
            }
            Item { width: 1; height: page.nickname !== "" || page.values.hasOwner ? 72 : 16 }
        }
    }

    // The cover bar: 220 high at the top, shrinking to 56 as the page scrolls.
    Item {
        id: coverBar
        objectName: "publicGardenCoverBar"
        visible: page.shown
        width: parent.width
        height: Math.min(220, Math.max(56, 220 - scroll.contentY))
        clip: true

        SafeAssetImage {
            objectName: "publicGardenCover"
            anchors.fill: parent
            path: coverSource.source
            fallbackPath: page.thumbnail
            fit: Image.PreserveAspectCrop
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.45) }
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.54) }
            }
        }
        ToolButton {
            objectName: "publicGardenCoverBack"
            x: 4
            y: 4
            text: "arrow_back"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 24
            Material.foreground: "white"
            onClicked: if (AppRoot.router) AppRoot.router.maybePopPage()
        }
        Label {
            id: coverTitle
            objectName: "publicGardenCoverTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 56
            anchors.rightMargin: 56
            anchors.bottomMargin: 12
            text: page.values.name || ""
            color: "white"
            font.bold: true
            font.pixelSize: 20
            elide: Text.ElideRight
            maximumLineCount: 1
            layer.enabled: true
            layer.effect: DropShadow {
                radius: 6
                samples: 13
                color: Qt.rgba(0, 0, 0, 0.54)
            }
        }
    }

    // The contact bar.
    Button {
        objectName: "publicGardenContact"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 48
        visible: page.shown && page.values.hasOwner === true
        highlighted: true
        text: (page.nickname.length > 15 ? qsTr("tUSER") : page.nickname) + " " + qsTr("tTOCONTACT")
        icon.source: ""
        onClicked: message.show(page.values)
    }

    Component {
        id: mapSection
        SectionCard {
            objectName: "publicGardenMapSection"
            visible: page.values.hasMap === true
            SectionTitle { text: qsTr("tGARDENMAP") }
            BodyText { text: qsTr("tPUBLIC_MAP_HINT") }
            Button {
                objectName: "publicGardenViewOnMap"
                width: parent.width
                text: qsTr("tVIEW_ON_MAP")
                highlighted: true
                font.capitalization: Font.MixedCase
                contentItem: Row {
                    spacing: 8
                    Label {
                        text: "map"
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        text: qsTr("tVIEW_ON_MAP")
                        color: "white"
                        font.weight: Font.Medium
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    anchors.centerIn: parent
                }
                onClicked: gardenState.requestMapGarden()
            }
        }
    }
    Component {
        id: descriptionSection
        SectionCard {
            objectName: "publicGardenDescriptionSection"
            visible: (page.values.description || "") !== ""
            SectionTitle { text: qsTr("tGARDEN_DESCRIPTION") }
            BodyText { objectName: "publicGardenDescription"; text: page.values.description || "" }
        }
    }
    Component {
        id: visionSection
        SectionCard {
            objectName: "publicGardenVisionSection"
            visible: page.values.hasVision === true
            PublicGardenVision {
                width: parent.width
                values: page.values
                namePrefix: "publicGarden"
                chartShown: page.chartShown
                onChartShownChanged: page.chartShown = chartShown
            }
        }
    }
    Component {
        id: varietySection
        SectionCard {
            objectName: "publicGardenVarietySection"
            visible: (page.values.speciesText || "") !== ""
            SectionTitle { text: qsTr("tVARIETY_OVERVIEW") }
            BodyText { objectName: "publicGardenSpeciesText"; text: page.values.speciesText || "" }
        }
    }
    Component {
        id: plantsSection
        SectionCard {
            objectName: "publicGardenPlantsSection"
            visible: gardenState.layers.length > 0
            SectionTitle { text: qsTr("tPLANTS_OVERVIEW") }
            PublicGardenLayerGroups {
                width: parent.width
                model: gardenState
                namePrefix: "publicGarden"
            }
        }
    }
    Component {
        id: panelsSection
        SectionCard {
            objectName: "publicGardenPanelsSection"
            visible: gardenState.panelsState !== "loaded" || gardenState.fullPlants.count > 0
            PublicGardenPanels {
                width: parent.width
                model: gardenState
                namePrefix: "publicGarden"
            }
        }
    }
    Component {
        id: eventsSection
        SectionCard {
            objectName: "publicGardenEventsSection"
            visible: page.values.gardenId !== undefined
            RecentGardenEventsWidget {
                width: parent.width
                gardenId: page.values.gardenId !== undefined ? page.values.gardenId : 0
                limit: 20
                publicGarden: true
            }
        }
    }

    // A section's card: full width, rounded 16, a light border, 16 below.
    component SectionCard: Item {
        default property alias content: inner.data
        implicitHeight: visible ? frame.height + 16 : 0
        height: implicitHeight
        Rectangle {
            id: frame
            width: parent.width
            height: inner.implicitHeight + 28
            radius: 16
            color: page.Material.dialogColor
            border.width: 1
            border.color: Qt.rgba(page.Material.dividerColor.r, page.Material.dividerColor.g,
                                  page.Material.dividerColor.b, page.Material.dividerColor.a * 0.4)
            Column {
                id: inner
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 8
            }
        }
    }
    component SectionTitle: Label {
        font.pixelSize: 14
        font.weight: Font.Medium
    }
    component BodyText: Label {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }
    component Stat: Row {
        property string glyph
        property int value: 0
        spacing: 4
        Label {
            text: parent.glyph
            font.family: "Material Icons"
            font.pixelSize: 18
            color: page.Material.accent
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: parent.objectName + "Value"
            text: parent.value
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
