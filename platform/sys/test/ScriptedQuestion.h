#pragma once
// Scripted answer for yes/no questions, so tests decide them without a box.
#include <optional>

namespace platform::test {

// An answer given to every question until cleared with std::nullopt.
void scriptQuestionAnswer(std::optional<bool> answer);
std::optional<bool> scriptedQuestionAnswer();

} // namespace platform::test
