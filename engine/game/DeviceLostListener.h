#pragma once
// Owner of default-pool device resources. It registers with the GraphicManager when constructed
// and leaves when destroyed; the manager calls onLost before a reset (release every default-pool
// resource) and onReset after it (make and fill them again), in registration order.
//
// While GraphicManager::deviceLost() is set a resource makes no device objects: the next onReset
// makes them, so nothing made during a loss keeps the reset from succeeding. No virtual
// destructor: owners destroy listeners through their own type.
#include <boost/noncopyable.hpp>

namespace vx::game {

class DeviceLostListener : private boost::noncopyable {
public:
    virtual void onLost() = 0;
    virtual void onReset() = 0;

protected:
    DeviceLostListener();
    ~DeviceLostListener();
};

} // namespace vx::game
