/*
 * Supplies the PNG decoder with archive streams and a UTF-8 name.
 */
#include "engine/game/FileTexture.h"

#include "engine/core/ArcInStream.h"
#include "platform/sys/Utf.h"

namespace vx::game {

FileTexture::FileTexture(const char16_t* name) : name_(name) {
    ArcInStream stream(name_);
    // Called here, not in the base constructor, so that name_ is set and this class's overrides
    // apply.
    decode(stream);
}

std::unique_ptr<InStream> FileTexture::openStream() {
    return std::make_unique<ArcInStream>(name_);
}

std::string FileTexture::sourceName() const {
    return platform::toUtf8(name_);
}

} // namespace vx::game
