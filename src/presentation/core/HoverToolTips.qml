// Gives an item its hover tooltip once it has a text: most pictures and labels of a grid's cards
// have none (the element they belong to shows its own), and a handler apiece, enabled or not,
// cost each of them an object and its bindings when the card was made.
pragma Singleton
import QtQuick

QtObject {
    readonly property Component tip: Component { HoverToolTip {} }

    // The tooltip of `item` showing what `text` (a function, followed as a binding) gives after
    // `delay` ms (the handler's own if not given): `made` if there is one, else a new one once
    // the text is not empty, else null.
    function attach(item, made, text, delay) {
        if (made || text() === "")
            return made
        const tooltip = tip.createObject(item, delay === undefined ? {text: Qt.binding(text)}
                                                                   : {text: Qt.binding(text), delay: delay})
        // A pointer handler takes the pointer of the item whose data holds it.
        item.data.push(tooltip)
        return tooltip
    }
}
