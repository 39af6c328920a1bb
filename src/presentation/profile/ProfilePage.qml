// The signed-in user's own profile: an app bar with the profile menu over the profile form.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help
import Hortana.Shell

Page {
    id: page
    objectName: "profilePage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    header: ToolBar {
        id: bar
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "ownProfileBack"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "arrow_back"
                onClicked: if (AppRoot.router) AppRoot.router.maybePopPage()
            }
            Label {
                objectName: "ownProfileTitle"
                Layout.fillWidth: true
                text: "Hortana"
                font.pixelSize: 22
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: bar.Material.foreground
            }
            DropMenu {
                showMessages: false
                userRole: form.user.role !== undefined ? form.user.role : ""
                balance: form.user.mossbits !== undefined ? form.user.mossbits : 0
                avatarUrl: form.user.avatarUrl !== undefined ? form.user.avatarUrl : ""
                rankColor: form.user.rankColor !== undefined ? form.user.rankColor : "transparent"
                rankGlow: form.user.rankGlow === true
                onSignOutRequested: form.signOut()
                onUpdateRequested: UpdateChecker.checkForUpdates(page)
            }
        }
    }

    ProfileForm {
        id: form
        anchors.fill: parent
        onLeaveRequested: if (AppRoot.router) AppRoot.router.maybePopPage()
    }
}
