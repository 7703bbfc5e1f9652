#pragma once
// The texture of a PNG entry of the asset archive, named exactly (case-sensitive, no path
// normalisation). After a device reset it reads the entry again.
#include "engine/core/WString.h"
#include "engine/game/PngTexture.h"

namespace vx::game {

class FileTexture final : public PngTexture {
public:
    // Decodes the entry at once; a name the archive does not hold is reported by the archive.
    explicit FileTexture(const char16_t* name);
    ~FileTexture() = default;

    const WString& name() const { return name_; }

protected:
    std::unique_ptr<InStream> openStream() override;
    std::string sourceName() const override;

private:
    WString name_;
};

} // namespace vx::game
