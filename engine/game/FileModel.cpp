/*
 * Supplies the model code with archive streams, at construction and whenever it reopens its
 * source.
 */
#include "engine/game/FileModel.h"

#include "engine/core/ArcInStream.h"

namespace vx::game {

// The temporary stream dies once the base constructor returns.
FileModel::FileModel(const WString& name, const SharedPtr<Texture>* textures, std::size_t textureCount)
    : Model(*std::make_unique<ArcInStream>(name), textures, textureCount, name) {}

std::unique_ptr<InStream> FileModel::openStream() {
    return std::make_unique<ArcInStream>(name());
}

} // namespace vx::game
