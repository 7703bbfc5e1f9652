#include "tests/fuzz/seeds/Seeds.h"

#include <string>

namespace fuzz_seeds {

Seeds iniSeeds() {
    Seeds seeds;
    // As the game writes it.
    seeds.push_back(
        bytesOf("[Volume]\r\nBGM=70\r\nSE=70\r\nVoiceMaster=100\r\nVoiceSera=80\r\nVoiceSaki=80\r\n"
                "VoiceOther=80\r\n[Keyboard]\r\nJump=X\r\nArts=C\r\nAttack=Z\r\nExArts=D\r\n"
                "Swap=A\r\nTarget=S\r\nMenu=Q\r\n[JoyPad]\r\nJump=0\r\nArts=1\r\nAttack=2\r\n"
                "ExArts=3\r\nSwap=4\r\nTarget=5\r\nMenu=7\r\nThreshold=600\r\n[Window]\r\n"
                "width=800\r\nheight=600\r\nFullScreen=0\r\nAskWindowMode=0\r\n[System]\r\n"
                "NonUseDirectInput=0\r\nNonWaitVSync=0\r\nNonUsePerformanceCounter=0\r\n"
                "QuitOnEscape=0\r\nRestartWithOK=0\r\n30FPSMode=0\r\n"));
    // Values out of range, a user's [Extra], names that are no keys, LF line ends.
    seeds.push_back(bytesOf("[Volume]\nBGM=150\nSE=-3\nVoiceSera=250\n[JoyPad]\nThreshold=0\n"
                            "[Window]\nwidth=10\nheight=99999\nFullScreen=2\n[Keyboard]\nJump=x\n"
                            "Arts=Enter\nAttack=Space\n[Extra]\nWatchMode=1\n"));
    // Byte order mark, blanks, quotes, comments, case, no final line end.
    seeds.push_back(bytesOf("\xEF\xBB\xBF ; settings\r\n  [ volume ]  \r\n\t bgm = \"80\" \r\n"
                            "se='12abc'\r\n;SE=1\r\n[System]\r\nQuitOnEscape=99999999999"));
    // Broken headers, keys before a section, a repeated section, one without its end.
    seeds.push_back(bytesOf("BGM=1\n[Volume\nBGM=2\n[Volume]\n[Window]\nwidth=-99999999999\n"
                            "[Volume]\nBGM=3\n[FuzzSection\n"));
    // A long value, UTF-8 text, a lone CR, invalid UTF-8.
    seeds.push_back(bytesOf("[Keyboard]\nJump=" + std::string(300, 'v') +
                            "\nMenu=名前\r\rX\n"
                            "Swap=\xF0\x9F\x98\x80\xFF\xC3\n"));
    seeds.push_back({});
    return seeds;
}

} // namespace fuzz_seeds
