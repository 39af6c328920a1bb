// One market entry in full: its photos turning every 15 s when there are several, kind and
// title in the kind's colour, place, description, photo strip and author; anyone may
// contact the author about it, report it or block the author; the author and
// administrators edit and delete it from the menu.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Shell
import Hortana.Social
import Hortana.Market

Page {
    id: page
    objectName: "marketEntryDetailPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias detail: detail
    readonly property var entry: detail.entry
    readonly property var photos: entry.imageUrls || []
    readonly property color kindColor: MarketVocabulary.kindColor(entry.isOffer !== false)

    MarketEntryDetailModel {
        id: detail
        onRemoved: {
            SnackBars.show(qsTr("entry_deleted"))
            Destinations.activate({verb: "push", route: "MarketRoute"})
        }
        onRemoveFailed: SnackBars.show(qsTr("delete_failed"), "error")
    }
    // After the route's arguments are in place.
    Component.onCompleted: Qt.callLater(() => detail.start(page.routeArgs.entry, page.routeArgs.entryId || ""))

    // A report of this page's own, told only once it is stored.
    property bool reporting: false
    Connections {
        target: CommunityActions
        enabled: page.reporting
        function onReportFiled() { page.reporting = false; SnackBars.show(qsTr("tENTRY_REPORTED")) }
        function onReportRefused(message) { page.reporting = false; SnackBars.show(message, "error") }
    }
    function reportEntry() {
        Dialogs.open(reportDialog, page, {})
    }
    function blockAuthor() {
        if (detail.isAuthor)
            return
        const refusal = CommunityActions.blockRefusal(entry.userId)
        if (refusal !== "")
            SnackBars.show(refusal)
        else
            Dialogs.open(blockDialog, page, {nickname: entry.userNickname || ""})
    }
    function contactAuthor() {
        if (detail.isAuthor || !DirectMessages.canMessage(entry.userId))
            return
        Dialogs.open(messageSheet, page, {
            targetUserId: entry.userId,
            targetName: entry.userNickname || "",
            targetUserAvatarUrl: entry.userAvatarUrl || "",
            prefilledText: "",
            linkedEntities: detail.contactRecord()
        })
    }

    Component {
        id: reportDialog
        ReportDialog {
            onAnswered: (text) => {
                if (detail.isAuthor || text.trim() === "")
                    return
                // Listening before it is filed: a report may be answered at once.
                page.reporting = true
                if (!CommunityActions.reportContent("market_entry", page.entry.id, page.entry.userId, text,
                                                    page.entry.description || ""))
                    page.reporting = false
            }
        }
    }
    Component {
        id: blockDialog
        BlockUserDialog {
            onConfirmed: (spam, alsoReport) => CommunityActions.blockUser(page.entry.id, "market_entry_user",
                                                                          page.entry.userId, spam, alsoReport)
        }
    }
    Component {
        id: deleteDialog
        ConfirmDeleteDialog {
            objectName: "deleteEntryDialog"
            title: qsTr("delete_entry")
            message: qsTr("delete_entry_confirmation")
            onAnswered: (yes) => { if (yes) detail.remove() }
        }
    }
    Component { id: messageSheet; GenericMessageBottomSheet {} }

    header: ToolBar {
        objectName: "marketEntryAppBar"
        Material.background: detail.status === "loaded" ? page.kindColor : Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "marketEntryBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "marketEntryAppBarTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * 64)
            elide: Text.ElideRight
            text: page.entry.title || ""
            font.pixelSize: 20
        }
        ToolButton {
            id: menuButton
            objectName: "marketEntryMenuButton"
            visible: detail.canManage
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: "more_vert"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            onClicked: entryMenu.open()
            Menu {
                id: entryMenu
                objectName: "marketEntryMenu"
                y: menuButton.height
                MenuItem {
                    objectName: "marketEntryMenuEdit"
                    height: 48
                    text: qsTr("tEDIT")
                    onTriggered: Destinations.activate({verb: "push", route: "MarketEntryFormRoute",
                                                        args: {initialEntry: page.entry}})
                }
                MenuItem {
                    objectName: "marketEntryMenuDelete"
                    height: 48
                    text: qsTr("tDELETE")
                    Material.foreground: Material.color(Material.Red)
                    onTriggered: Dialogs.open(deleteDialog, page, {})
                }
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: detail.status === "loading"
        visible: running
    }
    Label {
        objectName: "marketEntryNotFound"
        anchors.centerIn: parent
        visible: detail.status === "notFound"
        text: qsTr("tENTRY_NOT_FOUND")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: detail.status === "loaded"

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: content.implicitHeight + 24
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content
                width: parent.width
                spacing: 12

                SwipeView {
                    id: carousel
                    objectName: "marketEntryCarousel"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 250
                    clip: true
                    interactive: page.photos.length > 1
                    Repeater {
                        model: page.photos.length > 0 ? page.photos : [""]
                        SafeAssetImage {
                            objectName: "marketEntryPhoto"
                            path: modelData
                            // A photo that fails shows the category's picture.
                            fallbackPath: MarketVocabulary.categoryPhoto(page.entry.category || "")
                        }
                    }
                }
                CarouselTicker {
                    objectName: "marketEntryCarouselTicker"
                    interval: 15000
                    running: page.photos.length > 1 && page.visible
                    onTick: carousel.currentIndex = (carousel.currentIndex + 1) % carousel.count
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    Label {
                        objectName: "marketEntryKindIcon"
                        font.family: "Material Icons"
                        font.pixelSize: 26
                        color: page.kindColor
                        text: MarketVocabulary.kindIcon(page.entry.isOffer !== false)
                    }
                    Label {
                        objectName: "marketEntryTitle"
                        Layout.fillWidth: true
                        text: page.entry.title || ""
                        color: page.kindColor
                        font.pixelSize: 22
                        wrapMode: Text.Wrap
                    }
                }
                RowLayout {
                    Layout.leftMargin: 16
                    spacing: 6
                    Label { font.family: "Material Icons"; font.pixelSize: 20; text: "location_on"; color: "#616161" }
                    Label { objectName: "marketEntryPostalCode"; text: page.entry.postalCode || "" }
                }
                Label {
                    Layout.leftMargin: 16
                    text: qsTr("tDESCRIPTION")
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
                Label {
                    objectName: "marketEntryDescription"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    text: page.entry.description || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                }
                Label {
                    visible: page.photos.length > 0
                    Layout.leftMargin: 16
                    text: qsTr("tUPLOAD_IMAGES")
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
                ListView {
                    objectName: "marketEntryPhotoStrip"
                    visible: page.photos.length > 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: 150
                    Layout.leftMargin: 16
                    orientation: ListView.Horizontal
                    spacing: 8
                    clip: true
                    model: page.photos
                    delegate: SafeAssetImage {
                        id: stripPhoto
                        width: 150
                        height: 150
                        path: modelData
                        layer.enabled: true
                        layer.effect: OpacityMask {
                            maskSource: CornerMask {
                                width: stripPhoto.width
                                height: stripPhoto.height
                                topLeft: 8
                                topRight: 8
                                bottomRight: 8
                                bottomLeft: 8
                            }
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 6
                    CountryFlag {
                        visible: (page.entry.countryCode || "") !== ""
                        code: (page.entry.countryCode || "").toUpperCase()
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 16
                    }
                    Label { text: page.entry.postalCode || ""; color: "#757575" }
                    Item { Layout.fillWidth: true }
                    Label {
                        objectName: "marketEntryAuthor"
                        text: qsTr("tFROM") + " " + (page.entry.userNickname || "") + " – "
                              + (page.entry.createdAt ? ViewText.relativeTime(page.entry.createdAt) : "")
                        color: "#757575"
                        font.pixelSize: 12
                        TapHandler {
                            onTapped: Destinations.activate({verb: "push", route: "UserProfileRoute",
                                                             args: {userId: page.entry.userId}})
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; Layout.leftMargin: 16; Layout.rightMargin: 16; height: 1; color: "#E0E0E0" }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Button {
                        objectName: "marketEntryReport"
                        flat: true
                        font.pixelSize: 12
                        Material.foreground: "#757575"
                        text: "\u26A0 " + qsTr("tREPORT_ENTRY")
                        onClicked: page.reportEntry()
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "marketEntryBlock"
                        flat: true
                        font.pixelSize: 12
                        Material.foreground: "#757575"
                        text: "\u2298 " + qsTr("tBLOCK_USER")
                        onClicked: page.blockAuthor()
                    }
                }
            }
        }

        Button {
            objectName: "marketEntryContact"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            Layout.margins: 8
            highlighted: true
            text: qsTr("tCONTACT_USER")
            onClicked: page.contactAuthor()
        }
    }
}
