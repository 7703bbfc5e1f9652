// The panel tree: pending children, closing, the drop step, activity, opaque skipping in draw.
#include "engine/game/Panel.h"
#include "engine/core/MakeShared.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using vx::SharedPtr;
using vx::game::Panel;

using Log = std::vector<std::string>;

// A panel that writes its updates and draws to a log and runs an optional action in its update.
class TracePanel : public Panel {
public:
    // The inherited flag is assigned in the body because a derived constructor cannot name a base
    // class member in its initializer list. The log is kept by reference, so it has to outlive the
    // panel; the tests declare their Log before their panels for this reason.
    TracePanel(std::string name, Log& log, bool isOpaque = false, bool* destroyed = nullptr)
        : name_(std::move(name)), log_(log), destroyed_(destroyed) {
        opaque = isOpaque;
    }
    // Tells a test the moment of destruction through a flag that lives outside the panel. Panels
    // made by makePanel pass no flag, hence the null check.
    ~TracePanel() {
        if (destroyed_ != nullptr) {
            *destroyed_ = true;
        }
    }

    // isActive() needs a chain of active parents up to a panel with this flag, so without it
    // nothing in a test's tree would count as active.
    void makeRoot() { activeRoot = true; }
    std::function<void()> onUpdate;

    // The name is logged before the action runs, so a panel that closes itself or adds others
    // still leaves its entry first, and the log shows the true order of the updates.
    void update() override {
        log_.push_back("u:" + name_);
        if (onUpdate) {
            onUpdate();
        }
    }
    void draw2D(vx::game::Graphics2D&) override { log_.push_back("d:" + name_); }

    const std::string& name() const { return name_; }

private:
    std::string name_;
    Log& log_;
    bool* destroyed_;
};

SharedPtr<TracePanel> makePanel(const std::string& name, Log& log, bool isOpaque = false) {
    return vx::makeShared<TracePanel>(name, log, isOpaque);
}

// Lists the joined children from back to front, for example "[B C A]" with A front-most, or "[]"
// when there are none. Pending children do not appear.
std::string childNames(const Panel& panel) {
    std::string names = "[";
    for (const SharedPtr<Panel>& child : panel.children()) {
        // The string starts as "[", so a size above 1 means a name is already there and a space is
        // due. The cast is valid only because the trees passed here hold nothing but TracePanels.
        names += (names.size() > 1 ? " " : "") + static_cast<const TracePanel&>(*child).name();
    }
    return names + "]";
}

// One scenario: set up the tree, then per pass the updates in order and the children after it.
using Keep = std::vector<SharedPtr<TracePanel>>;

// An entry of passes such as "u:root u:A []" reads: root updated, then A, and no child was left
// afterwards. The number of entries decides how many times the tree is updated.
struct TreeCase {
    const char* name;
    std::function<void(TracePanel& root, Log& log, Keep& keep)> setUp;
    std::vector<std::string> passes;
};

class PanelTreeTest : public testing::TestWithParam<TreeCase> {};

// The expected lines together fix the order inside updateTree: the panel's own update, then its
// children's, then the drop step, then the pending children join. Thus a child never updates in
// the pass in which it joins.
TEST_P(PanelTreeTest, UpdatesAndChildrenPerPass) {
    Log log;
    const SharedPtr<TracePanel> root = makePanel("root", log);
    root->makeRoot();
    // Holds the panels for the whole scenario, so the raw pointers captured by the update actions
    // stay valid even after a panel has been dropped from the tree.
    Keep keep;
    GetParam().setUp(*root, log, keep);
    for (std::size_t pass = 0; pass < GetParam().passes.size(); ++pass) {
        // Clearing here also discards what setUp logged, since several scenarios update the tree
        // once themselves to get their children joined before the first compared pass.
        log.clear();
        root->updateTree();
        std::string line;
        for (const std::string& entry : log) {
            line += entry + " ";
        }
        EXPECT_EQ(line + childNames(*root), GetParam().passes[pass]) << "pass " << pass;
    }
}

// Adds a panel of its own to the root the first time the root updates.
void addOnFirstUpdate(TracePanel& root, Log& log, const char* name,
                      std::function<void(TracePanel&)> then = {}) {
    // The flag lives inside the mutable lambda and so survives from one update to the next.
    // Without it every pass would add another panel of the same name.
    root.onUpdate = [&root, &log, name, then, done = false]() mutable {
        if (!done) {
            done = true;
            // Nothing but the parent holds this panel once the action returns, unlike those made
            // by addPanels.
            const SharedPtr<TracePanel> child = makePanel(name, log);
            root.addChild(child);
            if (then) {
                then(*child);
            }
        }
    };
}

// New panels of these names join parent's pending children; keep holds them too.
void addPanels(TracePanel& parent, Log& log, Keep& keep, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        keep.push_back(makePanel(name, log));
        parent.addChild(keep.back());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PanelTreeTest,
    testing::Values(TreeCase{"AddedDuringParentUpdateJoinsThisPassAndUpdatesNext",
                             [](TracePanel& root, Log& log, Keep&) { addOnFirstUpdate(root, log, "A"); },
                             {"u:root [A]", "u:root u:A [A]"}},
                    TreeCase{"AddedThenClosedJoinsOnceUpdatesOnceMoreThenDrops",
                             [](TracePanel& root, Log& log, Keep& keep) {
                                 addPanels(root, log, keep, {"A"});
                                 // Closing a panel that is still pending does not cancel the add.
                                 // The drop step of the first pass runs before A joins, so A stays
                                 // for one more pass, updates in it and is dropped at its end.
                                 keep[0]->close();
                             },
                             {"u:root [A]", "u:root u:A []", "u:root []"}},
                    TreeCase{"ClosedByTheParentsUpdateStillUpdatedThatPass",
                             [](TracePanel& root, Log& log, Keep& keep) {
                                 addPanels(root, log, keep, {"A"});
                                 root.updateTree();
                                 // The children update after their parent and before the drop
                                 // step, so A still gets its update in the pass that closes it.
                                 // The raw pointer is valid because keep owns A.
                                 root.onUpdate = [a = keep[0].get()] { a->close(); };
                             },
                             {"u:root u:A []", "u:root []"}},
                    TreeCase{"ClosingItselfDropsInTheSameTreeUpdate",
                             [](TracePanel& root, Log& log, Keep& keep) {
                                 addPanels(root, log, keep, {"A", "B"});
                                 root.updateTree();
                                 // The action is stored in A itself, so capturing a shared pointer
                                 // to A would form a cycle and A would never be freed. B still
                                 // updates, so dropping A does not disturb the walk over the
                                 // siblings.
                                 keep[0]->onUpdate = [a = keep[0].get()] { a->close(); };
                             },
                             {"u:root u:A u:B [B]", "u:root u:B [B]"}},
                    TreeCase{"ReAddedMovesToTheFront",
                             [](TracePanel& root, Log& log, Keep& keep) {
                                 addPanels(root, log, keep, {"A", "B", "C"});
                                 root.updateTree();
                                 // A is already a child, so adding it again does not duplicate it.
                                 // The current pass still updates in the old order A B C; the move
                                 // to the end of the list, which is the front, happens when
                                 // pending children join.
                                 root.addChild(keep[0]);
                             },
                             {"u:root u:A u:B u:C [B C A]", "u:root u:B u:C u:A [B C A]"}},
                    TreeCase{"AddedTwiceWhilePendingJoinsOnce",
                             [](TracePanel& root, Log& log, Keep& keep) {
                                 addPanels(root, log, keep, {"A"});
                                 root.addChild(keep[0]);
                             },
                             {"u:root [A]", "u:root u:A [A]"}},
                    TreeCase{"CloseChildrenLeavesPendingOnes",
                             [](TracePanel& root, Log& log, Keep& keep) {
                                 addPanels(root, log, keep, {"A"});
                                 root.updateTree();
                                 addPanels(root, log, keep, {"B"});
                                 // At this point A has joined and B is pending. Only A is marked
                                 // as closed, so it updates a last time and is dropped, after
                                 // which B joins.
                                 root.closeChildren();
                             },
                             {"u:root u:A [B]", "u:root u:B [B]"}},
                    TreeCase{"GrandchildAddedByAChildJoinsUnderThatChild",
                             [](TracePanel& root, Log& log, Keep& keep) {
                                 addPanels(root, log, keep, {"A"});
                                 root.updateTree();
                                 // In the first compared pass A adds G during its own update and G
                                 // joins under A at the end of A's part of the pass. The root's
                                 // list stays [A], and G updates after A from the next pass on.
                                 addOnFirstUpdate(*keep[0], log, "G");
                             },
                             {"u:root u:A [A]", "u:root u:A u:G [A]"}},
                    TreeCase{"AddedToAnotherParentLeavesTheFirstAtItsNextUpdate",
                             [](TracePanel& root, Log& log, Keep& keep) {
                                 addPanels(root, log, keep, {"A", "B"});
                                 root.updateTree();
                                 keep[0]->onUpdate = [a = keep[0].get(), b = keep[1].get(),
                                                      done = false]() mutable {
                                     if (!done) {
                                         done = true;
                                         // B updates after A, so A joins B in this same pass, but
                                         // only after B's children have updated; A therefore does
                                         // not update twice. The root then drops A, and the next
                                         // pass reaches it through B, giving "u:B u:A".
                                         b->addChild(a->sharedFromThis());
                                     }
                                 };
                             },
                             {"u:root u:A u:B [B]", "u:root u:B u:A [B]"}}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

TEST(PanelTest, APanelNobodyHoldsIsDestroyedInTheDropStep) {
    Log log;
    const SharedPtr<TracePanel> root = makePanel("root", log);
    bool destroyed = false;
    {
        // The inner scope ends this pointer's life, which leaves the root as the only owner. The
        // action captures a raw pointer so that it does not keep the panel alive.
        const SharedPtr<TracePanel> child = vx::makeShared<TracePanel>("A", log, false, &destroyed);
        root->addChild(child);
        child->onUpdate = [c = child.get()] { c->close(); };
    }
    // This pass only joins A. It does not update A, so the close action has not run yet and the
    // panel must still exist.
    root->updateTree();
    EXPECT_FALSE(destroyed) << "joined in this update";
    root->updateTree();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(root->children().empty());
}

TEST(PanelTest, OnlyTheFrontMostChildOfAnActiveParentIsActive) {
    Log log;
    const SharedPtr<TracePanel> root = makePanel("root", log);
    root->makeRoot();
    const SharedPtr<TracePanel> a = makePanel("A", log);
    const SharedPtr<TracePanel> b = makePanel("B", log);
    const SharedPtr<TracePanel> grandchild = makePanel("G", log);
    root->addChild(a);
    // Added last, so b ends up in front of a once both have joined.
    root->addChild(b);
    EXPECT_FALSE(b->isActive()) << "pending";
    root->updateTree();
    a->addChild(grandchild);
    // Updates only this subtree, which joins the grandchild without touching the root's children.
    a->updateTree();
    EXPECT_TRUE(root->isActive());
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(grandchild->isActive()) << "its parent is not active";
    // Brings a to the front on the next root update, and with it the grandchild, whose activity
    // depends on its parent. b loses its activity without being closed.
    root->addChild(a);
    root->updateTree();
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(grandchild->isActive());
    EXPECT_FALSE(b->isActive());
    // Activity ends at once, although a remains in the root's list until the next drop step.
    a->close();
    EXPECT_FALSE(a->isActive()) << "closed";
    EXPECT_FALSE(makePanel("X", log)->isActive()) << "never added";
}

TEST(PanelTest, AClosedPanelKnowsItUntilItIsAddedAgain) {
    Log log;
    const SharedPtr<TracePanel> root = makePanel("root", log);
    const SharedPtr<TracePanel> a = makePanel("A", log);
    EXPECT_FALSE(a->isClosed()) << "never added";
    root->addChild(a);
    root->updateTree();
    // The mark is set immediately, while the drop waits for the next update of the root.
    root->closeChildren();
    EXPECT_TRUE(a->isClosed());
    bool closedInItsLastUpdate = false;
    // Captures by reference, which avoids an ownership cycle through a; the locals outlive the
    // updates that run this action. It shows that a panel can detect in its last update that it is
    // being closed.
    a->onUpdate = [&] { closedInItsLastUpdate = a->isClosed(); };
    root->updateTree();
    EXPECT_TRUE(closedInItsLastUpdate);
    // The closed mark is cleared by the add itself, while the panel is still pending.
    root->addChild(a);
    EXPECT_FALSE(a->isClosed()) << "added again";
}

TEST(PanelTest, AnOpaqueDescendantMakesTheTreeOpaque) {
    Log log;
    const SharedPtr<TracePanel> parent = makePanel("P", log);
    const SharedPtr<TracePanel> child = makePanel("C", log);
    const SharedPtr<TracePanel> opaqueGrandchild = makePanel("G", log, true);
    EXPECT_FALSE(parent->isOpaqueTree());
    EXPECT_TRUE(opaqueGrandchild->isOpaqueTree());
    parent->addChild(child);
    child->addChild(opaqueGrandchild);
    EXPECT_FALSE(parent->isOpaqueTree()) << "pending children do not count";
    // Joins the child under the parent but does not update it, because pending children join last.
    // The grandchild is thus still pending under the child, and the tree is not opaque yet.
    parent->updateTree();
    EXPECT_FALSE(parent->isOpaqueTree());
    child->updateTree();
    EXPECT_TRUE(parent->isOpaqueTree());
}

// ---- draw --------------------------------------------------------------------------------------------

struct DrawCase {
    const char* name;
    std::vector<std::pair<std::string, bool>> children; // name, opaque
    std::string opaqueGrandchildOf;                     // gives that child an opaque child "G"
    std::string drawn;
};

// The root is drawn first in each case, then the children from the front-most one whose tree is
// opaque. With A and B opaque and C in front, the start is B, so A is skipped. An opaque G makes
// P's tree opaque although P is not, so X is skipped and P is drawn with G.
const DrawCase drawCases[] = {
    {"NoOpaqueChildDrawsAll", {{"A", false}, {"B", false}, {"C", false}}, "", "d:root d:A d:B d:C"},
    {"OpaqueFirstChildDrawsAll", {{"A", true}, {"B", false}, {"C", false}}, "", "d:root d:A d:B d:C"},
    {"EverythingBehindTheOpaqueOneIsSkipped",
     {{"X", false}, {"A", true}, {"B", false}},
     "",
     "d:root d:A d:B"},
    {"TheFrontMostOpaqueOneWins", {{"A", true}, {"B", true}, {"C", false}}, "", "d:root d:B d:C"},
    {"AnOpaqueGrandchildCounts", {{"X", false}, {"P", false}, {"B", false}}, "P", "d:root d:P d:G d:B"},
};

TEST(PanelDrawTest, DrawsFromTheFrontMostOpaqueTreeAndClearsDepthAfterEachPanel) {
    vx::test::expectInFreshProcess([] {
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::recording);
        harness.initialize();
        vx::game::GraphicManager& graphics = vx::game::GraphicManager::instance();
        for (const DrawCase& drawCase : drawCases) {
            Log log;
            const SharedPtr<TracePanel> root = makePanel("root", log);
            for (const auto& [name, isOpaque] : drawCase.children) {
                const SharedPtr<TracePanel> child = makePanel(name, log, isOpaque);
                root->addChild(child);
                if (name == drawCase.opaqueGrandchildOf) {
                    child->addChild(makePanel("G", log, true));
                    // G has to join before the root is drawn. The root's update below only joins
                    // this child and does not update it, so G would otherwise stay pending and not
                    // count as opaque.
                    child->updateTree();
                }
            }
            root->updateTree();
            // Removes the update entries, so that from here on each log entry is one drawn panel.
            // The device's calls are cleared for the same reason: only those made by draw may be
            // counted.
            log.clear();
            harness.recordingDevice()->clearCalls();
            root->draw(*graphics.createGraphicDevice());
            std::string drawn;
            for (const std::string& entry : log) {
                drawn += (drawn.empty() ? "" : " ") + entry;
            }
            EXPECT_EQ(drawn, drawCase.drawn) << drawCase.name;
            const std::size_t panelsDrawn = log.size();
            std::size_t depthClears = 0;
            for (const std::string& call : harness.recordingDevice()->callTexts()) {
                // The comparison adds 1 for a match and 0 otherwise. Four drawn panels, as in
                // "d:root d:A d:B d:C", need exactly four such calls; skipped panels must not
                // cause one.
                depthClears += call == "Clear(2, 0x0, 1, 0)";
            }
            EXPECT_EQ(depthClears, panelsDrawn) << drawCase.name;
        }
    });
}

TEST(PanelDrawTest, TheWindowIsAnActiveOpaqueRootThatPanelsCanJoin) {
    vx::test::expectInFreshProcess([] {
        vx::game::Window& window = vx::game::Window::instance();
        EXPECT_TRUE(window.isActive());
        EXPECT_TRUE(window.isOpaque());
        Log log;
        const SharedPtr<TracePanel> panel = makePanel("A", log);
        window.addChild(panel);
        window.updateTree();
        EXPECT_TRUE(panel->isActive());
        // The panel updates once more in the next pass, while its log still exists, and is then
        // dropped. Closing the children leaves the window itself active.
        window.closeChildren();
        window.updateTree();
        EXPECT_TRUE(window.children().empty());
        EXPECT_TRUE(window.isActive());
    });
}

} // namespace
