// The consultant's client book in the garden section: the clients newest first, searched
// by name, each card opening the client's page; a client is added by name at the bottom
// or through the full form behind the app bar's add button.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Garden
import Hortana.Clients

Page {
    id: page
    objectName: "gardenClientsPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias model: book

    ClientBookModel {
        id: book
        gardensLabel: qsTr("tGARDENS")
        createdLabel: qsTr("tCREATED_AT")
        onNotice: key => SnackBars.show(qsTr(key), "plain")
        onQuickAdded: quickAddField.clear()
    }
    Component.onCompleted: book.load()

    function openAddClient() {
        if (AppRoot.router)
            AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Clients/AddClientPage.qml",
                                    {gardens: book.gardens, book: book})
    }
    function quickAdd() {
        if (!book.adding)
            book.quickAdd(quickAddField.text)
    }

    ResponsiveMainScaffold {
        anchors.fill: parent
        selectedIndex: 2
        sectionDestinations: Destinations.gardenSectionDestinations()
        selectedSectionIndex: 3
        bottomBar: Component { AppBottomBarGarden { currentIndex: 4 } }
        appBar: ToolBar {
            objectName: "gardenClientsAppBar"
            Material.background: AppRoot.theme ? AppRoot.theme.strongAccent : Material.primary
            Material.foreground: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
            BackArrow {
                objectName: "gardenClientsBack"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                objectName: "gardenClientsTitle"
                anchors.centerIn: parent
                text: qsTr("tCLIENTS")
                font.pixelSize: 25
            }
            ToolButton {
                objectName: "gardenClientsAdd"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: "person_add"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                ToolTip.text: qsTr("tADD_CLIENT")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                onClicked: page.openAddClient()
            }
        }
        body: ColumnLayout {
            spacing: 8
            TextField {
                objectName: "gardenClientsSearch"
                Layout.fillWidth: true
                Layout.margins: 12
                Layout.bottomMargin: 0
                placeholderText: qsTr("tSEARCH_NAME")
                leftPadding: 40
                onTextChanged: book.searchText = text
                Label {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    text: "search"
                    opacity: 0.6
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                BusyIndicator {
                    objectName: "gardenClientsLoading"
                    anchors.centerIn: parent
                    running: book.loading
                    visible: running
                }
                Label {
                    objectName: "gardenClientsEmpty"
                    anchors.centerIn: parent
                    visible: !book.loading && book.clients.length === 0
                    text: qsTr("tNO_CLIENTS")
                }
                ListView {
                    id: list
                    objectName: "gardenClientsList"
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    visible: !book.loading && count > 0
                    clip: true
                    spacing: 8
                    model: book.clients
                    delegate: ItemDelegate {
                        id: card
                        required property var modelData
                        objectName: "clientCard"
                        width: list.width
                        padding: 12
                        onClicked: book.openClient(modelData.row)
                        background: Rectangle {
                            radius: 12
                            color: card.down ? Qt.darker(card.Material.dialogColor, 1.05) : card.Material.dialogColor
                            border.color: Qt.rgba(0, 0, 0, 0.1)
                        }
                        contentItem: RowLayout {
                            spacing: 16
                            Label {
                                font.family: "Material Icons"
                                font.pixelSize: 26
                                text: "person"
                                opacity: 0.7
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    objectName: "clientCardName"
                                    Layout.fillWidth: true
                                    text: card.modelData.name
                                    font.pixelSize: 16
                                    elide: Text.ElideRight
                                }
                                Label {
                                    objectName: "clientCardSubtitle"
                                    Layout.fillWidth: true
                                    text: card.modelData.subtitle
                                    font.pixelSize: 13
                                    opacity: 0.75
                                    wrapMode: Text.Wrap
                                }
                            }
                            Label {
                                font.family: "Material Icons"
                                font.pixelSize: 22
                                text: "arrow_forward_ios"
                                opacity: 0.6
                            }
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 8
                TextField {
                    id: quickAddField
                    objectName: "gardenClientsQuickAddField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("tENTER_CLIENT_NAME")
                    onAccepted: page.quickAdd()
                    background: Rectangle {
                        radius: 30
                        color: "transparent"
                        border.color: quickAddField.activeFocus ? quickAddField.Material.accent : quickAddField.Material.hintTextColor
                        border.width: quickAddField.activeFocus ? 2 : 1
                    }
                    leftPadding: 20
                    rightPadding: 20
                }
                RoundButton {
                    objectName: "gardenClientsQuickAdd"
                    implicitWidth: 44
                    implicitHeight: 44
                    padding: 0
                    Material.background: book.adding ? "#9e9e9e" : Material.primary
                    text: book.adding ? "" : "add"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 24
                    Material.foreground: "white"
                    onClicked: page.quickAdd()
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        running: book.adding
                        visible: running
                        Material.accent: "white"
                    }
                }
            }
        }
    }
}
