/*
 * Converts between UTF-8 and UTF-16 one code point at a time without ever failing: input that is
 * not well formed becomes U+FFFD and the conversion goes on. Text that held such input therefore
 * does not survive a round trip.
 */
#include "platform/sys/Utf.h"

namespace platform {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Each byte after the first carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split in half: U+1F600 gives 0xF600, hence D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isHigh(char16_t u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool isLow(char16_t u) {
    return u >= 0xDC00 && u < 0xE000;
}

// Length of the sequence a lead byte starts, 0 for an invalid lead.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF.
    if (lead >= 0xC2 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF5)
        return 4;
    return 0;
}

} // namespace

std::string toUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the worst case, as a surrogate pair takes four bytes for two units.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        if (isHigh(u) && i + 1 < text.size() && isLow(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (isHigh(u) || isLow(u)) {
            appendUtf8(out, replacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = sequenceLength(lead);
        // A sequence cut off by the end of the text is rejected before its missing bytes are read.
        if (length == 0 || i + length > text.size()) {
            appendUtf16(out, replacement);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        // The smallest code point for each length, which catches overlong forms: E0 80 80 decodes
        // to 0, below 0x800.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            appendUtf16(out, replacement);
            // Only the lead byte is skipped, so a good character right after a broken sequence is
            // kept: E2 82 41 gives two U+FFFD and then "A".
            ++i;
            continue;
        }
        appendUtf16(out, c);
        i += length;
    }
    return out;
}

} // namespace platform
