// Items wrapped into lines 12 apart, each line centred.
import QtQuick

Flow {
    id: flow
    spacing: 12
    // Flow has no centring of its own: the items' widths decide each line's inset.
    leftPadding: {
        let lineWidth = 0
        let widest = 0
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (!child.visible || child.width === 0)
                continue
            const next = lineWidth === 0 ? child.width : lineWidth + spacing + child.width
            if (next > width && lineWidth > 0) {
                widest = Math.max(widest, lineWidth)
                lineWidth = child.width
            } else {
                lineWidth = next
            }
        }
        widest = Math.max(widest, lineWidth)
        return Math.max(0, (width - widest) / 2)
    }
}
