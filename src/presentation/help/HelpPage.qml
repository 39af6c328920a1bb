// The settings-and-help hub: general settings, help and support, and the legal documents,
// one scrolling list whose rows open the dialogs and pages behind them.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help
import Hortana.PlantEditors
import Hortana.Shell
import Hortana.Social

ResponsiveMainScaffold {
    id: page
    objectName: "helpPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    selectedIndex: 3

    HelpPageModel { id: help }

    function openDocument(baseName, titleKey) {
        Destinations.activate({verb: "push", route: "LegalMarkdownScreen",
                               args: {baseName: baseName, titleKey: titleKey}})
    }

    appBar: ToolBar {
        id: bar
        objectName: "helpAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "helpBack"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 24
                text: "arrow_back"
                onClicked: Destinations.back()
            }
            Label {
                objectName: "helpTitle"
                Layout.fillWidth: true
                text: qsTr("tHELP_TITLE")
                font.pixelSize: 18
                elide: Text.ElideRight
                color: bar.Material.foreground
            }
        }
    }

    // The home page's bottom bar, from its module (which already uses this one).
    bottomBar: Component {
        Loader {
            objectName: "helpBottomBar"
            Component.onCompleted: setSource("qrc:/qt/qml/Hortana/Home/AppBottomBarHome.qml", {currentItem: 3})
        }
    }

    component SectionHeader: Label {
        width: parent ? parent.width : 0
        topPadding: 16
        bottomPadding: 8
        leftPadding: 16
        rightPadding: 16
        font.pixelSize: 18
        font.weight: Font.Medium
        wrapMode: Text.Wrap
    }
    component Rule: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    component HelpRow: ItemDelegate {
        id: row
        property string titleKey
        property string subtitle
        property string glyph
        width: parent ? parent.width : 0
        contentItem: RowLayout {
            spacing: 16
            Label {
                visible: row.glyph !== ""
                font.family: "Material Icons"
                font.pixelSize: 24
                text: row.glyph
                color: row.Material.foreground
                opacity: 0.7
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: qsTr(row.titleKey)
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: row.objectName + "Subtitle"
                    Layout.fillWidth: true
                    visible: row.subtitle !== ""
                    text: row.subtitle
                    font.pixelSize: 13
                    opacity: 0.6
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    body: Flickable {
        id: list
        objectName: "helpList"
        contentWidth: width
        contentHeight: rows.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: rows
            x: 16
            y: 16
            width: list.width - 32

            SectionHeader { objectName: "helpGeneralHeader"; text: qsTr("tGENERAL_SETTINGS") }
            Rule {}
            HelpRow {
                objectName: "helpPermissions"
                titleKey: "tPERMISSIONS"
                onClicked: {
                    help.track("help_permissions_viewed")
                    Dialogs.open(permissionsDialog, page)
                }
            }
            HelpRow {
                objectName: "helpLanguage"
                titleKey: "tLANGUAGE"
                glyph: "language"
                subtitle: I18n.locale.toUpperCase()
                onClicked: {
                    help.track("help_language_opened")
                    Dialogs.open(languageDialog, page)
                }
            }
            HelpRow {
                objectName: "helpPreferences"
                titleKey: "tUSER_PREFERENCES"
                onClicked: Dialogs.open(preferencesDialog, page)
            }
            HelpRow {
                objectName: "helpUpdates"
                titleKey: "tUPDATES"
                onClicked: UpdateChecker.checkForUpdates(page)
            }
            HelpRow {
                objectName: "helpBlockedUsers"
                titleKey: "tBLOCKED_USERS"
                onClicked: Dialogs.open(blockedUsersDialog, page)
            }
            Rule {}
            SectionHeader { objectName: "helpSupportHeader"; text: qsTr("tHELP_AND_SUPPORT") }
            Rule {}
            HelpRow {
                objectName: "helpInstructions"
                titleKey: "tINSTRUCTIONS"
                onClicked: Destinations.activate({verb: "push", route: "InstructionsRoute"})
            }
            HelpRow {
                objectName: "helpIndex"
                titleKey: "tHELP_INDEX_TITLE"
                glyph: "tour"
                subtitle: qsTr("tHELP_INDEX_SUBTITLE")
                onClicked: {
                    help.track("help_tour_index_opened")
                    // A plain page of its own, not a route.
                    if (AppRoot.router)
                        AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Help/HelpIndexPage.qml")
                }
            }
            HelpRow {
                objectName: "helpConfigureTours"
                titleKey: "configure_onboarding"
                onClicked: {
                    help.track("help_configure_onboarding_viewed")
                    Dialogs.open(configureToursDialog, page)
                }
            }
            HelpRow {
                objectName: "helpFaq"
                titleKey: "tFAQ"
                onClicked: {
                    help.track("help_faq_viewed")
                    page.openDocument("faq", "tFAQ")
                }
            }
            HelpRow {
                objectName: "helpOrderCards"
                titleKey: "tORDER_HORTANA_CARDS"
                onClicked: help.openProductsPage()
            }
            HelpRow {
                objectName: "helpLearnMore"
                titleKey: "tLEARN_MORE_PERMACULTURE"
                onClicked: help.openWebsite()
            }
            HelpRow {
                objectName: "helpSuggestPlants"
                titleKey: "tSUGGEST_MORE_PLANTS"
                onClicked: {
                    help.track("help_suggest_plant_opened")
                    PlantEditorFlows.showSuggestPlantDialog(page)
                }
            }
            HelpRow {
                objectName: "helpContact"
                titleKey: "tCONTACT_US"
                onClicked: {
                    help.track("help_contact_us_clicked")
                    Dialogs.open(contactDialog, page, {context: page})
                }
            }
            HelpRow {
                objectName: "helpPersonalLogging"
                titleKey: "tPERSONAL_LOGGING_TITLE"
                glyph: "support_agent"
                subtitle: qsTr("tPERSONAL_LOGGING_ENABLE")
                onClicked: {
                    help.track("help_personal_logging_opened")
                    // Without a user held there is no record to write the consent to.
                    if (help.userId !== "")
                        Dialogs.open(loggingDialog, page, {userId: help.userId, allowed: help.allowPersonalLogging})
                }
            }
            HelpRow {
                objectName: "helpAbout"
                titleKey: "tABOUT_APP"
                onClicked: {
                    help.track("help_about_app_viewed")
                    Dialogs.open(aboutDialog, page)
                }
            }
            HelpRow {
                objectName: "helpRate"
                titleKey: "tRATE_APP"
                glyph: "star"
                onClicked: {
                    help.track("help_rate_app_clicked")
                    Dialogs.open(ratingDialog, page)
                }
            }
            Rule {}
            SectionHeader { objectName: "helpLegalHeader"; text: qsTr("tLEGAL") }
            Rule {}
            HelpRow {
                objectName: "helpPrivacy"
                titleKey: "tPRIVACY_TITLE"
                glyph: "privacy_tip"
                onClicked: {
                    page.openDocument("privacy", "tPRIVACY_TITLE")
                    help.track("help_privacy_viewed")
                }
            }
            HelpRow {
                objectName: "helpImprint"
                titleKey: "tIMPRINT_TITLE"
                onClicked: {
                    page.openDocument("imprint", "tIMPRINT_TITLE")
                    help.track("help_imprint_viewed")
                }
            }
            HelpRow {
                objectName: "helpTerms"
                titleKey: "tTERMS_TITLE"
                onClicked: {
                    page.openDocument("terms", "tTERMS_TITLE")
                    help.track("help_terms_viewed")
                }
            }
            HelpRow {
                objectName: "helpLicenses"
                titleKey: "tLICENSES_TITLE"
                onClicked: {
                    page.openDocument("licenses", "tLICENSES_TITLE")
                    help.track("help_licenses_viewed")
                }
            }
            HelpRow {
                objectName: "helpDisclaimer"
                titleKey: "tDISCLAIMER_TITLE"
                onClicked: {
                    page.openDocument("disclaimer", "tDISCLAIMER_TITLE")
                    help.track("help_disclaimer_viewed")
                }
            }
        }
    }

    Component { id: permissionsDialog; PermissionsDialog {} }
    Component { id: languageDialog; LanguagePickerDialog {} }
    Component { id: preferencesDialog; UserPreferencesPopup {} }
    Component { id: blockedUsersDialog; BlockedUsersDialog {} }
    Component { id: configureToursDialog; ConfigureOnboardingDialog {} }
    Component { id: contactDialog; ContactChoiceDialog {} }
    Component {
        id: loggingDialog
        PersonalLoggingDialog { onChanged: function(allow) { help.personalLoggingSaved(allow) } }
    }
    Component { id: aboutDialog; AboutHortanaDialog {} }
    Component { id: ratingDialog; AppRatingDialog {} }
}
