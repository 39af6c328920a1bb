// The face of a fixed-layout card design: its element table drawn in order over a w × h
// box, each element placed at fractions of w and h and cut off at the face's edge. An
// element with a tap key reports it through `fieldTap`, once per tap.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards
import Hortana.Season
import Hortana.PlantDesigns

Item {
    id: face
    objectName: "cardElementsFace"

    // The plant's map form and the design ("hortana", "hortaplay", "trading", "editable", "circle",
    // "mandalaLayers", "mandala", "cap").
    property var plant: ({})
    property alias design: table.design
    readonly property alias elements: table.elements
    // Writes the layout line of the trading faces on each change of size.
    property bool logLayout: false
    // Taps reach only the topmost drawn element (the editable face).
    readonly property bool takesTaps: design === "editable"

    // Off for a face drawn inside a larger card, whose own edge cuts the elements off.
    property bool clipsAtEdge: true
    // The face is drawn once into one texture, which a scrolled or hovered card shows as it
    // is: dozens of outlined texts, icons and glows cost a frame one picture. The texture is
    // drawn again whenever anything on the face changes (its plant, its size, a picture that
    // arrives); taps and tooltips keep reaching the elements. Off for a face inside a card
    // that keeps itself as one texture.
    property bool cached: true

    signal fieldTap(string key)

    clip: clipsAtEdge
    layer.enabled: cached
    layer.smooth: true

    PlantDesignElements {
        id: table
        plant: face.plant
    }

    function lengthOf(v, fallback) {
        if (!v)
            return fallback
        return v.u === "W" ? v.v * face.width : v.u === "H" ? v.v * face.height : v.v
    }
    function fontSize(v, floored) {
        const size = lengthOf(v, 12)
        return Math.max(1, floored ? Math.floor(size) : size)
    }
    function fontWeight(e) {
        return e && e.fontWeight > 0 ? e.fontWeight : e && e.bold ? Font.Bold : Font.Normal
    }

    // The elements are made once the face has its size, and kept from then on: a face sized by
    // its anchors (the mandala's) gets it only as it completes, and elements made before laid
    // themselves out at 0 × 0 and then again, each picture decoded at its full size first.
    property bool sized: false
    function noteSize() {
        if (!sized && width > 0 && height > 0)
            sized = true
    }
    onWidthChanged: {
        noteSize()
        if (logLayout && width > 0)
            Log.debug("ui", "FontSize: " + 4 * width + ", MaxWidth: " + width)
    }
    onHeightChanged: noteSize()
    Component.onCompleted: noteSize()

    Repeater {
        // Only the elements that draw something get a box: for a plant with few values, a third
        // of a data sheet's elements and half a circle card's pictures show nothing, and a box
        // with its bindings costs about as much to make as a small picture.
        model: face.sized ? table.drawn : []
        // The element's box makes its content itself, which it sizes to the box: a box and a
        // loader in it made each element one item more.
        delegate: Loader {
            id: cell
            required property var modelData
            // Read by the content from its first binding on (its parent is set before its
            // bindings run): given after loading instead, every binding of the element ran twice,
            // and a picture already decoded faded in as if it had loaded.
            readonly property var e: modelData
            objectName: "cardElement_" + e.name
            readonly property string tapKey: e.tapKey
            readonly property string tooltip: e.tooltip
            readonly property Item content: item

            readonly property bool pictured: !!(content && content.present)
            // A picture given by its height takes the width of its aspect.
            readonly property bool heightGiven: e.kind === "image" && !e.wd && !!e.boxHeight
            // A picture's natural size follows its width: it is read only for elements without one.
            width: e.wd ? face.lengthOf(e.wd) : e.boxWidth ? face.lengthOf(e.boxWidth)
                 : heightGiven ? (pictured && content.implicitHeight > 0
                                  ? face.lengthOf(e.boxHeight) * content.implicitWidth / content.implicitHeight : 0)
                 : content ? content.implicitWidth : 0
            // Kept whether or not the picture loads: the decoding follows it (a missing picture
            // still takes no room, its width being 0).
            height: heightGiven ? face.lengthOf(e.boxHeight)
                  : e.kind === "image" ? (pictured && content.implicitWidth > 0
                                          ? width * content.implicitHeight / content.implicitWidth : 0)
                  : e.kind === "phBar" ? Math.min(e.pixelHeight, face.height)
                  : face.lengthOf(e.boxHeight, content ? content.implicitHeight : 0)
            x: (e.l ? face.lengthOf(e.l) : e.r ? face.width - face.lengthOf(e.r) - width : (face.width - width) / 2)
               + e.shiftX * width
            y: (e.t ? face.lengthOf(e.t) : e.b ? face.height - face.lengthOf(e.b) - height : (face.height - height) / 2)
               + e.shiftY * height
            opacity: e.opacity
            rotation: e.rotation * 180 / Math.PI

            sourceComponent: e.kind === "image" && e.glowSigma > 0 ? glowingImage
                : heightGiven ? heightImage
                : ({zoneBackground: zoneBackground, plantImage: plantImage, image: assetImage,
                    text: textElement, gradientText: gradientElement, rating: ratingElement,
                    roots: rootsElement, calendar: calendarElement, phBar: phBarElement,
                    zoneDome: zoneDomeElement, biomes: biomesElement})[e.kind]
                  || null
            Component.onCompleted: {
                if (cell.tapKey !== "" && e.tappable)
                    tappableHit.createObject(cell, {cell: cell})
                else if (cell.tapKey !== "" || face.takesTaps)
                    plainHit.createObject(cell, {cell: cell})
            }
        }
    }

    // The face's tooltips: the topmost shown element under the pointer that has one shows its
    // own, over itself, through one watcher for the face.
    function tipCellAt(position) {
        for (let i = face.children.length - 1; i >= 0; --i) {
            const cell = face.children[i]
            if (cell.visible && cell.tooltip && cell.contains(cell.mapFromItem(face, position)))
                return cell
        }
        return null
    }
    PointedToolTip {
        // A face that does not cut its elements off at its edge shows the tooltips of those beyond.
        margin: face.clipsAtEdge ? 0 : Math.max(face.width, face.height)
        itemAt: face.tipCellAt
        textOf: cell => cell.tooltip
    }

    // Where a tap lands on an element: its drawn part (a rating's icon, not its whole box); the
    // roots take taps on their own icons. Made only for an element that can take a tap, with
    // the one detector it reports through: the shared Tappable wrapper for an element with a
    // key that takes it that way, a plain detector for any other (on the editable face also an
    // element without a key, so that nothing drawn under it reports). Both, one of them
    // disabled, cost the editable face two thirds more objects for its taps.
    component HitBox: Item {
        objectName: "cardElementHit"
        required property Item cell
        readonly property Item area: cell.content ? (cell.content.hitArea !== undefined ? cell.content.hitArea
                                                                                        : cell.content) : null
        x: area && area !== cell.content ? area.x : 0
        y: area && area !== cell.content ? area.y : 0
        width: area ? area.width : 0
        height: area ? area.height : 0
    }
    Component {
        id: tappableHit
        HitBox {
            id: box
            Tappable {
                anchors.fill: parent
                label: box.cell.tapKey
                onTapped: face.fieldTap(box.cell.tapKey)
            }
        }
    }
    Component {
        id: plainHit
        HitBox {
            id: box
            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: if (box.cell.tapKey !== "") face.fieldTap(box.cell.tapKey)
            }
        }
    }

    Component {
        id: zoneBackground
        Item {
            readonly property var e: parent ? parent.e : undefined
            readonly property var colors: e ? e.colors : []
            Rectangle { anchors.fill: parent; color: "white" }
            // Below its begin at 80 % of the height the gradient keeps its first colour.
            Rectangle { anchors.fill: parent; color: parent.colors.length > 0 ? parent.colors[0] : "transparent" }
            ColorBand {
                width: parent.width
                height: parent.height * 0.8
                from: "bottom"
                colors: parent.colors
            }
            CardAssetImage {
                anchors.fill: parent
                path: parent.e ? parent.e.asset : ""
                fillMode: Image.PreserveAspectCrop
                opacity: 0.1
            }
        }
    }
    Component {
        id: plantImage
        Item {
            id: frame
            readonly property var e: parent ? parent.e : undefined
            readonly property bool fades: !!(e && e.fade)
            PlantImageWidget {
                id: photo
                anchors.fill: parent
                plant: face.plant
                layer.enabled: frame.fades
                layer.effect: OpacityMask { maskSource: fadeMask.item }
            }
            // The same for every photo of a size, so drawn once for all of them: a mask of its
            // own drew a pass over each new card's photo.
            SharedLayer {
                id: fadeMask
                objectName: "cardPhotoFadeMask"
                source: frame.fades ? Qt.resolvedUrl("PhotoFadeMask.qml") : ""
                properties: ({maskWidth: frame.width, maskHeight: frame.height})
            }
        }
    }
    Component {
        id: assetImage
        CardAssetImage {
            readonly property var e: parent ? parent.e : undefined
            path: e ? e.asset : ""
            fillMode: e && e.fit === "cover" ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        }
    }
    Component {
        id: heightImage
        // Decoded by its height, which the element gives: its width then follows the
        // picture's aspect without feeding back into the decoding.
        CardAssetImage {
            readonly property var e: parent ? parent.e : undefined
            path: e ? e.asset : ""
            sourceSize.width: 0
            sourceSize.height: height > 0 ? Math.min(1024, Math.round(height * 2)) : 0
        }
    }
    Component {
        id: glowingImage
        // The icon over a white glow of itself, the glow a little lower.
        Item {
            id: glowBox
            readonly property var e: parent ? parent.e : undefined
            readonly property bool present: icon.present
            implicitWidth: icon.implicitWidth
            implicitHeight: icon.implicitHeight
            Image {
                objectName: "cardGlow"
                readonly property int margin: CardGlows.margin(glowBox.e ? glowBox.e.glowSigma : 0)
                x: -margin
                y: -margin + (glowBox.e ? glowBox.e.glowDrop : 0)
                width: glowBox.width + 2 * margin
                height: glowBox.height + 2 * margin
                source: icon.present && glowBox.width > 0 && glowBox.height > 0
                        ? CardGlows.source(glowBox.e.asset, glowBox.e.glowSigma) : ""
                sourceSize: Qt.size(Math.round(glowBox.width), Math.round(glowBox.height))
                asynchronous: true
                visible: icon.present
            }
            CardAssetImage {
                id: icon
                anchors.fill: parent
                path: glowBox.e ? glowBox.e.asset : ""
            }
        }
    }
    // A text element's soft glows, blurred once into one texture together and shared by every
    // label of the window that glows alike: a scrolled card draws a picture instead of blurring
    // again, and a card that comes back or glows as another one blurs nothing.
    Component {
        id: textGlows
        ShaderEffect {
            id: picture
            objectName: "cardTextGlowsPicture"
            // The element's label; its parent is the element's box.
            property Item label
            readonly property var e: label ? label.parent.e : undefined
            readonly property real reach: label ? label.parent.glowReach : 0
            readonly property Item source: glows.item
            visible: source !== null
            x: label ? label.x - reach : 0
            y: label ? label.y - reach : 0
            width: label ? label.width + 2 * reach : 0
            height: label ? label.height + 2 * reach : 0
            SharedLayer {
                id: glows
                objectName: "cardTextGlows"
                source: Qt.resolvedUrl("TextGlowsLayer.qml")
                properties: picture.label && picture.reach > 0 ? {
                    labelWidth: picture.label.width, labelHeight: picture.label.height, reach: picture.reach,
                    offset: picture.label.offset, glows: picture.e.glows, text: picture.label.text,
                    font: picture.label.font, color: picture.e.glowColor, fontSizeMode: picture.label.fontSizeMode,
                    minimumPixelSize: picture.label.minimumPixelSize,
                    horizontalAlignment: picture.label.horizontalAlignment,
                    verticalAlignment: picture.label.verticalAlignment, wrapMode: picture.label.wrapMode,
                    maximumLineCount: picture.label.maximumLineCount, elide: picture.label.elide
                } : ({})
            }
        }
    }
    // The fade of a text element whose text runs past its lines: its last lines fade out. The
    // effect and an underline in a colour of its own (below) are made by the face's components
    // for the few labels that need them: a component apiece was one object more per label.
    Component {
        id: textFade
        OpacityMask {
            maskSource: fadeOut
            Rectangle {
                id: fadeOut
                anchors.fill: parent
                visible: false
                gradient: Gradient {
                    GradientStop { position: 0.7; color: "black" }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
    }
    // An underlined copy under a text element's label, whose glyphs the label covers.
    Component {
        id: underlineCopy
        Text {
            objectName: "cardUnderline"
            required property Item label
            readonly property var e: parent ? parent.e : undefined
            anchors.fill: label
            anchors.margins: label.offset
            text: label.text
            textFormat: Text.PlainText
            font.family: label.font.family
            font.pixelSize: label.font.pixelSize
            font.weight: label.font.weight
            font.underline: true
            color: e ? e.underlineColor : "transparent"
            horizontalAlignment: label.horizontalAlignment
            verticalAlignment: label.verticalAlignment
            wrapMode: label.wrapMode
            maximumLineCount: label.maximumLineCount
            fontSizeMode: label.fontSizeMode
            minimumPixelSize: label.minimumPixelSize
            elide: label.elide
        }
    }
    Component {
        id: textElement
        Item {
            id: textBox
            readonly property var e: parent ? parent.e : undefined
            readonly property bool boxed: !!(e && e.boxHeight)
            readonly property bool fits: !!(e && e.minFontSize)
            // Measured apart from the label, whose size follows the element's box.
            implicitWidth: metrics.advanceWidth + 2 * label.offset
            implicitHeight: label.implicitHeight
            TextMetrics { id: metrics; font: label.font; text: label.text }
            layer.enabled: !!(e && e.overflow === "fade" && label.truncated)
            layer.effect: textFade
            readonly property real glowReach: e && e.glows.length > 0 ? Math.ceil(Math.max(...e.glows)) : 0
            // The soft glows (see textGlows), made only for a label that glows (the cap front's),
            // and an underline in a colour of its own, only for such a label: most labels have
            // neither, and a loader apiece made each label two items more. Both lie under the
            // label, the glows lowest.
            Component.onCompleted: {
                if (glowReach > 0)
                    textGlows.createObject(textBox, {label: label, z: -2})
                if (e && e.underline && !Qt.colorEqual(e.underlineColor, e.color))
                    underlineCopy.createObject(textBox, {label: label, z: -1})
            }
            OutlinedText {
                id: label
                objectName: "cardText"
                anchors.fill: textBox.boxed ? parent : undefined
                width: textBox.boxed || !!(textBox.e && textBox.e.wd) ? parent.width : implicitWidth
                text: textBox.e ? textBox.e.text : ""
                color: textBox.e ? textBox.e.color : "black"
                outlineColor: textBox.e && textBox.e.outlined ? textBox.e.outlineColor : "transparent"
                offset: textBox.e && textBox.e.outlined ? textBox.e.outlineOffset : 0
                blur: textBox.e && textBox.e.outlined ? textBox.e.outlineBlur : 0
                outlineOpacity: textBox.e && textBox.e.outlined ? textBox.e.outlineOpacity : 0
                singleShadow: textBox.e ? textBox.e.singleShadow : false
                font.pixelSize: textBox.e ? face.fontSize(textBox.e.fontSize, textBox.e.floorFontSizes) : 12
                font.weight: face.fontWeight(textBox.e)
                font.underline: !!(textBox.e && textBox.e.underline && Qt.colorEqual(textBox.e.underlineColor, textBox.e.color))
                fontSizeMode: textBox.fits ? Text.Fit : Text.FixedSize
                minimumPixelSize: textBox.fits ? face.fontSize(textBox.e.minFontSize, textBox.e.floorFontSizes) : 1
                horizontalAlignment: textBox.e && textBox.e.align === "left" ? Text.AlignLeft : Text.AlignHCenter
                verticalAlignment: textBox.e && textBox.e.centreVertically ? Text.AlignVCenter : Text.AlignTop
                wrapMode: textBox.e && textBox.e.maxLines > 0 ? Text.WordWrap : Text.NoWrap
                maximumLineCount: textBox.e && textBox.e.maxLines > 0 ? textBox.e.maxLines : 100000
                elide: textBox.e && textBox.e.overflow === "elide" ? Text.ElideRight : Text.ElideNone
                clip: !!(textBox.e && textBox.e.overflow === "clip")
            }
        }
    }
    Component {
        id: gradientElement
        Item {
            id: gradientBox
            readonly property var e: parent ? parent.e : undefined
            implicitWidth: gradientMetrics.advanceWidth
            implicitHeight: painted.implicitHeight
            TextMetrics { id: gradientMetrics; font: painted.font; text: painted.text }
            // The outline alone, under the painted text.
            OutlinedText {
                anchors.fill: parent
                text: gradientBox.e ? gradientBox.e.text : ""
                color: "transparent"
                outlineColor: gradientBox.e ? gradientBox.e.outlineColor : "transparent"
                offset: gradientBox.e ? gradientBox.e.outlineOffset : 0
                blur: gradientBox.e ? gradientBox.e.outlineBlur : 0
                outlineOpacity: gradientBox.e ? gradientBox.e.outlineOpacity : 0
                font: painted.font
            }
            GradientText {
                id: painted
                objectName: "cardGradientText"
                anchors.fill: parent
                text: gradientBox.e ? gradientBox.e.text : ""
                colors: gradientBox.e ? gradientBox.e.colors : []
                font.pixelSize: gradientBox.e ? face.fontSize(gradientBox.e.fontSize, false) : 12
                font.weight: face.fontWeight(gradientBox.e)
            }
        }
    }
    Component {
        id: ratingElement
        Item {
            id: ratingBox
            readonly property var e: parent ? parent.e : undefined
            readonly property Item hitArea: rating
            implicitHeight: rating.height
            IconWithRating {
                id: rating
                objectName: "cardRating"
                readonly property real ratingSize: ratingBox.e ? face.lengthOf(ratingBox.e.ratingSize, 0) : 0
                // The icon sits at the left of the element's box, iconFactor times its base width.
                width: Math.min(ratingBox.width, (ratingBox.e ? ratingBox.e.iconFactor : 1) * ratingSize * 0.13)
                height: width
                picture: ratingBox.e ? ratingBox.e.asset : ""
                rating: ratingBox.e ? ratingBox.e.text : ""
                size: ratingSize
                iconFactor: ratingBox.e ? ratingBox.e.iconFactor : 1
            }
        }
    }
    Component {
        id: rootsElement
        RootIconsGroup {
            id: roots
            readonly property var e: parent ? parent.e : undefined
            readonly property Item hitArea: null
            plant: face.plant
            // Each drawn root icon takes the roots' tap.
            Repeater {
                model: roots.icons
                delegate: Item {
                    objectName: "rootIconTap"
                    required property var modelData
                    readonly property bool drawn: modelData.asset !== "" && CardSlots.assetExists(modelData.asset)
                    width: drawn ? modelData.width * roots.width : 0
                    height: width
                    x: roots.width - width - modelData.right * roots.width
                    y: modelData.top * roots.height
                    TapHandler {
                        enabled: !!(roots.e && (roots.e.tapKey !== "" || face.takesTaps))
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: if (roots.e.tapKey !== "") face.fieldTap(roots.e.tapKey)
                    }
                }
            }
        }
    }
    Component {
        id: calendarElement
        SinglePlantCalendarWidget {
            readonly property var e: parent ? parent.e : undefined
            plant: face.plant
        }
    }
    Component {
        id: zoneDomeElement
        ZoneDome {
            objectName: "cardZoneDome"
            readonly property var e: parent ? parent.e : undefined
            colors: e ? e.colors : []
        }
    }
    Component {
        id: biomesElement
        // The search's biome stack, found by name: that module builds on these cards.
        Loader {
            id: biomes
            readonly property var e: parent ? parent.e : undefined
            source: CardSlots.findIn(["Search"], "BiomeStack")
            onLoaded: {
                item.habitats = Qt.binding(() => face.plant)
                item.stackScale = Qt.binding(() => biomes.e ? biomes.e.stackScale : 1)
            }
        }
    }
    Component {
        id: phBarElement
        ColorBand {
            readonly property var e: parent ? parent.e : undefined
            from: "bottom"
            colors: e ? e.colors : []
        }
    }
}
