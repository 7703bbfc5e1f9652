#pragma once
// A model read from an entry of the asset archive; after a device reset it opens the entry again.
// Stages make their models this way, with textures from the texture cache.
#include "engine/game/Model.h"

namespace vx::game {

class FileModel final : public Model {
public:
    // Entry i of the texture table belongs to material i; the table has at least one entry per
    // material of the file. A name the archive does not hold is reported by the archive.
    FileModel(const WString& name, const SharedPtr<Texture>* textures, std::size_t textureCount);
    ~FileModel() = default;

protected:
    std::unique_ptr<InStream> openStream() override;
};

} // namespace vx::game
