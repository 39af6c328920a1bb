// The report's options: a profile, the sections in report order (chosen, removed and
// dragged into order in the custom profile), the content switches and the stored pictures
// picked for the report. Export stores the remembered choices and says `confirmed`.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.GardenExport

Item {
    id: root
    objectName: "exportConfigManager"

    property var garden: ({})
    readonly property alias model: manager
    signal confirmed()
    signal cancelled()

    readonly property var profiles: [
        { key: "quickList", glyph: "list", title: qsTr("tEXPORT_PROFILE_QUICK_LIST"), description: qsTr("tEXPORT_PROFILE_QUICK_LIST_DESC") },
        { key: "seasonPlan", glyph: "calendar_month", title: qsTr("tEXPORT_PROFILE_SEASON_PLAN"), description: qsTr("tEXPORT_PROFILE_SEASON_PLAN_DESC") },
        { key: "crisisPrep", glyph: "shield", title: qsTr("tEXPORT_PROFILE_CRISIS_PREP"), description: qsTr("tEXPORT_PROFILE_CRISIS_PREP_DESC") },
        { key: "custom", glyph: "tune", title: qsTr("tEXPORT_PROFILE_CUSTOM"), description: qsTr("tEXPORT_PROFILE_CUSTOM_DESC") }
    ]
    readonly property var sectionTitles: ({
        header: qsTr("tEXPORT_SECTION_HEADER"),
        mapSnapshot: qsTr("tEXPORT_SECTION_MAP_SNAPSHOT"),
        dashboardSnapshot: qsTr("tEXPORT_SECTION_DASHBOARD_SNAPSHOT"),
        overview: qsTr("tEXPORT_SECTION_OVERVIEW"),
        seasonCalendar: qsTr("tEXPORT_SECTION_SEASON_CALENDAR"),
        eventsTimeline: qsTr("tEXPORT_SECTION_EVENTS_TIMELINE"),
        plantCards: qsTr("tEXPORT_SECTION_PLANT_CARDS"),
        plantPortraits: qsTr("tEXPORT_SECTION_PLANT_PORTRAITS"),
        notePhotoGallery: qsTr("tEXPORT_SECTION_NOTE_PHOTO_GALLERY"),
        gardenVision: qsTr("tEXPORT_SECTION_GARDEN_VISION")
    })
    readonly property var sources: ({
        map: { glyph: "map", label: qsTr("tMAP_SNAPSHOT") },
        calendar: { glyph: "calendar_month", label: qsTr("tCALENDAR") },
        dashboard: { glyph: "dashboard", label: qsTr("tDASHBOARD") },
        other: { glyph: "image", label: qsTr("tSNAPSHOT") }
    })
    readonly property bool custom: manager.profile === "custom"
    readonly property real sectionRowHeight: 44

    implicitWidth: 480
    implicitHeight: Math.min(content.implicitHeight + buttonRow.implicitHeight + 8, 640)

    ExportConfigManagerModel {
        id: manager
        gardenId: root.garden && root.garden.id ? root.garden.id : 0
        onConfirmed: root.confirmed()
        onCancelled: root.cancelled()
    }

    component Heading: Label {
        font.bold: true
        font.pixelSize: 15
    }
    component Hint: Label {
        color: Material.hintTextColor
        font.pixelSize: 13
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    component Glyph: Label {
        font.family: "Material Icons"
        font.pixelSize: 20
    }

    Flickable {
        id: scroller
        objectName: "exportConfigScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: buttonRow.top
        anchors.bottomMargin: 8
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: content
        width: scroller.width
        spacing: 8

        Item {
            visible: !manager.loaded
            Layout.fillWidth: true
            Layout.preferredHeight: 120
            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }

        ColumnLayout {
            visible: manager.loaded
            Layout.fillWidth: true
            spacing: 8

            Heading { text: qsTr("tEXPORT_PICK_PROFILE") }
            Repeater {
                model: root.profiles // fixed for the layout's life
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    readonly property bool current: manager.profile === modelData.key
                    objectName: "exportProfile_" + modelData.key
                    Layout.fillWidth: true
                    implicitHeight: cardRow.implicitHeight + 20
                    radius: 10
                    color: current ? Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.16) : Material.dialogColor
                    border.width: current ? 1.5 : 0
                    border.color: current ? Material.primary : "transparent"
                    RowLayout {
                        id: cardRow
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 12
                        Glyph { text: card.modelData.glyph; font.pixelSize: 24 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label { text: card.modelData.title; font.weight: Font.DemiBold; font.pixelSize: 15 }
                            Label {
                                text: card.modelData.description
                                font.pixelSize: 13
                                color: Material.hintTextColor
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                        }
                    }
                    TapHandler { onTapped: manager.setProfile(card.modelData.key) }
                }
            }

            MenuSeparator { Layout.fillWidth: true }

            RowLayout {
                Layout.fillWidth: true
                Heading { text: qsTr("tEXPORT_SECTIONS"); Layout.fillWidth: true }
                Button {
                    objectName: "exportCustomize"
                    visible: !root.custom
                    flat: true
                    text: qsTr("tEXPORT_CUSTOMIZE")
                    onClicked: manager.setProfile("custom")
                }
            }
            // The rows stand in a Column: a layout of this Qt may still read a row a new
            // model has just destroyed when its size changes before its next polish.
            Column {
                id: sectionRows
                Layout.fillWidth: true
                spacing: 8
                visible: sectionRepeater.count > 0
                Repeater {
                    id: sectionRepeater
                    model: root.custom ? [] : manager.sections
                    delegate: RowLayout {
                        required property string modelData
                        objectName: "exportSectionRow_" + modelData
                        spacing: 8
                        Glyph { text: "check_circle"; color: "#43A047"; font.pixelSize: 18 }
                        Label { text: root.sectionTitles[parent.modelData] || parent.modelData; font.pixelSize: 14 }
                    }
                }
            }

            Hint {
                visible: root.custom && manager.sections.length > 0
                text: qsTr("tEXPORT_SELECTED_HINT")
            }
            Item {
                id: selectedList
                objectName: "exportSelectedSections"
                visible: root.custom && manager.sections.length > 0
                Layout.fillWidth: true
                implicitHeight: manager.sections.length * root.sectionRowHeight
                Repeater {
                    model: root.custom ? manager.sections : []
                    delegate: Rectangle {
                        id: sectionCard
                        required property string modelData
                        required property int index
                        objectName: "exportSelected_" + modelData
                        width: selectedList.width
                        height: root.sectionRowHeight - 4
                        Component.onCompleted: y = index * root.sectionRowHeight
                        z: dragHandler.active ? 2 : 1
                        radius: 6
                        color: Material.dialogColor
                        border.color: Material.dividerColor
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            Glyph {
                                objectName: "exportSelectedHandle_" + sectionCard.modelData
                                text: "drag_indicator"
                                color: Material.hintTextColor
                                DragHandler {
                                    id: dragHandler
                                    target: sectionCard
                                    xAxis.enabled: false
                                    yAxis.minimum: -root.sectionRowHeight / 2
                                    yAxis.maximum: selectedList.height - root.sectionRowHeight / 2
                                    onActiveChanged: {
                                        if (active)
                                            return
                                        const to = manager.dropPosition(sectionCard.index, sectionCard.y, root.sectionRowHeight)
                                        sectionCard.y = sectionCard.index * root.sectionRowHeight
                                        manager.reorderSection(sectionCard.index, to)
                                    }
                                }
                            }
                            Label {
                                text: root.sectionTitles[sectionCard.modelData] || sectionCard.modelData
                                font.pixelSize: 14
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                            ToolButton {
                                objectName: "exportSelectedRemove_" + sectionCard.modelData
                                text: "close"
                                font.capitalization: Font.MixedCase
                                font.family: "Material Icons"
                                font.pixelSize: 18
                                ToolTip.visible: hovered
                                ToolTip.text: qsTr("tREMOVE")
                                onClicked: manager.toggleSection(sectionCard.modelData, false)
                            }
                        }
                    }
                }
            }
            Hint {
                visible: root.custom && manager.availableSections.length > 0
                text: qsTr("tEXPORT_AVAILABLE_HINT")
            }
            Flow {
                visible: root.custom && manager.availableSections.length > 0
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.custom ? manager.availableSections : []
                    delegate: Button {
                        required property string modelData
                        objectName: "exportChip_" + modelData
                        flat: true
                        font.capitalization: Font.MixedCase
                        text: "+ " + (root.sectionTitles[modelData] || modelData)
                        topInset: 0
                        bottomInset: 0
                        background: Rectangle {
                            radius: 8
                            color: "transparent"
                            border.color: Material.dividerColor
                        }
                        onClicked: manager.toggleSection(modelData, true)
                    }
                }
            }

            MenuSeparator { Layout.fillWidth: true }

            Heading { text: qsTr("tEXPORT_OPTIONS_HEADER") }
            // The rows stand in a Column: a layout of this Qt may still read a row a new
            // model has just destroyed when its size changes before its next polish.
            Column {
                id: optionRows
                Layout.fillWidth: true
                spacing: 8
                visible: optionRepeater.count > 0
                Repeater {
                    id: optionRepeater
                    model: {
                        const rows = [
                            { name: "includeUserNotes", title: qsTr("tEXPORT_INCLUDE_USER_NOTES"), subtitle: "" },
                            { name: "includeUserPhotos", title: qsTr("tEXPORT_INCLUDE_USER_PHOTOS"), subtitle: "" }
                        ]
                        if (manager.sections.indexOf("plantPortraits") >= 0)
                            rows.push({ name: "skipEmptyUsageBlocks", title: qsTr("tEXPORT_SKIP_EMPTY_USAGE"), subtitle: qsTr("tEXPORT_SKIP_EMPTY_USAGE_DESC") },
                                      { name: "includeUsageBlocks", title: qsTr("tEXPORT_INCLUDE_USAGE_BLOCKS"), subtitle: qsTr("tEXPORT_INCLUDE_USAGE_BLOCKS_DESC"), heading: qsTr("tEXPORT_PORTRAIT_BLOCKS") },
                                      { name: "includeCareBlocks", title: qsTr("tEXPORT_INCLUDE_CARE_BLOCKS"), subtitle: qsTr("tEXPORT_INCLUDE_CARE_BLOCKS_DESC") },
                                      { name: "includeDescriptionText", title: qsTr("tEXPORT_INCLUDE_DESCRIPTION_TEXT"), subtitle: qsTr("tEXPORT_INCLUDE_DESCRIPTION_TEXT_DESC") })
                        if (manager.sections.indexOf("plantCards") >= 0)
                            rows.push({ name: "includePlantQrCodes", title: qsTr("tEXPORT_INCLUDE_QR_CODES"), subtitle: qsTr("tEXPORT_INCLUDE_QR_CODES_DESC"), divider: true, glyph: "qr_code" })
                        return rows
                    }
                    delegate: ColumnLayout {
                        id: option
                        required property var modelData
                        width: optionRows.width
                        spacing: 0
                        MenuSeparator { visible: !!option.modelData.heading || !!option.modelData.divider; Layout.fillWidth: true }
                        Label {
                            visible: !!option.modelData.heading
                            text: option.modelData.heading || ""
                            font.weight: Font.DemiBold
                            font.pixelSize: 13
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Glyph { visible: !!option.modelData.glyph; text: option.modelData.glyph || "" }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignVCenter
                                spacing: 0
                                Label { text: option.modelData.title; font.pixelSize: 14; wrapMode: Text.Wrap; Layout.fillWidth: true }
                                Label {
                                    visible: option.modelData.subtitle !== ""
                                    text: option.modelData.subtitle
                                    font.pixelSize: 12
                                    color: Material.hintTextColor
                                    wrapMode: Text.Wrap
                                    Layout.fillWidth: true
                                }
                            }
                            Switch {
                                id: optionSwitch
                                objectName: "exportOption_" + option.modelData.name
                                checked: !!manager.options[option.modelData.name]
                                onToggled: manager.setOption(option.modelData.name, checked)
                                // A toggle ends the binding: a profile's reset still shows.
                                Connections {
                                    target: manager
                                    function onOptionsChanged() {
                                        optionSwitch.checked = !!manager.options[option.modelData.name]
                                    }
                                }
                            }
                        }
                    }
                }
            }

            MenuSeparator { Layout.fillWidth: true }

            Rectangle {
                objectName: "exportSnapshotsMissing"
                visible: manager.snapshotRows.length === 0
                Layout.fillWidth: true
                implicitHeight: missingRow.implicitHeight + 20
                radius: 8
                color: "#FFF8E1"
                border.color: "#FFC107"
                RowLayout {
                    id: missingRow
                    anchors.fill: parent
                    anchors.margins: 10
                    Glyph { text: "info"; color: "#FFA000" }
                    Label {
                        text: qsTr("tMAP_SNAPSHOT_MISSING_HINT")
                        font.pixelSize: 12
                        color: "#5D4037"
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
            RowLayout {
                visible: manager.snapshotRows.length > 0
                Layout.fillWidth: true
                Heading { text: qsTr("tEXPORT_SNAPSHOTS_HEADER"); Layout.fillWidth: true }
                Button { objectName: "exportSnapshotsAll"; flat: true; text: qsTr("tSELECT_ALL"); onClicked: manager.selectAllSnapshots() }
                Button { objectName: "exportSnapshotsNone"; flat: true; text: qsTr("tSELECT_NONE"); onClicked: manager.selectNoSnapshots() }
            }
            // The rows stand in a Column: a layout of this Qt may still read a row a new
            // model has just destroyed when its size changes before its next polish.
            Column {
                id: snapshotSourceRows
                Layout.fillWidth: true
                spacing: 8
                visible: snapshotSourceRepeater.count > 0
                Repeater {
                    id: snapshotSourceRepeater
                    model: manager.snapshotRows
                    delegate: ColumnLayout {
                        id: sourceRow
                        required property var modelData
                        objectName: "exportSnapshotRow_" + modelData.source
                        width: snapshotSourceRows.width
                        spacing: 4
                        RowLayout {
                            Glyph { text: root.sources[sourceRow.modelData.source].glyph; color: Material.hintTextColor; font.pixelSize: 16 }
                            Label {
                                objectName: "exportSnapshotRowLabel_" + sourceRow.modelData.source
                                text: root.sources[sourceRow.modelData.source].label + "  (" + sourceRow.modelData.count + ")"
                                font.pixelSize: 13
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 120
                            ToolButton {
                                text: "chevron_left"
                                font.capitalization: Font.MixedCase
                                font.family: "Material Icons"
                                onClicked: strip.scrollBy(-200)
                            }
                            ListView {
                                id: strip
                                function scrollBy(delta) {
                                    if (width <= 0)
                                        return
                                    scroller.to = Math.max(0, Math.min(contentX + delta, Math.max(0, contentWidth - width)))
                                    scroller.restart()
                                }
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                orientation: ListView.Horizontal
                                spacing: 6
                                clip: true
                                model: sourceRow.modelData.snapshots
                                NumberAnimation { id: scroller; target: strip; property: "contentX"; duration: 250; easing.type: Easing.OutCubic }
                                delegate: Item {
                                    id: tile
                                    required property var modelData
                                    readonly property bool selected: manager.selectedSnapshotIds.indexOf(modelData.id) >= 0
                                    objectName: "exportSnapshot_" + modelData.id
                                    width: 140
                                    height: 116
                                    Rectangle {
                                        anchors.fill: thumb
                                        radius: 6
                                        color: "#EEEEEE"
                                        Glyph { anchors.centerIn: parent; text: "hide_image"; color: "#9E9E9E" }
                                    }
                                    Image {
                                        id: thumb
                                        width: parent.width
                                        height: 100
                                        fillMode: Image.PreserveAspectCrop
                                        source: SnapshotThumbnails.source(manager.gardenId, tile.modelData.id)
                                        sourceSize: Qt.size(280, 200)
                                        cache: false
                                    }
                                    Label {
                                        anchors.left: thumb.left
                                        anchors.top: thumb.top
                                        anchors.margins: 4
                                        text: root.sources[sourceRow.modelData.source].label
                                        color: "white"
                                        font.pixelSize: 10
                                        padding: 2
                                        background: Rectangle { color: "#99000000"; radius: 3 }
                                    }
                                    Glyph {
                                        anchors.right: thumb.right
                                        anchors.top: thumb.top
                                        anchors.margins: 4
                                        text: tile.selected ? "check_circle" : "radio_button_unchecked"
                                        color: tile.selected ? Material.primary : "white"
                                    }
                                    Label {
                                        anchors.left: thumb.left
                                        anchors.right: thumb.right
                                        anchors.bottom: thumb.bottom
                                        text: tile.modelData.name
                                        color: "white"
                                        elide: Text.ElideRight
                                        font.pixelSize: 11
                                        padding: 3
                                        background: Rectangle { color: "#99000000" }
                                    }
                                    Rectangle {
                                        anchors.fill: thumb
                                        radius: 6
                                        color: "transparent"
                                        border.width: 2
                                        border.color: tile.selected ? Material.primary : "transparent"
                                    }
                                    function openActions() {
                                        actions.snapshotId = tile.modelData.id
                                        actions.title = tile.modelData.name
                                        actions.open()
                                    }
                                    TapHandler {
                                        onTapped: manager.toggleSnapshot(tile.modelData.id)
                                        onLongPressed: tile.openActions()
                                    }
                                    // What a long press opens, also for a mouse.
                                    ToolButton {
                                        objectName: "exportSnapshotMore_" + tile.modelData.id
                                        anchors.right: thumb.right
                                        anchors.bottom: thumb.bottom
                                        anchors.bottomMargin: 16
                                        width: 28
                                        height: 28
                                        padding: 0
                                        text: "more_vert"
                                        font.capitalization: Font.MixedCase
                                        font.family: "Material Icons"
                                        font.pixelSize: 18
                                        Material.foreground: "white"
                                        onClicked: tile.openActions()
                                    }
                                }
                            }
                            ToolButton {
                                text: "chevron_right"
                                font.capitalization: Font.MixedCase
                                font.family: "Material Icons"
                                onClicked: strip.scrollBy(200)
                            }
                        }
                    }
                }
            }

        }
    }
    }

    RowLayout {
        id: buttonRow
        visible: manager.loaded
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Item { Layout.fillWidth: true }
        Button {
            objectName: "exportCancel"
            flat: true
            text: qsTr("tCANCEL")
            onClicked: manager.cancel()
        }
        Button {
            objectName: "exportConfirm"
            highlighted: true
            text: qsTr("tEXPORT")
            onClicked: manager.confirm()
        }
    }

    Dialog {
        id: actions
        objectName: "exportSnapshotActions"
        property string snapshotId
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 280
        ColumnLayout {
            anchors.fill: parent
            Button {
                objectName: "exportSnapshotRename"
                flat: true
                text: qsTr("tRENAME")
                Layout.fillWidth: true
                onClicked: {
                    actions.close()
                    renameField.text = actions.title
                    rename.snapshotId = actions.snapshotId
                    rename.open()
                }
            }
            Button {
                objectName: "exportSnapshotDelete"
                flat: true
                text: qsTr("tDELETE")
                Layout.fillWidth: true
                onClicked: {
                    actions.close()
                    manager.deleteSnapshot(actions.snapshotId)
                }
            }
        }
    }
    Dialog {
        id: rename
        objectName: "exportSnapshotRenameDialog"
        property string snapshotId
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 320
        title: qsTr("tRENAME")
        onOpened: renameField.forceActiveFocus()
        TextField {
            id: renameField
            objectName: "exportSnapshotRenameField"
            width: parent.width
        }
        footer: DialogButtonBox {
            Button { objectName: "exportSnapshotRenameCancel"; flat: true; text: qsTr("tCANCEL"); onClicked: rename.close() }
            Button {
                objectName: "exportSnapshotRenameSave"
                flat: true
                text: qsTr("tSAVE")
                onClicked: {
                    rename.close()
                    manager.renameSnapshot(rename.snapshotId, renameField.text)
                }
            }
        }
    }
}
