// The back arrow of a page's app bar: to the page below, or home from a page opened alone
// (a rail destination); hidden where there is nowhere to go.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell

ToolButton {
    objectName: "backArrow"
    text: "arrow_back"
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 22
    // A page with steps of its own (tabs, say) goes back through them first: it returns true
    // when it took a step, and the arrow then leaves the page where it is.
    property var stepBack: null
    visible: AppRoot.router !== null && Destinations.canGoBack(AppRoot.router.topRouteName, AppRoot.router.depth)
    onClicked: {
        if (!(stepBack && stepBack()))
            Destinations.back()
    }
    ToolTip.text: qsTr("tBACK")
    ToolTip.visible: hovered
    ToolTip.delay: 600
}
