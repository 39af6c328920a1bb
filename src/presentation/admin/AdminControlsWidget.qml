// The administrators' board at the end of the home page: the entries into the admin
// tools.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Admin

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
    AdminBoardButton {
        objectName: "adminGeocodeGardensButton"
        width: (board.width - 10) / 2
        text: qsTr("tGEOCODE_ALL_GARDENS")
        // A press while a run is under way starts nothing: the public geocoder takes one
        // request a second, and two runs would ask twice as often.
        onClicked: GardenGeocoding.start()
    }
    Item { width: 1; height: 10 }

    Connections {
        target: GardenGeocoding
        function onFinished() { SnackBars.show(qsTr("tGEOCODING_FINISHED")) }
    }
}
