// The design duel's first-use introduction in seven steps over the game; skipping it or
// starting from the last step reports that it is done, and the game stores that it was seen.
import QtQuick
import Hortana.DesignDuel
import Hortana.Help

AppHelpTour {
    id: tour
    objectName: "designDuellTour"
    signal done()
    dimOpacity: 0.7
    steps: [
        {icon: "yard", title: qsTr("tDD_TOUR_1_TITLE"), body: qsTr("tDD_TOUR_1_BODY")},
        {icon: "wb_sunny", title: qsTr("tDD_TOUR_2_TITLE"), body: qsTr("tDD_TOUR_2_BODY")},
        {icon: "local_florist", title: qsTr("tDD_TOUR_3_TITLE"), body: qsTr("tDD_TOUR_3_BODY")},
        {icon: "wb_shade", title: qsTr("tDD_TOUR_4_TITLE"), body: qsTr("tDD_TOUR_4_BODY")},
        {icon: "spa", title: qsTr("tDD_TOUR_5_TITLE"), body: qsTr("tDD_TOUR_5_BODY")},
        // The icon font of this system has no "diversity_3".
        {icon: "groups", title: qsTr("tDD_TOUR_6_TITLE"), body: qsTr("tDD_TOUR_6_BODY")},
        {icon: "emoji_events", title: qsTr("tDD_TOUR_7_TITLE"), body: qsTr("tDD_TOUR_7_BODY")}
    ]
    onCloseRequested: done()
}
