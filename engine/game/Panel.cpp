/*
 * Keeps a tree of panels whose last child is the front-most, and updates and draws it recursively.
 * addChild and close only queue a child or cut a link, and children_ itself changes just in the
 * last two steps of updateTree, so a panel can add or close others during its update without
 * disturbing the loop that walks the list.
 */
#include "engine/game/Panel.h"

#include "engine/game/GraphicDevice.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/Graphics3D.h"

#include <algorithm>
#include <cassert>

namespace vx::game {

void Panel::addChild(const SharedPtr<Panel>& child) {
    assert(child);
    // Replacing the link also detaches the child from an earlier parent, which drops it at the end
    // of its own next updateTree.
    child->parent_ = sharedFromThis();
    child->closed_ = false;
    pendingChildren_.push_back(child);
}

void Panel::close() {
    parent_.reset();
    closed_ = true;
}

void Panel::closeChildren() {
    for (const SharedPtr<Panel>& child : children_) {
        child->close();
    }
}

bool Panel::isChildOf(const Panel& panel) const {
    return parent_.lock().get() == &panel;
}

bool Panel::isActive() const {
    if (activeRoot) {
        return true;
    }
    const SharedPtr<Panel> parent = parent_.lock();
    if (!parent) {
        return false;
    }
    return parent->isActive() && !parent->children_.empty() && parent->children_.back().get() == this;
}

bool Panel::isOpaqueTree() const {
    return opaque || std::any_of(children_.begin(), children_.end(),
                                 [](const SharedPtr<Panel>& child) { return child->isOpaqueTree(); });
}

void Panel::updateTree() {
    update();
    for (const SharedPtr<Panel>& child : children_) {
        child->updateTree();
    }
    dropClosedChildren();
    // A child closed while pending still joins here; the next pass updates it once and then drops
    // it.
    joinPendingChildren();
}

void Panel::dropClosedChildren() {
    children_.remove_if([this](const SharedPtr<Panel>& child) { return !child->isChildOf(*this); });
}

void Panel::joinPendingChildren() {
    for (const SharedPtr<Panel>& pending : pendingChildren_) {
        // A child closed and added again before the drop is still listed, as its link is back;
        // erasing that entry keeps it in the list once.
        const auto earlier = std::find(children_.begin(), children_.end(), pending);
        if (earlier != children_.end()) {
            children_.erase(earlier);
        }
        children_.push_back(pending);
    }
    pendingChildren_.clear();
}

void Panel::draw(GraphicDevice& device) {
    Graphics2D& graphics2D = device.graphics2D();
    Graphics3D& graphics3D = device.graphics3D();
    draw2D(graphics2D);
    draw3D(graphics3D);
    graphics2D.flush();
    graphics3D.flushWithEffects();
    if (children_.empty()) {
        return;
    }
    // Drawing starts at the front-most child whose tree covers the screen; the first child is
    // where it starts anyway.
    auto first = std::prev(children_.end());
    // With children A, B and C of which only B is opaque, this stops at B, so B and C are drawn.
    while (first != children_.begin() && !(*first)->isOpaqueTree()) {
        --first;
    }
    for (auto child = first; child != children_.end(); ++child) {
        (*child)->draw(device);
    }
}

} // namespace vx::game
