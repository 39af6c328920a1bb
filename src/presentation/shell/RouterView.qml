// The window's page stack, following the app's router: every push, pop,
// replace and reset of the router shows here. Above the pages lies the root
// overlay, where dialogs over every route go. Escape, Alt+Left, Backspace outside a text
// field and the mouse's back button go back, unless the page or a popup took the key first.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell

Item {
    id: view
    objectName: "routerView"

    property QtObject router: null
    // Keys no page took rise to here.
    focus: true

    function isBackKey(event) {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)
            return true
        if (event.key === Qt.Key_Left)
            return (event.modifiers & Qt.AltModifier) !== 0
        if (event.key !== Qt.Key_Backspace)
            return false
        // Backspace edits the text that has the focus; read-only text too keeps it.
        const focused = Window.activeFocusItem
        return !focused || !("cursorPosition" in focused)
    }
    Keys.onPressed: event => {
        if (isBackKey(event) && Destinations.back())
            event.accepted = true
    }

    function pageFor(entry) {
        return entry.page !== "" ? entry.page : placeholder
    }
    function propertiesOf(entry) {
        // A plain page gets its own properties; a route's page its name, arguments and path.
        if (entry.plain)
            return entry.properties
        return {routeName: entry.name, routeArgs: entry.args, routePath: entry.path}
    }
    // A page that declares `routeEntry` gets its entry of the router: it can veto its leaving
    // and pop only itself.
    function handEntry(page, entry) {
        if (page && ("routeEntry" in page))
            page.routeEntry = entry
    }
    function showAll(entries) {
        stack.clear(StackView.Immediate)
        for (let i = 0; i < entries.length; ++i)
            handEntry(stack.push(pageFor(entries[i]), propertiesOf(entries[i]), StackView.Immediate), entries[i])
    }

    StackView {
        id: stack
        objectName: "routerStack"
        anchors.fill: parent
        // Under a modal dialog or sheet the pages take no pointer: a tap in the dialog would
        // otherwise also reach the tap handlers of the page beneath it.
        clip: true
        containmentMask: ModalPointerMask { item: stack }
    }

    Item {
        id: overlay
        objectName: "rootOverlay"
        anchors.fill: parent
        z: 10
    }

    // Above the pages and dialogs for the back button only: every other button passes through.
    MouseArea {
        objectName: "backButtonArea"
        anchors.fill: parent
        z: 20
        acceptedButtons: Qt.BackButton
        onClicked: Destinations.back()
    }

    Component {
        id: placeholder
        RoutePlaceholderPage {}
    }

    Connections {
        target: view.router
        function onPushed(entry) { view.handEntry(stack.push(view.pageFor(entry), view.propertiesOf(entry)), entry) }
        function onPopped() { stack.pop() }
        function onReplacedTop(entry) {
            view.handEntry(stack.replace(view.pageFor(entry), view.propertiesOf(entry)), entry)
        }
        function onReset(entries) { view.showAll(entries) }
    }

    Component.onCompleted: {
        if (!router)
            return
        // A rebuilt UI shows the routes the router kept.
        showAll(router.entries())
        router.setNavigatorKey(overlay)
        AppRoot.startSession()
    }
    Component.onDestruction: {
        if (router && router.navigatorKey === overlay)
            router.setNavigatorKey(null)
    }
}
