#pragma once
// The backend side of a device: it mixes the buffers attached to it into one output.
namespace platform::snd {

class SecondaryBuffer;

class Mixer {
public:
    virtual ~Mixer() = default;

    // Starts taking the buffer into the mix; false when the backend cannot take it.
    virtual bool attach(SecondaryBuffer& buffer) = 0;
    // Once this returns the mixer no longer touches the buffer; unknown buffers are ignored.
    virtual void detach(SecondaryBuffer& buffer) = 0;
};

} // namespace platform::snd
