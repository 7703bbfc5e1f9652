#pragma once
// A node of the screen tree under the Window. Children change only through pending operations:
// addChild queues a child until this panel's next updateTree, close and closeChildren only cut
// parent links, so a closed panel still gets the update of the pass in which it is dropped.
//
// Panels live under counted pointers made with makeShared; there is no virtual destructor, the
// control block ends the concrete type.
#include "engine/core/EnableSharedFromThis.h"
#include "engine/core/PoolAllocatorForSTL.h"
#include "engine/core/SharedPtr.h"

#include <boost/noncopyable.hpp>

#include <list>

namespace vx::game {

class GraphicDevice;
class Graphics2D;
class Graphics3D;

class Panel : public EnableSharedFromThis<Panel>, private boost::noncopyable {
public:
    using PanelList = std::list<SharedPtr<Panel>, PoolAllocatorForSTL<SharedPtr<Panel>>>;

    // The child joins the children at the end of this panel's next updateTree; an earlier parent
    // link is replaced.
    void addChild(const SharedPtr<Panel>& child);
    // Cuts the link to the parent, which drops this panel at its next updateTree.
    void close();
    // Closes every child (pending ones are not touched).
    void closeChildren();

    // Active by itself (activeRoot), or the front-most child of an active parent.
    bool isActive() const;
    // Closed and not added again: this is the update of the pass in which it is dropped.
    bool isClosed() const { return closed_; }
    // This panel or a descendant among the children covers everything behind it.
    bool isOpaqueTree() const;

    // Own update, the children's trees back to front, then drops closed children and lets the
    // pending ones join (a re-added panel moves to the front).
    void updateTree();

    // The panel's logic for one game step.
    virtual void update() {}
    // The panel's 2D then 3D content, each batch flushed, then the visible children.
    virtual void draw(GraphicDevice& device);
    virtual void draw3D(Graphics3D& /*graphics*/) {}
    virtual void draw2D(Graphics2D& /*graphics*/) {}

    const PanelList& children() const { return children_; }
    bool isOpaque() const { return opaque; }

protected:
    Panel() = default;
    ~Panel() = default;

    // Covers the whole screen: the panels behind it are not drawn.
    bool opaque = false;
    // Counts as active without a parent; only the Window sets it.
    bool activeRoot = false;

private:
    bool isChildOf(const Panel& panel) const;
    void dropClosedChildren();
    void joinPendingChildren();

    PanelList children_;
    PanelList pendingChildren_;
    WeakPtr<Panel> parent_;
    bool closed_ = false;
};

} // namespace vx::game
