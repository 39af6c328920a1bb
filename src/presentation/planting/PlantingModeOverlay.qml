// The planting mode's view over the map: the hedge being drawn, the placed copies, the
// cross-hair with the current plant's crowns, and the bottom panel (narrow windows) or
// the side panel (wide ones) with the plants and their actions.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenPlant
import Hortana.PlantCards
import Hortana.Planting

Item {
    id: overlay
    objectName: "plantingModeOverlay"

    property PlantingModeState planting: null
    signal changeCategory()

    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property real windowHeight: Window.window ? Window.window.height : height
    readonly property bool wide: windowWidth > windowHeight && Math.min(windowWidth, windowHeight) >= 600
    readonly property real sidePanelWidth: wide ? Math.max(300, Math.min(400, 0.32 * windowWidth)) : 0
    readonly property bool iconsOnly: windowWidth < 480
    readonly property color crossColor: "#FF5252"

    function hintText() {
        const hint = planting.hint
        return hint.key ? I18n.format(qsTr(hint.key), {}, hint.arguments) : ""
    }
    // The plant search: plants found there and added to the garden join the plants to place.
    function openSearch() {
        Dialogs.open(searchPopup, overlay, {planting: overlay.planting, garden: overlay.planting.gardenHandle(overlay)})
    }
    Component {
        id: searchPopup
        SearchPlantPopup {}
    }
    function editCurrent() {
        const handle = planting.currentPlantHandle(overlay)
        if (!handle)
            return
        PlantDetailsModal.openAddPlantDetailsModalGuarded(overlay, {
            alterExistingPlant: true, garden: handle, plant: handle, existingPlant: handle, showQuestionText: false,
            onSave: edited => planting.applyPlantUpdate(edited)
        }, null)
    }
    function deleteCurrent() {
        const name = planting.currentName + (planting.currentVariant !== "" ? " \"" + planting.currentVariant + "\"" : "")
        const dialog = Dialogs.open(confirmDelete, overlay, {title: qsTr("tDELETE_PLANT"), message: name})
        if (dialog)
            dialog.answered.connect(yes => { if (yes && overlay.planting) overlay.planting.deleteCurrent() })
    }
    // The point list of a placed plant: its changes re-file the plant, a move request
    // closes it and waits for the map's next tap.
    function openGeoPoints(placedIndex) {
        const sheet = Dialogs.open(geoPointsSheet, overlay, {})
        if (sheet && !planting.bindGeoPoints(sheet.geo, placedIndex))
            sheet.close()
    }
    Component {
        id: geoPointsSheet
        GardenPlantGeoPointsBottomSheet {}
    }
    Component {
        id: confirmDelete
        ConfirmDeleteDialog {}
    }
    function openInfo() {
        const handle = planting.currentPlantHandle(overlay)
        if (handle)
            GardenPlantDialogs.showGardenPlantMapInfoDialog(overlay, handle, null, null)
    }

    // Hedge lines: finished ones solid green, the one being drawn dashed orange.
    Canvas {
        id: hedge
        objectName: "hedgeDrawing"
        anchors.fill: parent
        visible: planting.hasCurrent && planting.hasLogic && planting.isHedge
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineCap = "round"
            for (const line of planting.hedgePaths) {
                if (line.length >= 2) {
                    ctx.strokeStyle = "#388E3C"
                    ctx.lineWidth = 4
                    ctx.beginPath()
                    ctx.moveTo(line[0].x, line[0].y)
                    for (let i = 1; i < line.length; ++i)
                        ctx.lineTo(line[i].x, line[i].y)
                    ctx.stroke()
                }
                for (const p of line)
                    dot(ctx, p, 6, 4, "#1B5E20")
            }
            ctx.strokeStyle = "#F57C00"
            ctx.lineWidth = 3
            for (const d of planting.hedgeDashes) {
                ctx.beginPath()
                ctx.moveTo(d[0], d[1])
                ctx.lineTo(d[2], d[3])
                ctx.stroke()
            }
            for (const p of planting.currentHedge)
                dot(ctx, p, 7, 5, "#EF6C00")
        }
        function dot(ctx, p, outer, inner, colour) {
            ctx.fillStyle = "white"
            ctx.beginPath(); ctx.arc(p.x, p.y, outer, 0, 2 * Math.PI); ctx.fill()
            ctx.fillStyle = colour
            ctx.beginPath(); ctx.arc(p.x, p.y, inner, 0, 2 * Math.PI); ctx.fill()
        }
        Connections {
            target: overlay.planting
            function onPreviewChanged() { hedge.requestPaint() }
        }
    }

    // The copies placed so far, with their number.
    // It sizes and places itself: a picture reaching past the map that follows its camera.
    PlacedCopiesItem {
        objectName: "placedCopies"
        visible: planting.hasCurrent && planting.hasLogic
        planting: overlay.planting
    }

    // The cross-hair: where the next point goes, with the current plant's crowns.
    Item {
        id: crosshair
        objectName: "crosshairPreview"
        visible: planting.hasCurrent
        width: 1
        height: 1
        x: overlay.width / 2
        y: overlay.height / 2
        readonly property real extent: Math.max(planting.matureRadius, planting.nowRadius, 35, 5)
        Rectangle {
            objectName: "matureCrown"
            anchors.centerIn: parent
            width: 2 * planting.matureRadius; height: width; radius: width / 2
            color: Qt.rgba(0xD4 / 255, 0x91 / 255, 0x91 / 255, 0.3)
            border.color: Qt.rgba(1, 1, 1, 0.6)
            border.width: 1.5
        }
        Rectangle {
            objectName: "currentCrown"
            anchors.centerIn: parent
            width: 2 * planting.nowRadius; height: width; radius: width / 2
            color: Qt.rgba(0xF4 / 255, 0x43 / 255, 0x36 / 255, 0.35)
            border.color: overlay.crossColor
            border.width: 2
        }
        // A text label in the text modes, the plant's picture (with its value) in the others.
        readonly property bool pictureLabel: (planting.previewBadge.picture || "") !== ""
        Label {
            objectName: "crosshairLabel"
            visible: planting.previewLabel !== "" || crosshair.pictureLabel
            anchors.horizontalCenter: parent.horizontalCenter
            y: -crosshair.extent - 70
            text: crosshair.pictureLabel ? "" : planting.previewLabel
            color: "black"
            font.pixelSize: 10
            leftPadding: crosshair.pictureLabel ? 4 : 6
            rightPadding: leftPadding
            topPadding: 4
            bottomPadding: 4
            width: crosshair.pictureLabel ? 38 : implicitWidth
            height: crosshair.pictureLabel ? 38 : implicitHeight
            background: Rectangle { radius: crosshair.pictureLabel ? 25 : 20; color: Qt.rgba(1, 1, 1, 0.9) }
            PreviewPicture {
                objectName: "crosshairLabelPicture"
                visible: crosshair.pictureLabel
                anchors.centerIn: parent
            }
        }
        Item {
            objectName: "crosshairCentreIcon"
            visible: crosshair.pictureLabel
            anchors.centerIn: parent
            width: 70; height: 70
            PreviewPicture { anchors.centerIn: parent }
        }
        Cross { anchors.centerIn: parent; size: 10 }
    }

    // Nothing to place (narrow layout): a red centre mark instead of the cross-hair.
    Text {
        objectName: "nothingToPlace"
        visible: !planting.hasCurrent && !overlay.wide
        anchors.centerIn: parent
        text: "center_focus_strong"
        font.family: "Material Icons"
        font.pixelSize: 40
        color: "#F44336"
    }

    // The bottom panel.
    Pane {
        objectName: "plantingBottomPanel"
        visible: !overlay.wide
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)
        padding: 8
        Material.elevation: 8
        background: Rectangle {
            color: overlay.Material.background
            radius: 16
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        }
        ColumnLayout {
            anchors.fill: parent
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                CustomIconButton { objectName: "plantingSearch"; visible: overlay.hintText() === ""; iconName: "search"; tooltipKey: "tSEARCH"; buttonSize: 40; iconSize: 22; onClicked: overlay.openSearch() }
                CustomIconButton { objectName: "plantingCategory"; iconName: "category"; tooltipKey: "tCHANGE_CATEGORY"; buttonSize: 40; iconSize: 22; onClicked: overlay.changeCategory() }
                Label {
                    objectName: "plantingHint"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: overlay.hintText()
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                CustomIconButton { objectName: "plantingUndo"; iconName: "undo"; tooltipKey: "tUNDO"; buttonSize: 40; iconSize: 22; onClicked: planting.undo() }
                CustomIconButton { objectName: "plantingExit"; iconName: "close"; tooltipKey: "tCANCEL"; buttonSize: 40; iconSize: 22; onClicked: planting.exitMode() }
            }
            // Plants still to place, a separator, then the placed ones.
            GPPlantingModeScrollRow {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                unplacedCards: planting.unplacedCards
                placedCards: planting.placedCards
                selectedIndex: planting.currentIndex
                onSelect: index => planting.select(index)
                onShowPoints: index => overlay.openGeoPoints(index)
            }
            RowLayout {
                objectName: "plantingActionRow"
                visible: planting.hasCurrent && planting.hasLogic
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Item { Layout.fillWidth: true }
                CustomIconButton {
                    objectName: "plantingActionSearch"
                    visible: !planting.canFinalSave
                    iconName: "search"; tooltipKey: "tSEARCH"; buttonSize: 40; iconSize: 22
                    onClicked: overlay.openSearch()
                }
                ActionButton {
                    objectName: "plantingPlace"
                    visible: !planting.allCopiesPlaced
                    glyph: planting.placeIcon
                    labelKey: planting.placeLabelKey
                    onClicked: planting.placePoint()
                }
                ActionButton {
                    objectName: "plantingEndLine"
                    visible: planting.hasHedgeStart
                    glyph: "stop"
                    labelKey: "endHedgePath"
                    onClicked: planting.endHedgePath()
                }
                CustomIconButton {
                    objectName: "plantingInfo"
                    visible: !planting.canFinalSave
                    iconName: "info"; tooltipKey: "tOPEN"; buttonSize: 40; iconSize: 22
                    onClicked: overlay.openInfo()
                }
                ActionButton {
                    objectName: "plantingSave"
                    visible: planting.canFinalSave
                    glyph: "check"
                    labelKey: "finalSave"
                    onClicked: planting.finalSave()
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    // The side panel of wide windows.
    Pane {
        objectName: "plantingSidePanel"
        visible: overlay.wide
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: overlay.sidePanelWidth
        padding: 10
        Material.elevation: 6
        background: Rectangle {
            color: overlay.Material.background
            Rectangle { width: 1; height: parent.height; color: "#E0E0E0" }
        }
        ColumnLayout {
            anchors.fill: parent
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                Text { text: "eco"; font.family: "Material Icons"; font.pixelSize: 22; color: overlay.Material.primary }
                Label { Layout.fillWidth: true; text: qsTr("tPLACE_PLANT"); font.bold: true; font.pixelSize: 16; elide: Text.ElideRight }
                ToolButton {
                    objectName: "plantingSideExit"
                    text: "close"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    font.capitalization: Font.MixedCase
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tCANCEL")
                    onClicked: planting.exitMode()
                }
            }
            MenuSeparator { Layout.fillWidth: true; padding: 0 }
            // The current plant.
            ColumnLayout {
                objectName: "plantingHero"
                visible: planting.hasCurrent && planting.hasLogic
                Layout.fillWidth: true
                spacing: 6
                RowLayout {
                    spacing: 10
                    Item {
                        width: 64; height: 64
                        PlantImageWidget { anchors.fill: parent; plant: planting.currentPlantMap }
                        Label {
                            objectName: "heroCopyBadge"
                            visible: planting.copyBadge !== ""
                            anchors.top: parent.top
                            anchors.right: parent.right
                            text: planting.copyBadge
                            color: "white"
                            font.bold: true
                            font.pixelSize: 10
                            padding: 2
                            background: Rectangle { radius: 4; color: Qt.rgba(0, 0, 0, 0.7) }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { objectName: "heroName"; Layout.fillWidth: true; text: planting.currentName; font.bold: true; elide: Text.ElideRight }
                        Label { visible: planting.currentVariant !== ""; Layout.fillWidth: true; text: planting.currentVariant; font.pixelSize: 11; opacity: 0.6; elide: Text.ElideRight }
                    }
                }
                Label {
                    objectName: "heroHint"
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: overlay.hintText()
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 12
                    opacity: 0.6
                    wrapMode: Text.WordWrap
                }
                ActionButton {
                    objectName: "heroPlace"
                    visible: !planting.allCopiesPlaced
                    Layout.fillWidth: true
                    glyph: planting.placeIcon
                    labelKey: planting.placeLabelKey
                    onClicked: planting.placePoint()
                }
                ActionButton {
                    objectName: "heroEndLine"
                    visible: planting.hasHedgeStart
                    Layout.fillWidth: true
                    glyph: "stop"
                    labelKey: "endHedgePath"
                    onClicked: planting.endHedgePath()
                }
                ActionButton {
                    objectName: "heroSave"
                    visible: planting.canFinalSave
                    Layout.fillWidth: true
                    glyph: "check"
                    labelKey: "finalSave"
                    onClicked: planting.finalSave()
                }
                Label {
                    Layout.fillWidth: true
                    text: "⎵ " + qsTr("tSPACE_KEY_HINT_PLACE")
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 11
                    font.italic: true
                    opacity: 0.6
                    wrapMode: Text.WordWrap
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8
                    CustomIconButton { objectName: "heroInfo"; iconName: "info"; tooltipKey: "tOPEN"; buttonSize: 40; iconSize: 22; onClicked: overlay.openInfo() }
                    CustomIconButton { objectName: "heroEdit"; iconName: "edit"; tooltipKey: "tEDIT"; buttonSize: 40; iconSize: 22; onClicked: overlay.editCurrent() }
                    CustomIconButton { objectName: "heroDelete"; iconName: "delete"; tooltipKey: "tDELETE"; buttonSize: 40; iconSize: 22; onClicked: overlay.deleteCurrent() }
                }
            }
            Label {
                objectName: "noPlantToPlace"
                visible: !(planting.hasCurrent && planting.hasLogic)
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("tNO_PLANT_TO_PLACE")
                wrapMode: Text.WordWrap
            }
            MenuSeparator { Layout.fillWidth: true; padding: 0 }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 16
                CustomIconButton { objectName: "sideSearch"; iconName: "search"; tooltipKey: "tSEARCH"; buttonSize: 40; iconSize: 22; onClicked: overlay.openSearch() }
                CustomIconButton { objectName: "sideCategory"; iconName: "category"; tooltipKey: "tCHANGE_CATEGORY"; buttonSize: 40; iconSize: 22; onClicked: overlay.changeCategory() }
                CustomIconButton { objectName: "sideUndo"; iconName: "undo"; tooltipKey: "tUNDO"; buttonSize: 40; iconSize: 22; onClicked: planting.undo() }
            }
            MenuSeparator { Layout.fillWidth: true; padding: 0 }
            GPPlantingModeGrid {
                Layout.fillWidth: true
                Layout.fillHeight: true
                rows: planting.gridRows
                selectedIndex: planting.currentIndex
                onSelect: index => {
                    planting.select(index)
                    overlay.forceActiveFocus()
                }
                onShowPoints: index => overlay.openGeoPoints(index)
            }
        }
    }

    component ActionButton: Button {
        id: action
        property string glyph
        property string labelKey
        highlighted: true
        leftPadding: overlay.iconsOnly ? 14 : 12
        rightPadding: overlay.iconsOnly ? 14 : 16
        ToolTip.visible: overlay.iconsOnly && hovered
        ToolTip.text: qsTr(labelKey)
        contentItem: Row {
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: action.glyph
                font.family: "Material Icons"
                font.pixelSize: 20
                color: "white"
            }
            Label {
                visible: !overlay.iconsOnly
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(action.labelKey)
                color: "white"
                elide: Text.ElideRight
            }
        }
    }

    component PreviewPicture: IconWithRating {
        width: 30
        height: 30
        // About 30 px for the picture.
        size: 230
        picture: planting.previewBadge.picture || ""
        rating: planting.previewBadge.value || ""
    }

    component Cross: Item {
        property real size: 10
        width: size
        height: size
        Rectangle { anchors.centerIn: parent; width: parent.width; height: 2; color: overlay.crossColor }
        Rectangle { anchors.centerIn: parent; width: 2; height: parent.height; color: overlay.crossColor }
    }
}
