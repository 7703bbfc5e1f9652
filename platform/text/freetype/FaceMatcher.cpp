/*
 * Resolves a face name to a font file and face index with fontconfig. match maps the name through
 * the fixed table, builds a pattern that prefers Japanese outline fonts and takes the closest
 * font. Because fontconfig offers some other font when the family is missing, the families of the
 * result are compared with the one asked for, and a mismatch is marked and reported as a fallback.
 */
#include "platform/text/freetype/FaceMatcher.h"

#include "platform/sys/Utf.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdio>

namespace platform::text {
namespace {

struct TableEntry {
    std::u16string_view face;
    std::string_view family;
};

constexpr std::array faceTable{
    TableEntry{u"ＭＳ 明朝", "IPAMincho"},
    TableEntry{u"ＭＳ ゴシック", "IPAGothic"},
    // Proportional, as the face it stands in for; fontconfig alone would pick the fixed-pitch one.
    TableEntry{u"メイリオ", "IPAPGothic"},
};

const FcChar8* fcString(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string stringOf(const FcPattern* pattern, const char* object, int n = 0) {
    // The pattern keeps ownership of this string, so the result is a copy that outlives it.
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

bool hasFamily(const FcPattern* pattern, const std::string& family) {
    FcChar8* value = nullptr;
    // A font can carry several family names, for example in different languages, so they are tried
    // until n runs past the last.
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        if (FcStrCmpIgnoreCase(value, fcString(family)) == 0) {
            return true;
        }
    }
    return false;
}

bool supportsJapanese(const FcPattern* pattern) {
    FcLangSet* langs = nullptr;
    // Only FcLangDifferentLang means no support; a match that differs just in territory still
    // counts.
    return FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

PatternPtr makeRequest(FcConfig* config, const std::string& family, std::int32_t weight) {
    PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, fcString(family));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // A weight of 0 or less leaves the choice to fontconfig. Others are converted from the
    // OpenType scale, where 700 becomes FC_WEIGHT_BOLD.
    if (weight > 0) {
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    }
    // FcFontMatch needs both substitutions done first: the configuration's rules, then defaults
    // for what is still unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

void reportFallback(std::u16string_view face, const FcPattern* match, const FaceMatch& found) {
    std::fprintf(stderr, "text: no face \"%s\"; using \"%s\" (%s)%s\n", toUtf8(face).c_str(),
                 found.family.c_str(), found.file.c_str(),
                 supportsJapanese(match) ? "" : ", which has no Japanese glyphs");
}

} // namespace

// Owns a configuration of its own, loaded with its fonts; null when loading fails, which match
// turns into an empty result.
struct FaceMatcher::Config {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~Config() {
        if (config) {
            FcConfigDestroy(config);
        }
    }
};

FaceMatcher::FaceMatcher() : config_(std::make_unique<Config>()) {}

// Defined here because deleting Config needs its complete type.
FaceMatcher::~FaceMatcher() = default;

std::string FaceMatcher::familyFor(std::u16string_view face) {
    for (const TableEntry& entry : faceTable) {
        if (entry.face == face) {
            return std::string(entry.family);
        }
    }
    return toUtf8(face);
}

std::optional<FaceMatch> FaceMatcher::match(std::u16string_view face, std::int32_t weight) const {
    if (!config_->config) {
        return std::nullopt;
    }
    const std::string family = familyFor(face);
    PatternPtr request = makeRequest(config_->config, family, weight);
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config_->config, request.get(), &result), &FcPatternDestroy);
    if (!match) {
        return std::nullopt;
    }
    FaceMatch found{stringOf(match.get(), FC_FAMILY), stringOf(match.get(), FC_FILE), 0, false};
    if (found.file.empty()) {
        return std::nullopt;
    }
    // Stays 0 when the pattern holds no index.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
    // Compared with the mapped family, so a face the table turns into IPAGothic is no fallback
    // when IPAGothic is found.
    if (!hasFamily(match.get(), family)) {
        found.fellBack = true;
        reportFallback(face, match.get(), found);
    }
    return found;
}

} // namespace platform::text
