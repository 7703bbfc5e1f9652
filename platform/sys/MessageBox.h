#pragma once
// Message boxes of the program: the fatal-error notice and the yes/no question of start-up.
#include <string_view>

namespace platform {

// Writes the text to stderr as UTF-8, then shows it in a warning box titled "Error" when called on
// the main thread and not headless. Returns when the box is closed; the caller then ends the process.
void showFatalMessage(std::u16string_view text);

// Asks a yes/no question. The answer is No when headless or when no box can be shown; tests
// script the answer with test::scriptQuestionAnswer.
bool askYesNo(std::u16string_view text, std::u16string_view caption);

} // namespace platform
