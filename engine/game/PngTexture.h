#pragma once
// A texture decoded from a PNG stream into 32-bit blue, green, red, alpha texels. After a device
// reset it opens its stream again and decodes the picture anew.
//
// A PNG that cannot be decoded leaves the texture 0 x 0 without a device texture; the reason goes
// to stderr under the source's name.
#include "engine/core/InStream.h"
#include "engine/game/ArgbTexture.h"

#include <memory>
#include <string>

namespace vx::game {

class PngTexture : public ArgbTexture {
public:
    // Sizes go to 0 first; a stream that is not open leaves them there.
    void decode(InStream& stream);

    void onReset() override;

protected:
    PngTexture() = default;
    ~PngTexture() = default;

    // A new stream positioned at the start of the PNG data.
    virtual std::unique_ptr<InStream> openStream() = 0;
    // How error messages name the source (UTF-8).
    virtual std::string sourceName() const = 0;
};

} // namespace vx::game
