/*
 * Chooses the backend of a new manager: the installed factory, or ParticleManager when the stored
 * function is empty.
 */
#include "platform/fx/Manager.h"

#include "platform/fx/runtime/ParticleManager.h"

namespace platform::fx {
namespace {

ManagerFactory& installedFactory() {
    // Built on first use, so it is ready even during static initialisation.
    static ManagerFactory factory;
    return factory;
}

} // namespace

Manager* Manager::create(std::int32_t maxInstances) {
    if (installedFactory()) {
        return installedFactory()(maxInstances);
    }
    return new ParticleManager(maxInstances);
}

void setManagerFactory(ManagerFactory factory) {
    installedFactory() = std::move(factory);
}

} // namespace platform::fx
