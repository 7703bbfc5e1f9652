#pragma once
// Other platform modules (keyboard, pad) see every SDL event that the window's message pump takes
// from the queue. Only .cpp files of the platform layer can look into the event itself.
union SDL_Event;

namespace platform::gfx {

class SdlEventListener {
public:
    virtual void onSdlEvent(const SDL_Event& event) = 0;

protected:
    ~SdlEventListener() = default;
};

void addSdlEventListener(SdlEventListener* listener);
void removeSdlEventListener(SdlEventListener* listener);
void dispatchSdlEvent(const SDL_Event& event);

} // namespace platform::gfx
