// The onboarding spotlight's registry of marked controls: which control an id points at when
// several claim it, who hears of a change, and where a control is on screen; and the marks
// that OnboardingTarget leaves in it over a page's life.
#include "app/onboarding/onboarding_target_registry.h"
#include "presentation/core/onboarding_targets.h"
#include "support/qml_scenes.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>

using hortana::app::OnboardingTargetId;
using hortana::app::OnboardingTargetRegistry;
using hortana::presentation::OnboardingTargets;
using hortana::test::QmlScenes;
using hortana::test::UiHarness;

namespace {

// One step on the registry: register or unregister control `item` (0 or 1) for the id.
struct Step
{
    bool add;
    int item;
};

// The steps of a case run in order on one new registry, and only the end state is compared: the
// control the id then points at, and the total of change signals.
struct Case
{
    const char *name;
    std::vector<Step> steps;
    // The control the id points at afterwards (-1: none) and how many changes were heard.
    int stored;
    // A step that leaves the stored control as it was adds nothing here, so this can be lower than
    // the number of steps.
    int notifications;
};

} // namespace

// Plays each case's steps on one id and checks two rules: the latest registration takes the id,
// and unregistering empties it only when the leaving control is the stored one.
TEST(OnboardingTargetRegistryTest, KeepsOneControlPerIdAndNotifiesOnlyRealChanges)
{
    // Traced for "the earlier one leaving keeps the later": adding 0 stores it (1 change), adding
    // 1 replaces it (2 changes), and removing 0 finds 1 stored, so the id stays on 1 and the count
    // stays at 2.
    const std::vector<Case> cases{
        {"one control", {{true, 0}}, 0, 1},
        {"the later of two wins", {{true, 0}, {true, 1}}, 1, 2},
        {"the earlier one leaving keeps the later", {{true, 0}, {true, 1}, {false, 0}}, 1, 2},
        {"the stored one leaving empties the id", {{true, 0}, {true, 1}, {false, 1}}, -1, 3},
        {"registering the stored control again", {{true, 0}, {true, 0}, {true, 0}}, 0, 1},
        {"unregistering what was never stored", {{false, 1}}, -1, 0},
        {"leaving twice", {{true, 0}, {false, 0}, {false, 0}}, -1, 2},
        {"coming back after leaving", {{true, 0}, {false, 0}, {true, 0}}, 0, 3},
    };
    for (const Case &c : cases) {
        // New for each case, so no mark or count carries over from the row before.
        OnboardingTargetRegistry registry;
        QQuickItem controls[2];
        // Connected before the first step, so the first registration is counted too.
        QSignalSpy changes(&registry, &OnboardingTargetRegistry::changed);
        for (const Step &step : c.steps) {
            if (step.add)
                registry.registerTarget(OnboardingTargetId::createGardenButton, &controls[step.item]);
            else
                registry.unregisterTarget(OnboardingTargetId::createGardenButton, &controls[step.item]);
        }
        // A stored value of -1 stands for no control and is compared as a null pointer; any other
        // value is an index into the two controls.
        EXPECT_EQ(registry.keyFor(OnboardingTargetId::createGardenButton),
                  c.stored < 0 ? nullptr : &controls[c.stored])
            << c.name;
        EXPECT_EQ(changes.count(), c.notifications) << c.name;
        // No step touches gardensTab, so a control here would mean that ids share a slot.
        EXPECT_EQ(registry.keyFor(OnboardingTargetId::gardensTab), nullptr) << c.name << ": other ids stay empty";
    }
}

// Takes each id to its name and back, then tries texts that come close to a name.
TEST(OnboardingTargetRegistryTest, NamesEveryIdAndNoOtherText)
{
    // Walks the numeric values from 0, which needs the enum to be gapless and to end with
    // achievementsMenu; an id added after that one is not covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(OnboardingTargetId::achievementsMenu); ++i) {
        const auto id = static_cast<OnboardingTargetId>(i);
        // QString compares null and empty as equal, so an empty name fails here as well as a null
        // one.
        EXPECT_EQ(hortana::app::onboardingTargetIdName(id) != QString(), true);
        // Two ids sharing one name would fail here, since the name can lead back to only one of
        // them.
        EXPECT_EQ(hortana::app::onboardingTargetIdNamed(hortana::app::onboardingTargetIdName(id)), id);
    }
    // The lookup is exact: it neither ignores case nor trims the leading space.
    for (const QString &other : {u""_qs, u"gardenstab"_qs, u" gardensTab"_qs, u"unknown"_qs})
        EXPECT_FALSE(hortana::app::onboardingTargetIdNamed(other).has_value()) << other.toStdString();
}

// Takes away one condition at a time (a size, visibility, a window) while the control stays
// registered, so each missing rectangle has a single cause.
TEST(OnboardingTargetRegistryTest, GivesARectangleOnlyForAShownLaidOutControl)
{
    QQuickWindow window;
    window.resize(400, 300);
    // Declared after the window, and the control after the frame, so that each child is destroyed
    // before its parent; the other way round, the parent would delete an object that lives on the
    // stack.
    QQuickItem frame(window.contentItem());
    frame.setPosition({30, 40});
    QQuickItem control(&frame);
    control.setPosition({5, 6});
    OnboardingTargetRegistry registry;
    registry.registerTarget(OnboardingTargetId::profileDropdown, &control);

    EXPECT_FALSE(registry.rectFor(OnboardingTargetId::profileDropdown)) << "no size yet";
    control.setSize({80, 20});
    // The position is in the window's coordinates, summed over the parents: 30 + 5 = 35 across and
    // 40 + 6 = 46 down.
    EXPECT_EQ(registry.rectFor(OnboardingTargetId::profileDropdown), QRectF(35, 46, 80, 20));
    // Only the parent is hidden; the control's own visibility then reads false as well, because Qt
    // Quick derives it from the ancestors.
    frame.setVisible(false);
    EXPECT_FALSE(registry.rectFor(OnboardingTargetId::profileDropdown)) << "hidden with its parent";
    // Shown again first, so that the next missing rectangle can only come from the lost window.
    frame.setVisible(true);
    control.setParentItem(nullptr);
    EXPECT_FALSE(registry.rectFor(OnboardingTargetId::profileDropdown)) << "in no window";
    EXPECT_FALSE(registry.rectFor(OnboardingTargetId::gardensTab)) << "nothing stored";
}

// Gives each test its own registry, installed before the body loads a page. The body's harness is
// a local, so it is gone before TearDown takes the registry away.
class OnboardingTargetSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { OnboardingTargets::install(registry); }
    void TearDown() override { OnboardingTargets::install(nullptr); }

    std::shared_ptr<OnboardingTargetRegistry> registry = std::make_shared<OnboardingTargetRegistry>();
};

// Follows one target through its life: marked after loading, silent while its content changes,
// unmarked when hidden and marked again when shown.
TEST_F(OnboardingTargetSceneTest, APageMarksItsControlAfterItsFirstFrameAndKeepsTheMarkWhileItChanges)
{
    QmlScenes scenes;
    const QString module = scenes.module(u"MarkedPage"_qs, uR"(
Item {
    id: page
    property string caption: "Add"
    property bool shown: true
    Column {
        OnboardingTarget {
            objectName: "marked"
            targetId: "createGardenButton"
            visible: page.shown
            Button { objectName: "markedButton"; text: page.caption; width: 120 + page.caption.length }
        }
    }
})"_qs);
    UiHarness ui;
    // Connected before the page loads, so that it hears the first registration too.
    QSignalSpy changes(registry.get(), &OnboardingTargetRegistry::changed);
    ASSERT_TRUE(ui.loadPage(module, u"MarkedPage"_qs, {}, {400, 300}));
    // The mark is not expected as soon as loading returns, so the test polls for it.
    ASSERT_TRUE(UiHarness::waitFor([&] { return registry->keyFor(OnboardingTargetId::createGardenButton); }));
    QQuickItem *marked = ui.item(u"marked"_qs);
    EXPECT_EQ(registry->keyFor(OnboardingTargetId::createGardenButton), marked);
    EXPECT_EQ(marked->size(), ui.item(u"markedButton"_qs)->size()) << "the mark is the control's size";
    const QRectF before = *registry->rectFor(OnboardingTargetId::createGardenButton);
    EXPECT_EQ(before.size(), QSizeF(marked->width(), marked->height()));

    // The page's bindings change, its target stays: the same key, and nobody hears of it.
    const int heard = changes.count();
    QObject *pageObject = ui.window()->property("page").value<QObject *>();
    ASSERT_NE(pageObject, nullptr);
    pageObject->setProperty("caption", u"Add a new garden"_qs);
    // Silence cannot be waited for, so two frames pass to let the new caption reach the layout
    // before the count is compared.
    UiHarness::waitForFrames(ui.window(), 2);
    EXPECT_EQ(changes.count(), heard);
    EXPECT_EQ(registry->keyFor(OnboardingTargetId::createGardenButton), marked);
    // The button is 120 wide plus one per letter of its caption: 123 for "Add" and 136 for the 16
    // letters of "Add a new garden".
    EXPECT_GT(registry->rectFor(OnboardingTargetId::createGardenButton)->width(), before.width())
        << "the rectangle follows the control";

    // Hidden, it gives way; shown again, it is marked again.
    pageObject->setProperty("shown", false);
    // Checked without waiting: hiding has to clear the id within the property change itself, while
    // marking again may take a moment, hence the wait below.
    EXPECT_EQ(registry->keyFor(OnboardingTargetId::createGardenButton), nullptr);
    pageObject->setProperty("shown", true);
    ASSERT_TRUE(UiHarness::waitFor([&] { return registry->keyFor(OnboardingTargetId::createGardenButton) == marked; }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Two loaders make targets for one id, the second one later; then the first loader drops its
// target, which must not clear the id the second has taken.
TEST_F(OnboardingTargetSceneTest, ALaterTargetOfTheSameIdWinsAndTheEarlierOneLeavingKeepsIt)
{
    QmlScenes scenes;
    const QString module = scenes.module(u"TwoMarks"_qs, uR"(
Item {
    id: page
    property bool earlierShown: true
    Column {
        Loader {
            active: page.earlierShown
            sourceComponent: OnboardingTarget {
                objectName: "earlier"
                targetId: "gardensTab"
                Rectangle { width: 20; height: 20 }
            }
        }
        Loader {
            // Made a moment after the first, as a later page's control is.
            active: false
            Component.onCompleted: Qt.callLater(() => active = true)
            sourceComponent: OnboardingTarget {
                objectName: "later"
                targetId: "gardensTab"
                Rectangle { width: 30; height: 30 }
            }
        }
    }
})"_qs);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(module, u"TwoMarks"_qs, {}, {400, 300}));
    // The later item is looked up on each poll, because its loader has not made it yet when the
    // page finishes loading.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *later = ui.item(u"later"_qs);
        return later && registry->keyFor(OnboardingTargetId::gardensTab) == later;
    }));
    QObject *pageObject = ui.window()->property("page").value<QObject *>();
    ASSERT_NE(pageObject, nullptr);
    QQuickItem *later = ui.item(u"later"_qs);
    pageObject->setProperty("earlierShown", false);
    // Waits until the earlier target is really gone, since before that its leaving could not have
    // disturbed the id.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"earlier"_qs) == nullptr; }));
    EXPECT_EQ(registry->keyFor(OnboardingTargetId::gardensTab), later);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
