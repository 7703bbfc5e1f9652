#pragma once
// One loaded effect file, shared by every instance played from it. Counted: the creator holds one
// reference and each playing instance another, so releasing it while instances play is safe.
#include "platform/gfx/RefCounted.h"

#include <string>

namespace platform::fx {

class Manager;

class Effect : public gfx::RefCounted {
public:
    // Reads the file through the manager's effect loader and the textures it names, relative to
    // the file's folder, through its texture loader. Null when the loader has no such file or the
    // file is corrupt; error, when given, then says why.
    static Effect* create(Manager* manager, const char16_t* path, std::string* error = nullptr);

    // Gives the textures back to the texture loader (before a device reset).
    virtual void unloadResources() = 0;
    // Loads them again (after the reset).
    virtual void reloadResources() = 0;
};

} // namespace platform::fx
