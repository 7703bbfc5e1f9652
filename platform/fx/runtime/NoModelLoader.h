#pragma once
// The model loader our renderers hand out: our format names no models, so there is never a model
// file to read.
#include "platform/fx/Loaders.h"

namespace platform::fx {

class NoModelLoader final : public ModelLoader {
public:
    bool load(const char16_t*, void*& data, std::int32_t& size) override {
        data = nullptr;
        size = 0;
        return false;
    }
    void unload(void*, std::int32_t) override {}
};

} // namespace platform::fx
