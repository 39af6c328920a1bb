// The administrators' board at the end of the home page: the entries into the admin
// tools.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Shell

Column {
    id: board
    objectName: "adminControlsWidget"

    // The signed-in user's id.
    property string userId

    function openPage(name) {
        AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Admin/" + name + ".qml")
    }

    spacing: 0

    Label {
        objectName: "adminBoardHeading"
        text: "ADMINBOARD"
        font.bold: true
        font.pixelSize: 18
    }
    Item { width: 1; height: 10 }
    Row {
        width: board.width
        spacing: 10
        AdminBoardButton {
            objectName: "adminUserboardButton"
            width: (board.width - 10) / 2
            iconName: "admin_panel_settings"
            text: "Userboard"
            onClicked: board.openPage("AdminPage")
        }
        AdminBoardButton {
            objectName: "adminReportboardButton"
            width: (board.width - 10) / 2
            iconName: "admin_panel_settings"
            text: "Reportboard"
            onClicked: board.openPage("AdminDashboardPage")
        }
    }
    Item { width: 1; height: 10 }
    AdminBoardButton {
        objectName: "adminAnalyticsButton"
        width: board.width
        iconName: "insights"
        text: "Analytics (Logs · Features · Bewertungen)"
        onClicked: board.openPage("AdminAnalyticsPage")
    }
    Item { width: 1; height: 10 }
}
