// The top of the own profile: the home country's flag behind the avatar in its rank ring,
// the country and avatar buttons, the name, the role pill, the rank and the way to the next one.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Hortana.Core

ColumnLayout {
    id: hero
    objectName: "profileHero"

    property var user: ({})
    readonly property string country: user.country !== undefined ? user.country : ""

    signal countryRequested()
    signal avatarRequested()
    signal achievementsRequested()

    spacing: 6

    Item {
        objectName: "profileHeroStage"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 220
        implicitHeight: 170

        Item {
            id: flagArea
            objectName: "profileHeroFlag"
            visible: hero.country !== ""
            width: 220
            height: 132
            y: 14
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: 0.9
            Image {
                id: flag
                anchors.fill: parent
                source: { CountryCatalog.revision; return CountryCatalog.flagSource(hero.country) }
                sourceSize.width: 440
                sourceSize.height: 264
                fillMode: Image.Stretch
                visible: false
            }
            // The flag fades out towards its sides, so the avatar stands in front of it.
            OpacityMask {
                anchors.fill: parent
                source: flag
                visible: flag.status === Image.Ready
                // The mask also rounds the corners.
                maskSource: Rectangle {
                    width: flagArea.width
                    height: flagArea.height
                    radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: "transparent" }
                        GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.55) }
                        GradientStop { position: 1.0; color: "transparent" }
                    }
                }
            }
        }

        Item {
            id: avatarBlock
            width: 156
            height: 156
            anchors.centerIn: parent
            UserAvatar {
                objectName: "profileHeroAvatar"
                anchors.centerIn: parent
                address: hero.user.avatarUrl !== undefined ? hero.user.avatarUrl : ""
                size: 140
                hasLevelRing: true
                levelRingWidth: 4
                levelRingColor: hero.user.rankColor !== undefined ? hero.user.rankColor : "grey"
                levelRingGlow: hero.user.rankGlow === true
            }
            RoundButton {
                objectName: "profileCountryButton"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                width: 40
                height: 40
                padding: 0
                Material.elevation: 2
                Material.background: hero.Material.background
                ToolTip.visible: hovered
                ToolTip.text: hero.country !== "" ? qsTr("tCHANGE_HOME_COUNTRY") : qsTr("tNO_HOME_COUNTRY")
                onClicked: hero.countryRequested()
                // The button's own background around the 32-wide flag parts it from the avatar.
                contentItem: Item {
                    CountryFlag {
                        objectName: "profileCountryButtonFlag"
                        anchors.centerIn: parent
                        visible: hero.country !== ""
                        width: 32
                        height: 32
                        radius: 16
                        code: hero.country
                    }
                    Label {
                        anchors.centerIn: parent
                        visible: hero.country === ""
                        font.family: "Material Icons"
                        font.pixelSize: 22
                        text: "add_location_alt"
                        color: hero.Material.primary
                    }
                }
            }
            RoundButton {
                objectName: "profileAvatarEdit"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 36
                height: 36
                padding: 0
                Material.elevation: 2
                Material.background: hero.Material.primary
                Material.foreground: "white"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                text: "edit"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("choose_avatar")
                onClicked: hero.avatarRequested()
            }
        }
    }

    Label {
        objectName: "profileDisplayName"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: hero.parent ? hero.parent.width : 400
        visible: text !== ""
        text: hero.user.displayName !== undefined ? hero.user.displayName : ""
        font.pixelSize: 22
        font.bold: true
        elide: Text.ElideRight
    }

    RolePill {
        Layout.alignment: Qt.AlignHCenter
        label: hero.user.roleLabel !== undefined ? hero.user.roleLabel : ""
        tint: hero.user.roleColor !== undefined ? hero.user.roleColor : "grey"
    }

    Label {
        objectName: "profileRankText"
        Layout.alignment: Qt.AlignHCenter
        visible: text !== ""
        text: hero.user.rankText !== undefined ? hero.user.rankText : ""
        font.italic: true
        color: hero.Material.hintTextColor
    }
    Label {
        objectName: "profileNextRankHint"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: hero.parent ? hero.parent.width : 400
        visible: text !== ""
        text: hero.user.nextRankHint !== undefined ? hero.user.nextRankHint : ""
        font.pixelSize: 12
        color: hero.Material.primary
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    Button {
        objectName: "profileAchievements"
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: "🏆  " + qsTr("tACHIEVEMENTS")
        Material.foreground: hero.Material.primary
        background: Rectangle {
            implicitHeight: 40
            radius: 20
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(hero.Material.primary.r, hero.Material.primary.g, hero.Material.primary.b, 0.5)
        }
        onClicked: hero.achievementsRequested()
    }
}
