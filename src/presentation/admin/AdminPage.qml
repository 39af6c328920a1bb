// The administrators' list of all users: ordered by the server on the chosen column,
// filtered here by mail and names, the column's distribution as a chart and one card
// per user with messages, profile, gardens and event log.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Profile
import Hortana.Admin

Page {
    id: page
    objectName: "adminPage"

    property bool searchMode: false
    property bool chartExpanded: true
    readonly property alias users: usersModel

    function toggleSearch() {
        if (searchMode) {
            searchField.text = ""
            usersModel.query = ""
        }
        searchMode = !searchMode
        if (searchMode)
            searchField.forceActiveFocus()
    }

    AdminUsersModel {
        id: usersModel
        objectName: "adminUsersModel"
        Component.onCompleted: load()
        onGardensLoaded: (userId, gardens) => Dialogs.open(gardensDialog, page, {gardens: gardens})
    }

    header: ToolBar {
        objectName: "adminPageBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            objectName: "adminPageBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "adminPageTitle"
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.right: actions.left
            anchors.verticalCenter: parent.verticalCenter
            visible: !page.searchMode
            elide: Text.ElideRight
            font.pixelSize: 20
            text: qsTr("ADMINPAGE")
        }
        TextField {
            id: searchField
            objectName: "adminSearchField"
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.right: actions.left
            anchors.verticalCenter: parent.verticalCenter
            visible: page.searchMode
            placeholderText: "Search email, firstname, lastname..."
            placeholderTextColor: Qt.rgba(1, 1, 1, 0.7)
            color: "white"
            background: Item {}
            onTextChanged: usersModel.query = text
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            ToolButton {
                objectName: page.searchMode ? "adminSearchClose" : "adminSearchButton"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                text: page.searchMode ? "close" : "search"
                onClicked: page.toggleSearch()
            }
            ToolButton {
                objectName: "adminSortButton"
                visible: !page.searchMode
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                text: "sort"
                onClicked: sortMenu.open()
                Menu {
                    id: sortMenu
                    objectName: "adminSortMenu"
                    y: parent.height
                    Instantiator {
                        model: usersModel.sortEntries
                        delegate: MenuItem {
                            required property var modelData
                            objectName: "adminSort_" + modelData.column
                            text: qsTr(modelData.titleKey)
                                  + (usersModel.sortColumn === modelData.column ? (usersModel.ascending ? "  ↑" : "  ↓") : "")
                            onTriggered: usersModel.chooseSort(modelData.column)
                        }
                        onObjectAdded: (index, object) => sortMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => sortMenu.removeItem(object)
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "adminUsersList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: usersModel
        spacing: 8
        header: Column {
            width: list.width
            bottomPadding: 8
            ItemDelegate {
                objectName: "adminChartSection"
                width: parent.width
                text: "User-Chart"
                font.bold: true
                onClicked: page.chartExpanded = !page.chartExpanded
                Label {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    text: page.chartExpanded ? "expand_less" : "expand_more"
                }
            }
            AdminUserStatsChart {
                width: parent.width
                visible: page.chartExpanded
                height: visible ? implicitHeight : 0
                buckets: usersModel.buckets
                axisTop: usersModel.axisTop
            }
        }
        delegate: Item {
            id: slot
            required property var model
            required property int index
            width: list.width
            height: userCard.implicitHeight
            AdminUserCard {
                id: userCard
                x: 8
                width: parent.width - 16
                user: slot.model
                onMessageRequested: Dialogs.open(messageSheet, page, {
                    targetUserId: slot.model.userId,
                    targetName: slot.model.nickname !== "" ? slot.model.nickname : qsTr("tUNKNOWN_USER"),
                    targetUserAvatarUrl: slot.model.avatarUrl,
                    linkedEntities: ({type: "admin_contact"})
                })
                onProfileRequested: Dialogs.open(profileDialog, page, {userId: slot.model.userId})
                onGardensRequested: usersModel.loadGardens(slot.model.userId)
                onLogsRequested: Dialogs.open(logsDialog, page, {userId: slot.model.userId})
            }
        }
    }

    Component {
        id: messageSheet
        GenericMessageBottomSheet {}
    }
    Component {
        id: profileDialog
        Dialog {
            objectName: "adminProfileDialog"
            property alias userId: information.userId
            anchors.centerIn: parent
            width: Math.min(460, parent.width - 32)
            modal: true
            title: qsTr("tUSER_INFORMATION")
            UserInformationView { id: information; width: parent.width }
            footer: DialogButtonBox {
                Button {
                    objectName: "adminProfileClose"
                    flat: true
                    text: qsTr("tCLOSE")
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
            }
        }
    }
    Component {
        id: gardensDialog
        Dialog {
            id: gardens
            objectName: "adminGardensDialog"
            property var gardens: []
            anchors.centerIn: parent
            width: Math.min(500, parent.width - 32)
            height: Math.min(gardenList.contentHeight + 100, parent.height - 64)
            modal: true
            title: qsTr("tUSER_GARDENS")
            ListView {
                id: gardenList
                anchors.fill: parent
                clip: true
                model: gardens.gardens
                delegate: ItemDelegate {
                    required property var modelData
                    objectName: "adminGarden_" + modelData.id
                    width: gardenList.width
                    contentItem: Row {
                        spacing: 16
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            font.family: "Material Icons"
                            font.pixelSize: 22
                            text: "eco"
                            color: "#2e7d32"
                        }
                        Column {
                            Label { text: modelData.name; font.pixelSize: 15 }
                            Label { text: "ID: " + modelData.id; font.pixelSize: 12; color: "grey" }
                        }
                    }
                    onClicked: {
                        gardens.close()
                        usersModel.prepareGarden(modelData.id)
                        Destinations.activate({verb: "push", route: "GardenDetailRoute",
                                               args: {gardenId: modelData.id, isOwningGarden: false}})
                    }
                }
            }
        }
    }
    Component {
        id: logsDialog
        Dialog {
            objectName: "adminLogsDialog"
            property alias userId: table.userId
            anchors.centerIn: parent
            width: Math.min(800, parent.width - 16)
            height: Math.min(500, parent.height - 16)
            modal: true
            padding: 0
            UserLogsTable { id: table; anchors.fill: parent }
        }
    }
}
