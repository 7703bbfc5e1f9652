/*
 * Encodes PCM samples with libvorbis and gathers the finished Ogg pages in memory. Each call of
 * image() drives a fresh Encoder through a fixed order: start, comments, headers, blocks of
 * frames, finish, take. Audio packets reach the page stream through drain(), which runs after
 * every submission of samples. The settings and comments are only read, so one OggWriter can
 * encode several inputs.
 */
#include "tools/writers/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cassert>

namespace writers {
namespace {

// A constant stream serial; a random one would make the bytes differ between runs.
constexpr int serialNumber = 0x4B56;
constexpr std::size_t framesPerBlock = 1024;

// The encoder's state from the settings to the last page.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    ~Encoder() {
        // The stream, block and analysis states exist only after a successful start(), while info_
        // and comment_ are set up by the constructor. The analysis state refers to info_, so it is
        // cleared first.
        if (started_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool start(int channels, long rate, float quality) {
        if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0) {
            return false;
        }
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serialNumber);
        started_ = true;
        return true;
    }

    // Has to come before writeHeaders(), which packs the comments into the second header packet.
    void addComment(const std::string& tag, const std::string& value) {
        vorbis_comment_add_tag(&comment_, tag.c_str(), value.c_str());
    }

    // The three header packets, alone on their pages as the format asks.
    void writeHeaders() {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // Flushing also emits pages that are not full, so no header data is left to share a page
        // with audio.
        while (ogg_stream_flush(&stream_, &page) != 0) {
            appendPage(page);
        }
    }

    void writeFrames(const std::int16_t* samples, std::size_t frames, int channels) {
        float** planes = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
        for (std::size_t i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Maps -32768 to -1.0 and 32767 to just below 1.0.
                planes[c][i] = samples[i * channels + c] / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        drain();
    }

    void finish() {
        // Zero frames marks the end of the input. The encoder then releases its remaining blocks,
        // and the flush below emits the last, partly filled page.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            appendPage(page);
        }
    }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    // One submission may complete no block, one or several, hence the nested loops. Pages leave
    // here only when libogg considers them ready; the rest waits in stream_.
    void drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // With no packet given, the result goes to the bitrate manager, which hands out the
            // packets below.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    appendPage(page);
                }
            }
        }
    }

    // The page points into the stream's own storage, which later calls reuse, so its bytes are
    // copied at once.
    void appendPage(const ogg_page& page) {
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool started_ = false;
    std::vector<std::uint8_t> bytes_;
};

} // namespace

OggWriter& OggWriter::quality(float quality) {
    quality_ = quality;
    return *this;
}

OggWriter& OggWriter::comment(std::string_view tag, std::string_view value) {
    comments_.emplace_back(tag, value);
    return *this;
}

std::vector<std::uint8_t> OggWriter::image(std::span<const std::int16_t> samples) const {
    assert(channels_ > 0 && samples.size() % channels_ == 0);
    Encoder encoder;
    if (!encoder.start(channels_, sampleRate_, quality_)) {
        return {};
    }
    for (const auto& [tag, value] : comments_) {
        encoder.addComment(tag, value);
    }
    encoder.writeHeaders();
    const std::size_t frames = samples.size() / channels_;
    for (std::size_t done = 0; done < frames; done += framesPerBlock) {
        // 2500 frames go in as 1024, 1024 and 452. A block here is never zero, which would end the
        // stream early.
        const std::size_t block = std::min(framesPerBlock, frames - done);
        encoder.writeFrames(samples.data() + done * channels_, block, channels_);
    }
    encoder.finish();
    return encoder.take();
}

} // namespace writers
