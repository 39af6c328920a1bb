// One user of the overview: message, picture and gardens on the left; name, mail,
// flags, dates, usage, version and device on the right; what the user made below.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Pane {
    id: card
    objectName: "adminUserCard"

    // One row of the overview's model (its roles).
    property var user: ({})

    signal messageRequested()
    signal profileRequested()
    signal gardensRequested()
    signal logsRequested()

    function ago(date) {
        return date ? ViewText.relativeTimeText(date) : "-"
    }

    padding: 12
    Material.elevation: 1

    Column {
        id: content
        width: card.availableWidth
        spacing: 8

        Item {
            width: content.width
            height: Math.max(left.height, right.height)

            Column {
                id: left
                spacing: 4
                width: 52
                ToolButton {
                    objectName: "adminUserMessage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    font.capitalization: Font.MixedCase
                    text: "mail_outline"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tSEND_MESSAGE")
                    onClicked: card.messageRequested()
                }
                UserAvatar {
                    objectName: "adminUserAvatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 44
                    address: card.user.avatarUrl || ""
                    showOnlineRing: true
                    lastSeen: card.user.lastSeen
                    TapHandler { onTapped: card.profileRequested() }
                }
                ToolButton {
                    objectName: "adminUserGardens"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    font.capitalization: Font.MixedCase
                    text: "yard"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tSHOW_GARDENS")
                    onClicked: card.gardensRequested()
                }
            }

            Column {
                id: right
                x: left.width + 12
                width: content.width - x
                spacing: 4

                Item {
                    width: right.width
                    height: nickname.implicitHeight
                    Label {
                        id: nickname
                        objectName: "adminUserNickname"
                        width: parent.width - (heard.visible ? heard.width + 8 : 0)
                        elide: Text.ElideRight
                        text: card.user.nickname ? card.user.nickname : qsTr("tUNKNOWN_USER")
                        font.bold: true
                        font.pixelSize: 16
                    }
                    Label {
                        id: heard
                        objectName: "adminUserHeardFrom"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width / 2)
                        elide: Text.ElideRight
                        visible: (card.user.heardFrom || "") !== ""
                        text: card.user.heardFrom || ""
                        color: "grey"
                        font.pixelSize: 11
                    }
                }
                Row {
                    spacing: 6
                    width: right.width
                    Label {
                        objectName: "adminUserEmail"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, right.width - 90)
                        elide: Text.ElideRight
                        text: card.user.email ? card.user.email : "-"
                    }
                    Label {
                        objectName: "adminUserLogs"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.user.allowLogging === true
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        text: "analytics"
                        color: "#2e7d32"
                        TapHandler { onTapped: card.logsRequested() }
                    }
                    CountryFlag {
                        objectName: "adminUserCountry"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 14
                        radius: 2
                        code: card.user.country || ""
                    }
                    CountryFlag {
                        objectName: "adminUserLanguage"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 14
                        radius: 2
                        code: card.user.language || ""
                    }
                }
                Label {
                    objectName: "adminUserRegistered"
                    width: right.width
                    elide: Text.ElideRight
                    text: qsTr("tREGISTERED_ON") + ": " + (card.user.registered || "-")
                    font.pixelSize: 12
                }
                Label {
                    objectName: "adminUserActivity"
                    width: right.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.StyledText
                    font.pixelSize: 12
                    text: "🟢 <b>" + card.ago(card.user.lastSeen) + "</b>  🔑 <b>" + card.ago(card.user.lastLogin)
                          + "</b>  ⏱️ <b>" + (card.user.usageTime || 0) + " min</b>"
                }
                Label {
                    objectName: "adminUserVersion"
                    width: right.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    text: "API: " + (card.user.apiUsage || 0) + "   App: " + (card.user.appVersion || "-") + "   "
                          + (card.user.role || "free")
                }
                Label {
                    objectName: "adminUserDevice"
                    width: right.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    text: "On: " + (card.user.device || "")
                }
            }
        }

        Rectangle {
            width: content.width
            height: 32
            radius: 8
            color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.06)
            Row {
                anchors.fill: parent
                Repeater {
                    // The seven counters of every user: fixed for the row's life.
                    model: card.user.counters || []
                    delegate: Row {
                        required property var modelData
                        objectName: "adminUserCounter_" + modelData.column
                        width: parent.width / 7
                        height: parent.height
                        spacing: 4
                        leftPadding: Math.max(0, (width - icon.implicitWidth - value.implicitWidth - 4) / 2)
                        Label {
                            id: icon
                            anchors.verticalCenter: parent.verticalCenter
                            font.family: "Material Icons"
                            font.pixelSize: 16
                            text: modelData.icon
                        }
                        Label {
                            id: value
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.value
                            font.pixelSize: 12
                        }
                    }
                }
            }
        }
    }
}
