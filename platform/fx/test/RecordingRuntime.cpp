/*
 * Stands in for the effects runtime and writes the calls it receives as text lines into one shared
 * log, in the order they come. Effect files still go through the real parser and texture handling,
 * but nothing is simulated or drawn. The manager keeps just enough state to answer: play adds a
 * handle to the live set, stopEffect removes it and exists looks it up. installRecordingRuntime
 * hooks both classes into the factories, and since everything refers to the log, the log must
 * outlive the managers, renderers and effects made this way.
 */
#include "platform/fx/test/RecordingRuntime.h"

#include "platform/fx/runtime/EffectParser.h"
#include "platform/fx/runtime/NoModelLoader.h"
#include "platform/sys/Utf.h"

#include <charconv>

namespace platform::fx {
namespace {

// Gives the shortest text that reads back as the same float, whatever the locale: 1.0f is "1" and
// 0.1f is "0.1". to_chars writes no terminator, so the length comes from result.ptr.
std::string text(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string text(bool value) {
    return value ? "true" : "false";
}

std::string text(Handle handle) {
    return std::to_string(handle);
}

// The separator goes in once there is text before it, so "3" and "true" give "3, true".
std::string list(std::initializer_list<std::string> values) {
    std::string result;
    for (const std::string& value : values) {
        result += (result.empty() ? "" : ", ") + value;
    }
    return result;
}

// Sixteen numbers row by row with single spaces; the identity begins "1 0 0 0 0 1".
std::string text(const Matrix44& matrix) {
    std::string result;
    for (const auto& row : matrix.m) {
        for (float value : row) {
            if (!result.empty()) {
                result += ' ';
            }
            result += text(value);
        }
    }
    return result;
}

// These names become part of the logged lines, so changing one changes the log. The last return is
// reached only by a value outside the enum.
const char* shapeName(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::sprite:
        return "Sprite";
    case ShapeKind::ribbon:
        return "Ribbon";
    case ShapeKind::track:
        return "Track";
    case ShapeKind::ring:
        return "Ring";
    case ShapeKind::model:
        return "Model";
    }
    return "?";
}

// Carries nothing but its kind, which lets setShapeRenderer tell whether a renderer was put in the
// matching place.
class RecordingShape final : public ShapeRenderer {
public:
    explicit RecordingShape(ShapeKind kind) : kind_(kind) {}
    ShapeKind kind() const override { return kind_; }

private:
    ShapeKind kind_;
};

} // namespace

// ---- manager

RecordingManager::RecordingManager(FxCallLog& log, std::int32_t maxInstances) : log_(log) {
    note("create(" + std::to_string(maxInstances) + ")");
}

// Can be const, and so be called from exists(), because log_ is a reference and the lines belong
// to another object.
void RecordingManager::note(const std::string& call) const {
    log_.lines.push_back("Manager." + call);
}

void RecordingManager::destroy() {
    // Logged first, as no member may be touched after the delete.
    note("destroy()");
    delete this;
}

void RecordingManager::setEffectLoader(std::unique_ptr<EffectLoader> loader) {
    note("setEffectLoader()");
    effectLoader_ = std::move(loader);
}

void RecordingManager::setTextureLoader(std::unique_ptr<TextureLoader> loader) {
    note("setTextureLoader()");
    textureLoader_ = std::move(loader);
}

void RecordingManager::setModelLoader(std::unique_ptr<ModelLoader> loader) {
    note("setModelLoader()");
    modelLoader_ = std::move(loader);
}

void RecordingManager::setShapeRenderer(ShapeKind kind, std::unique_ptr<ShapeRenderer> renderer) {
    // A null renderer counts as a mismatch too. A sprite renderer set as such logs
    // "setSpriteRenderer(Sprite)", anything else there "setSpriteRenderer(other)".
    const bool matches = renderer != nullptr && renderer->kind() == kind;
    note(std::string("set") + shapeName(kind) + "Renderer(" + (matches ? shapeName(kind) : "other") + ")");
    shapes_.push_back(std::move(renderer));
}

void RecordingManager::setCoordinateSystem(CoordinateSystem system) {
    note("setCoordinateSystem(" + std::to_string(static_cast<int>(system)) + ")");
}

// Loads through the effect loader set earlier. On failure it logs "= null" and copies the reason
// out if the caller asked for it; on success the caller's error string is left untouched.
Effect* RecordingManager::createEffect(const char16_t* path, std::string* error) {
    EffectData data;
    std::string why;
    if (!EffectParser::load(effectLoader_.get(), path, data, why)) {
        note("createEffect(" + toUtf8(path) + ") = null");
        if (error != nullptr) {
            *error = why;
        }
        return nullptr;
    }
    note("createEffect(" + toUtf8(path) + ")");
    return new RecordingEffect(log_, path, std::move(data), textureLoader_);
}

Handle RecordingManager::play(Effect* effect, float x, float y, float z) {
    // The cast gives null both for a null effect and for one of another class. Either way the call
    // is logged with the name "null", returns kInvalidHandle and uses up no handle number.
    auto* recorded = dynamic_cast<RecordingEffect*>(effect);
    const Handle handle = recorded == nullptr ? kInvalidHandle : nextHandle_++;
    const std::string name = recorded == nullptr ? "null" : recorded->name();
    note("play(" + list({name, text(x), text(y), text(z)}) + ") = " + text(handle));
    if (handle != kInvalidHandle) {
        live_.insert(handle);
    }
    return handle;
}

// Logged whether or not the handle is live; erasing an absent one changes nothing.
void RecordingManager::stopEffect(Handle handle) {
    note("stopEffect(" + text(handle) + ")");
    live_.erase(handle);
}

// Queries are logged as well, so how often a caller asks shows in the log.
bool RecordingManager::exists(Handle handle) const {
    const bool result = live_.count(handle) != 0;
    note("exists(" + text(handle) + ") = " + text(result));
    return result;
}

// From here on the manager's calls are only written down: the handle is not checked and no value
// is stored, so calls on a stopped handle look the same.
void RecordingManager::setLocation(Handle handle, float x, float y, float z) {
    note("setLocation(" + list({text(handle), text(x), text(y), text(z)}) + ")");
}

void RecordingManager::addLocation(Handle handle, Vec3 offset) {
    note("addLocation(" + list({text(handle), text(offset.x), text(offset.y), text(offset.z)}) + ")");
}

// Both rotations log under one name; this one has five values with the handle, the one by three
// angles has four.
void RecordingManager::setRotation(Handle handle, Vec3 axis, float angle) {
    note("setRotation(" + list({text(handle), text(axis.x), text(axis.y), text(axis.z), text(angle)}) + ")");
}

void RecordingManager::setRotation(Handle handle, float x, float y, float z) {
    note("setRotation(" + list({text(handle), text(x), text(y), text(z)}) + ")");
}

void RecordingManager::setScale(Handle handle, float x, float y, float z) {
    note("setScale(" + list({text(handle), text(x), text(y), text(z)}) + ")");
}

void RecordingManager::setShown(Handle handle, bool shown) {
    note("setShown(" + list({text(handle), text(shown)}) + ")");
}

void RecordingManager::setPaused(Handle handle, bool paused) {
    note("setPaused(" + list({text(handle), text(paused)}) + ")");
}

void RecordingManager::setSpeed(Handle handle, float speed) {
    note("setSpeed(" + list({text(handle), text(speed)}) + ")");
}

void RecordingManager::setAutoDrawing(Handle handle, bool autoDrawing) {
    note("setAutoDrawing(" + list({text(handle), text(autoDrawing)}) + ")");
}

void RecordingManager::beginUpdate() {
    note("beginUpdate()");
}

void RecordingManager::endUpdate() {
    note("endUpdate()");
}

// Time does not end an effect here: the handle stays live until stopEffect, however many frames
// are passed.
void RecordingManager::updateHandle(Handle handle, float frames) {
    note("updateHandle(" + list({text(handle), text(frames)}) + ")");
}

void RecordingManager::drawHandle(Handle handle) {
    note("drawHandle(" + text(handle) + ")");
}

void RecordingManager::draw() {
    note("draw()");
}

// ---- renderer

RecordingRenderer::RecordingRenderer(FxCallLog& log, std::int32_t maxSquares) : log_(log) {
    // Written directly and not through note(), which belongs to the manager and adds its prefix.
    log_.lines.push_back("Renderer.create(" + std::to_string(maxSquares) + ")");
}

void RecordingRenderer::destroy() {
    log_.lines.push_back("Renderer.destroy()");
    delete this;
}

std::unique_ptr<ShapeRenderer> RecordingRenderer::createShapeRenderer(ShapeKind kind) {
    log_.lines.push_back(std::string("Renderer.create") + shapeName(kind) + "Renderer()");
    return std::make_unique<RecordingShape>(kind);
}

// Returns the same loader type as the drawing renderer, so a caller has a real object to pass on.
std::unique_ptr<ModelLoader> RecordingRenderer::createModelLoader() {
    log_.lines.push_back("Renderer.createModelLoader()");
    return std::make_unique<NoModelLoader>();
}

// Unlike the drawing renderer, this one does not assert that begin and end are paired; the order
// of the lines shows it.
void RecordingRenderer::beginRendering() {
    log_.lines.push_back("Renderer.beginRendering()");
}

void RecordingRenderer::endRendering() {
    log_.lines.push_back("Renderer.endRendering()");
}

void RecordingRenderer::setCameraMatrix(const Matrix44& view) {
    camera_ = view;
    log_.lines.push_back("Renderer.setCameraMatrix(" + text(view) + ")");
}

void RecordingRenderer::setProjectionMatrix(const Matrix44& projection) {
    projection_ = projection;
    log_.lines.push_back("Renderer.setProjectionMatrix(" + text(projection) + ")");
}

// There are no device buffers to release or remake, so loss and reset leave only their lines.
void RecordingRenderer::onLostDevice() {
    log_.lines.push_back("Renderer.onLostDevice()");
}

void RecordingRenderer::onResetDevice() {
    log_.lines.push_back("Renderer.onResetDevice()");
}

// ---- effect

RecordingEffect::RecordingEffect(FxCallLog& log, std::u16string_view path, EffectData data,
                                 std::shared_ptr<TextureLoader> loader)
    : log_(log), name_(toUtf8(path)), data_(std::move(data)), textures_(data_, path, std::move(loader)) {}

// The body runs before the members are destroyed, so name_ can still be read and this line
// precedes whatever releasing the textures may log.
RecordingEffect::~RecordingEffect() {
    log_.lines.push_back("Effect(" + name_ + ").destroyed");
}

void RecordingEffect::unloadResources() {
    // Logged before the work, so lines caused by the textures come after the call that led to
    // them; reloadResources keeps the same order.
    log_.lines.push_back("Effect(" + name_ + ").unloadResources()");
    textures_.unload();
}

void RecordingEffect::reloadResources() {
    log_.lines.push_back("Effect(" + name_ + ").reloadResources()");
    textures_.load();
}

// Must run before the code under test makes its manager and renderer. Both lambdas keep a
// reference to the log, so it must also live as long as the factories can be called. The renderer
// ignores its device and is never null, so the failure path of a real renderer is not exercised.
void installRecordingRuntime(FxCallLog& log) {
    setManagerFactory([&log](std::int32_t maxInstances) { return new RecordingManager(log, maxInstances); });
    setRendererFactory(
        [&log](gfx::Device&, std::int32_t maxSquares) { return new RecordingRenderer(log, maxSquares); });
}

} // namespace platform::fx
