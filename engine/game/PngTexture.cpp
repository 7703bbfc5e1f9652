#include "engine/game/PngTexture.h"

#include "engine/game/GraphicManager.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace vx::game {
namespace {

struct PngPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Texels per row.
    std::uint32_t stride = 0;
    std::unique_ptr<std::uint32_t[]> pixels;
};

// libpng's reason for giving up; plain storage, because libpng leaves through longjmp.
struct PngError {
    char text[160] = "";
};

void recordError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void readFromStream(png_structp png, png_bytep data, std::size_t length) {
    auto* stream = static_cast<InStream*>(png_get_io_ptr(png));
    if (length > std::numeric_limits<std::uint32_t>::max() ||
        stream->read(data, static_cast<std::uint32_t>(length)) != length) {
        png_error(png, "png read error.");
    }
}

// Every colour type and depth becomes 8-bit B, G, R, A; pictures without alpha get 0xFF.
void requestBgra(png_structp png) {
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_strip_16(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
}

// Rows go straight into the picture's buffer; interlaced files need every pass over every row.
void readRows(png_structp png, png_infop info, int passes, PngPicture& picture) {
    picture.stride = static_cast<std::uint32_t>((png_get_rowbytes(png, info) + 3) / 4);
    picture.pixels.reset(new std::uint32_t[std::size_t{picture.stride} * picture.height]);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t row = 0; row < picture.height; ++row) {
            auto* target =
                reinterpret_cast<png_bytep>(picture.pixels.get() + std::size_t{row} * picture.stride);
            png_read_row(png, target, nullptr);
        }
    }
}

// False, with libpng's reason, when the stream does not hold a PNG that fits a texture. No object
// with a destructor may live in this frame: libpng's errors return here through longjmp.
bool readPng(InStream& stream, const platform::gfx::Caps& caps, PngPicture& picture, PngError& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, recordError, nullptr);
    if (png == nullptr) {
        std::snprintf(error.text, sizeof error.text, "no memory for the decoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(error.text, sizeof error.text, "no memory for the decoder");
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &stream, readFromStream);
    png_set_sig_bytes(png, 0);
    // Larger pictures could not become a texture; refusing them here also bounds the buffer.
    png_set_user_limits(png, caps.maxTextureWidth, caps.maxTextureHeight);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    if (png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr) == 0) {
        png_error(png, "no image header");
    }
    requestBgra(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    picture.width = width;
    picture.height = height;
    readRows(png, info, passes, picture);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

void PngTexture::decode(InStream& stream) {
    allocatedWidth_ = allocatedHeight_ = 0;
    usedWidth_ = usedHeight_ = 0;
    if (!stream.isOpen()) {
        return;
    }
    PngPicture picture;
    PngError error;
    if (!readPng(stream, GraphicManager::instance().caps(), picture, error)) {
        std::fprintf(stderr, "texture: \"%s\" is not a readable PNG (%s)\n", sourceName().c_str(),
                     error.text);
        return;
    }
    setSize(picture.width, picture.height);
    upload(picture.pixels.get(), picture.stride * picture.height, picture.stride);
}

void PngTexture::onReset() {
    const std::unique_ptr<InStream> stream = openStream();
    decode(*stream);
}

} // namespace vx::game
