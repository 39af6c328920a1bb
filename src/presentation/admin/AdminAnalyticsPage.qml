// What the analytics collected: logged errors grouped by kind in a time window, the use of
// features, the time on screens and the ratings users left, one tab each.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Admin

Page {
    id: page
    objectName: "adminAnalyticsPage"

    readonly property alias analytics: analyticsModel

    AdminAnalyticsModel {
        id: analyticsModel
        objectName: "adminAnalyticsModel"
        Component.onCompleted: { loadErrors(); loadFeatures(); loadScreens(); loadFeedback() }
    }

    header: Column {
        ToolBar {
            width: page.width
            Material.background: Material.primary
            Material.foreground: "white"
            implicitHeight: 56
            BackArrow {
                id: back
                objectName: "adminAnalyticsBack"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                anchors.left: back.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Analytics"
                font.pixelSize: 20
            }
        }
        TabBar {
            id: tabs
            width: page.width
            TabButton { objectName: "analyticsTabErrors"; text: "⚠ Fehler"; width: implicitWidth }
            TabButton { objectName: "analyticsTabFeatures"; text: "▮ Features"; width: implicitWidth }
            TabButton { objectName: "analyticsTabScreens"; text: "⏱ Screens"; width: implicitWidth }
            TabButton { objectName: "analyticsTabRatings"; text: "★ Bewertungen"; width: implicitWidth }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        // Errors.
        Item {
            Flow {
                id: chips
                x: 12
                y: 8
                width: parent.width - 24
                spacing: 8
                Repeater {
                    model: analyticsModel.windows
                    delegate: Button {
                        required property var modelData
                        objectName: "analyticsWindow_" + modelData.label
                        text: modelData.label
                        highlighted: analyticsModel.window === modelData.label
                        font.capitalization: Font.MixedCase
                        onClicked: analyticsModel.chooseWindow(modelData.label)
                    }
                }
            }
            AnalyticsStatus {
                anchors.top: chips.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                state_: analyticsModel.errorsState
                failure: analyticsModel.errorsFailure
                empty: analyticsModel.errorGroups.length === 0
                emptyText: "✅ Keine Fehler in diesem Zeitraum"
            }
            ListView {
                objectName: "analyticsErrorList"
                anchors.top: chips.bottom
                anchors.topMargin: 8
                anchors.bottom: parent.bottom
                width: parent.width
                visible: analyticsModel.errorsState === "loaded" && analyticsModel.errorGroups.length > 0
                clip: true
                spacing: 6
                model: analyticsModel.errorGroups
                delegate: AnalyticsErrorCard { width: ListView.view.width - 24; x: 12 }
            }
        }

        // Features.
        Item {
            AnalyticsStatus {
                anchors.fill: parent
                state_: analyticsModel.featuresState
                failure: analyticsModel.featuresFailure
                empty: analyticsModel.features.length === 0
                emptyText: "Keine Daten"
            }
            ListView {
                objectName: "analyticsFeatureList"
                anchors.fill: parent
                anchors.margins: 12
                visible: analyticsModel.featuresState === "loaded" && analyticsModel.features.length > 0
                clip: true
                spacing: 10
                model: analyticsModel.features
                delegate: Column {
                    required property var modelData
                    objectName: "analyticsFeature"
                    width: ListView.view.width
                    spacing: 4
                    Item {
                        width: parent.width
                        height: eventLabel.implicitHeight
                        Label { id: eventLabel; text: modelData.event; font.pixelSize: 13; font.weight: Font.DemiBold }
                        Label {
                            anchors.right: parent.right
                            text: modelData.uses + "×  ·  " + modelData.users + " User"
                            font.pixelSize: 12
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 8
                        radius: 4
                        color: Qt.rgba(0, 0, 0, 0.08)
                        Rectangle {
                            objectName: "analyticsFeatureBar"
                            width: parent.width * modelData.share
                            height: parent.height
                            radius: 4
                            color: Material.primary
                        }
                    }
                }
            }
        }

        // Screens.
        Item {
            AnalyticsStatus {
                anchors.fill: parent
                state_: analyticsModel.screensState
                failure: analyticsModel.screensFailure
                empty: analyticsModel.screens.length === 0
                emptyText: "Keine Daten"
            }
            Flickable {
                anchors.fill: parent
                visible: analyticsModel.screensState === "loaded" && analyticsModel.screens.length > 0
                clip: true
                contentWidth: Math.max(width, 680)
                contentHeight: screenTable.implicitHeight
                flickableDirection: Flickable.HorizontalAndVerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOn }
                Column {
                    id: screenTable
                    x: 8
                    Row {
                        height: 42
                        Repeater {
                            model: ["Screen", "Besuche", "User", "Minuten", "Ø Min/User"] // fixed for the layout's life
                            delegate: ItemDelegate {
                                required property string modelData
                                required property int index
                                objectName: "analyticsScreenHeader_" + modelData
                                width: index === 0 ? 200 : 110
                                height: 42
                                font.bold: true
                                text: modelData + (analyticsModel.screenSortColumn === index ? (analyticsModel.screenSortAscending ? " ▲" : " ▼") : "")
                                onClicked: analyticsModel.sortScreens(index)
                            }
                        }
                    }
                    Repeater {
                        model: analyticsModel.screens
                        delegate: Row {
                            required property var modelData
                            objectName: "analyticsScreenRow"
                            height: 30
                            Repeater {
                                model: 5 // the five columns: fixed for the layout's life
                                delegate: Label {
                                    required property int index
                                    width: index === 0 ? 200 : 110
                                    leftPadding: 12
                                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                    elide: Text.ElideRight
                                    text: modelData[index]
                                }
                            }
                        }
                    }
                }
            }
        }

        // Ratings.
        Item {
            AnalyticsStatus {
                anchors.fill: parent
                state_: analyticsModel.feedbackState
                failure: analyticsModel.feedbackFailure
                empty: analyticsModel.feedback.length === 0
                emptyText: "Keine Daten"
            }
            ListView {
                objectName: "analyticsFeedbackList"
                anchors.fill: parent
                anchors.margins: 8
                visible: analyticsModel.feedbackState === "loaded" && analyticsModel.feedback.length > 0
                clip: true
                spacing: 6
                header: Pane {
                    width: ListView.view.width
                    Material.elevation: 1
                    Label {
                        objectName: "analyticsFeedbackSummary"
                        text: "★ " + analyticsModel.feedbackSummary
                        font.bold: true
                    }
                }
                model: analyticsModel.feedback
                delegate: Pane {
                    required property var modelData
                    width: ListView.view.width
                    Material.elevation: 1
                    Row {
                        spacing: 12
                        Rectangle {
                            width: 40
                            height: 40
                            radius: 20
                            color: modelData.stars <= 3 ? "#FFCDD2" : "#C8E6C9"
                            Label {
                                anchors.centerIn: parent
                                text: modelData.stars + "★"
                                font.bold: true
                                font.pixelSize: 13
                                color: modelData.stars <= 3 ? "#B71C1C" : "#1B5E20"
                            }
                        }
                        Column {
                            spacing: 4
                            Label { text: "★★★★★".slice(0, Math.max(0, modelData.stars)) + "☆☆☆☆☆".slice(0, 5 - Math.max(0, Math.min(5, modelData.stars))); color: "#FFB300" }
                            Label { visible: modelData.comment !== ""; text: modelData.comment; wrapMode: Text.Wrap }
                            Label { text: modelData.meta; color: "grey"; font.pixelSize: 11 }
                        }
                    }
                }
            }
        }
    }
}
