// The overview menu: a new garden, future mode, a sync now, and whether the overview shows
// business cards or list items. Offline, every entry is refused.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Garden

ToolButton {
    id: root
    objectName: "dropMenuGarden"

    // Whether the user's record was there when the menu opened.
    property bool userReady: false
    readonly property FutureModeProvider futureMode: RootFutureMode.provider

    signal addGardenRequested()

    text: "more_vert"
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 24
    onClicked: {
        userReady = GardenMenus.userReady()
        menu.open()
    }

    function choose(value) {
        if (!Connectivity.requireOnlineOrShowSnackbar(qsTr("tNO_INTERNET_CONNECTION_GARDEN")))
            return
        switch (value) {
        case "ADD":
            if (!userReady)
                SnackBars.show(qsTr("tERROR_USER_NOT_READY"), "error", 3000)
            else
                root.addGardenRequested()
            break
        case "FUTUREMODE":
            if (futureMode)
                futureMode.toggleFutureMode(!futureMode.isFutureMode)
            break
        case "syncNow": GardenMenus.syncNow(); break
        case "uiSimple": AppSettings.setUiModeNamed("simple"); break
        case "uiExpert": AppSettings.setUiModeNamed("expert"); break
        }
    }

    component Entry: MenuItem {
        id: entry
        property string value
        property string glyph
        property string label
        objectName: "dropMenuGarden_" + value
        height: 48
        onTriggered: root.choose(value)
        contentItem: RowLayout {
            spacing: 12
            Label {
                font.family: "Material Icons"
                font.pixelSize: 22
                text: entry.glyph
            }
            Label {
                Layout.fillWidth: true
                text: entry.label
                elide: Text.ElideRight
                font.pixelSize: 16
            }
        }
    }

    Menu {
        id: menu
        objectName: "dropMenuGardenList"
        y: root.height
        width: 280
        Material.foreground: undefined

        Entry { value: "ADD"; glyph: "add_circle"; label: qsTr("tADDNEWGARDEN") }
        Entry { value: "FUTUREMODE"; glyph: "more_time"; label: qsTr("tFUTURE_MODE") }
        Entry { value: "syncNow"; glyph: "sync"; label: qsTr("tSYNC_NOW") }
        MenuSeparator {}
        Entry { value: "uiSimple"; glyph: "looks_one"; label: qsTr("tUI_COMMUNITY_GARDEN") }
        Entry { value: "uiExpert"; glyph: "looks_3"; label: qsTr("tUI_LISTE") }
    }
}
