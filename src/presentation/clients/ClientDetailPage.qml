// One client of the book in four tabs: the basis data, the notes, the hours and the
// gardens assigned. Save stores the basis data and the gardens with one update; delete
// asks first. Either closes the page with true, so the book loads again.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Clients

Page {
    id: page
    objectName: "clientDetailPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias model: detail
    property bool nameMissing: false

    ClientDetailModel {
        id: detail
        client: page.routeArgs.client || ({})
        allGardens: page.routeArgs.allGardens || []
        onNotice: key => SnackBars.show(qsTr(key), "plain")
        onDone: {
            if (AppRoot.router)
                AppRoot.router.popPage(true)
        }
    }

    function save() {
        nameMissing = basis.nameText.trim() === ""
        if (nameMissing) {
            tabs.currentIndex = 0
            return
        }
        detail.save(basis.fields())
    }

    header: ToolBar {
        objectName: "clientDetailAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: column.implicitHeight
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                spacing: 4
                BackArrow { Layout.leftMargin: 4 }
                Label {
                    objectName: "clientDetailTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: detail.clientName
                    font.pixelSize: 20
                    elide: Text.ElideRight
                }
                BusyIndicator {
                    objectName: "clientDetailSaving"
                    visible: detail.saving
                    running: visible
                    implicitWidth: 20
                    implicitHeight: 20
                    Material.accent: "white"
                }
                ToolButton {
                    objectName: "clientDetailSave"
                    visible: !detail.saving
                    enabled: !detail.busy
                    text: "save"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 24
                    ToolTip.text: qsTr("tSAVE")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    onClicked: page.save()
                }
                ToolButton {
                    objectName: "clientDetailDelete"
                    enabled: !detail.busy
                    text: "delete"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 24
                    ToolTip.text: qsTr("tDELETE")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    onClicked: Dialogs.open(confirmDelete, page, {})
                }
            }
            TabBar {
                id: tabs
                objectName: "clientDetailTabs"
                Layout.fillWidth: true
                Material.background: "transparent"
                Material.accent: "white"
                Repeater {
                    model: [["tBASIS", "person"], ["tNOTES_TAB", "note"], ["tHOURS_TAB", "schedule"],
                            ["tGARDENS", "yard"]] // fixed for the layout's life
                    delegate: TabButton {
                        required property var modelData
                        required property int index
                        objectName: "clientDetailTab_" + modelData[0]
                        contentItem: Column {
                            spacing: 2
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                font.family: "Material Icons"
                                font.pixelSize: 20
                                text: modelData[1]
                                color: "white"
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr(modelData[0])
                                color: "white"
                                font.pixelSize: 13
                            }
                        }
                    }
                }
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex
        ClientBasisTab {
            id: basis
            model: detail
            enabled: !detail.busy
            nameMissing: page.nameMissing
        }
        Loader {
            active: tabs.currentIndex === 1
            sourceComponent: ClientNotesTab { clientId: detail.clientId }
        }
        Loader {
            active: tabs.currentIndex === 2
            sourceComponent: ClientHoursTab { clientId: detail.clientId; clientName: detail.clientName }
        }
        ClientGardensTab {
            model: detail
        }
    }

    Component {
        id: confirmDelete
        ConfirmDeleteDialog {
            objectName: "clientDetailConfirmDelete"
            title: qsTr("tDELETE_CLIENT")
            message: I18n.format(qsTr("tDELETE_CLIENT_CONFIRMATION"), {name: detail.clientName})
            onAnswered: yes => { if (yes) detail.remove() }
        }
    }
}
