#pragma once
// Face name -> font file through the face table and fontconfig. Names the game asks for map to
// installed faces of the same kind; any other name is asked of fontconfig as a family. A name
// that matches nothing falls back to a Japanese face and says so on stderr.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

struct FaceMatch {
    std::string family; // first family name of the face found
    std::string file;
    int index = 0; // face index inside the file
    bool fellBack = false;
};

class FaceMatcher {
public:
    FaceMatcher();
    ~FaceMatcher();
    FaceMatcher(const FaceMatcher&) = delete;
    FaceMatcher& operator=(const FaceMatcher&) = delete;

    // The family the face table gives for a face name; the name itself (UTF-8) otherwise.
    static std::string familyFor(std::u16string_view face);

    // Nothing only when fontconfig knows no font at all.
    std::optional<FaceMatch> match(std::u16string_view face, std::int32_t weight) const;

private:
    struct Config;
    std::unique_ptr<Config> config_;
};

} // namespace platform::text
