/*
 * Reports fatal errors and asks yes/no questions through SDL message boxes, with paths that work
 * without a display. Fatal text goes to stderr before any box is tried, and questions fall back to
 * No. The headless option is read at each call.
 */
#include "platform/sys/MessageBox.h"

#include "platform/sys/Options.h"
#include "platform/sys/Utf.h"
#include "platform/sys/test/ScriptedQuestion.h"

#include <SDL.h>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

bool onMainThread() {
    // On Linux the thread id of a process's first thread equals the process id.
    return gettid() == getpid();
}

void writeToStderr(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

enum ButtonId { buttonNo = 0, buttonYes = 1 };

bool showQuestion(const std::string& text, const std::string& caption) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, buttonNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, buttonYes, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int pressed = buttonNo;
    // pressed starts as No and only the Yes button's id counts, so a failed call or a box closed
    // without a choice is a No.
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == buttonYes;
}

} // namespace

void showFatalMessage(std::u16string_view text) {
    std::string utf8 = toUtf8(text);
    writeToStderr(utf8);
    if (!options().headless && onMainThread()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Error", utf8.c_str(), nullptr);
    }
}

bool askYesNo(std::u16string_view text, std::u16string_view caption) {
    // A scripted answer comes before the headless check, so tests can get a Yes in headless runs
    // too.
    if (std::optional<bool> answer = test::scriptedQuestionAnswer()) {
        return *answer;
    }
    if (options().headless) {
        return false;
    }
    return showQuestion(toUtf8(text), toUtf8(caption));
}

} // namespace platform
