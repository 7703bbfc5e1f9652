/*
 * Keeps one optional answer in a function-local static, empty at first; reading it leaves it in
 * place.
 */
#include "platform/sys/test/ScriptedQuestion.h"

namespace platform::test {
namespace {

std::optional<bool>& scripted() {
    static std::optional<bool> answer;
    return answer;
}

} // namespace

void scriptQuestionAnswer(std::optional<bool> answer) {
    scripted() = answer;
}

std::optional<bool> scriptedQuestionAnswer() {
    return scripted();
}

} // namespace platform::test
