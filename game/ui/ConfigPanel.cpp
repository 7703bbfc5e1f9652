/*
 * Runs the settings screen for volumes, key and pad bindings and the screen mode, writing changes
 * straight into the shared GameConfig. Each update of the active panel reads the menu keys and
 * hands them to capture() while a binding is awaited, otherwise to browse(), which fades, moves
 * the cursor and acts on the current row. Leaving sets the fade target to -1, and browse() closes
 * the panel when the fade arrives there. Drawing reads the current settings every frame and caches
 * its text images by slot, so a text is rendered again only when its content or colour changes.
 */
#include "game/ui/ConfigPanel.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/FontManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/SoundManager.h"
#include "engine/game/StringImage.h"
#include "game/front/FrontEndSound.h"
#include "game/front/GameConfig.h"
#include "game/scene/Screen.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr float rowX = 60.0f;
constexpr float rowY = 120.0f;
constexpr float rowStep = 22.0f;
constexpr std::int32_t fadeStep = 6;
constexpr vx::game::Color capturedColour = vx::game::Color::fromArgb(255, 255, 127, 127);

// Indexed by row number, so the order has to agree with the panel's row constants and with keyRows
// and volumeRows below.
constexpr const char16_t* captions[ConfigPanel::rowCount] = {
    u"サウンド音量",   u"    BGM",      u"    SE",     u"    VOICE",    u"キーコンフィグ",
    u"    攻撃",       u"    ジャンプ", u"    アーツ", u"    EXアーツ", u"    交代",
    u"    ターゲット", u"    メニュー", u"画面モード", u"    戻る",
};

// The action of a key row, in row order from the first key row.
struct KeyRow {
    // Member pointers let one piece of code serve every action. A key code is written to its field
    // directly, while a pad button goes through its setter.
    std::uint8_t GameConfig::*key;
    int GameConfig::*pad;
    void (GameConfig::*setPad)(int);
};

constexpr KeyRow keyRows[] = {
    {&GameConfig::keyAttack, &GameConfig::padAttack, &GameConfig::setPadAttack},
    {&GameConfig::keyJump, &GameConfig::padJump, &GameConfig::setPadJump},
    {&GameConfig::keyArts, &GameConfig::padArts, &GameConfig::setPadArts},
    {&GameConfig::keyExArts, &GameConfig::padExArts, &GameConfig::setPadExArts},
    {&GameConfig::keySwap, &GameConfig::padSwap, &GameConfig::setPadSwap},
    {&GameConfig::keyTarget, &GameConfig::padTarget, &GameConfig::setPadTarget},
    {&GameConfig::keyMenu, &GameConfig::padMenu, &GameConfig::setPadMenu},
};

// A volume row: its setting, its setter and where the sound manager takes it.
struct VolumeRow {
    int GameConfig::*value;
    void (GameConfig::*set)(int);
    void (*apply)(float);
};

constexpr VolumeRow volumeRows[] = {
    {&GameConfig::bgmVolume, &GameConfig::setBgmVolume,
     [](float v) { vx::game::SoundManager::instance().setBgmVolume(v); }},
    {&GameConfig::seVolume, &GameConfig::setSeVolume,
     [](float v) { vx::game::SoundManager::instance().seVolume = v; }},
    {&GameConfig::voiceMasterVolume, &GameConfig::setVoiceVolume,
     [](float v) { vx::game::SoundManager::instance().voiceVolume = v; }},
};

// Valid for firstKeyRow to lastKeyRow; another row would index outside the table.
const KeyRow& keyRow(std::int32_t row) {
    return keyRows[static_cast<std::size_t>(row - ConfigPanel::firstKeyRow)];
}

vx::SharedPtr<vx::game::Image> stringImage(const std::u16string& text, vx::game::Font* font,
                                           vx::game::Color colour = 0xFFFFFFFF) {
    return vx::makeShared<vx::game::StringImage>(vx::WString(text), font, colour);
}

// Text slots of the texts drawn every frame.
constexpr std::size_t keyNameSlot = 0;
// With seven key rows, slots 0-6 hold key names, 7-13 pad numbers, and the fixed texts start at
// 14.
constexpr std::size_t padSlot = keyNameSlot + std::size(keyRows);
constexpr std::size_t fixedSlot = padSlot + std::size(keyRows);

} // namespace

std::u16string toDecimalText(int value) {
    const std::string digits = std::to_string(value);
    // Digits and the minus sign have the same codes in UTF-16, so widening each character is
    // enough.
    return {digits.begin(), digits.end()};
}

ConfigPanel::ConfigPanel()
    : font_(vx::game::detail::FontManager::instance().getFont(u"ＭＳ 明朝", 20, 0, 0)),
      background_(vx::makeShared<vx::game::FileImage>(u"data/menu/menu_config.png")),
      cursorMark_(stringImage(u">>", font_)), barImage_(stringImage(u"————————————————————", font_)),
      knobImage_(stringImage(u"■", font_)) {
    for (std::size_t i = 0; i < rowImages_.size(); ++i) {
        rowImages_[i] = stringImage(captions[i], font_);
    }
}

void ConfigPanel::update() {
    if (isActive()) {
        step(readMenuKeys());
    }
}

void ConfigPanel::playCursorSound() {
    playMenuSound(MenuSound::cursor);
}

// A fresh press wraps round the ends, while holding repeats and stops at them. Holding both
// directions moves nothing and restarts the hold count.
void ConfigPanel::moveCursor(const MenuKeys& keys) {
    const std::int32_t previousRow = row_;
    const bool nextPressed = keys.isPressed(UIKey::Down) && !keys.isHeld(UIKey::Up);
    const bool previousPressed = keys.isPressed(UIKey::Up) && !keys.isHeld(UIKey::Down);
    const bool nextHeld = keys.isHeld(UIKey::Down) && !keys.isHeld(UIKey::Up);
    const bool previousHeld = keys.isHeld(UIKey::Up) && !keys.isHeld(UIKey::Down);
    holdFrames_ = nextHeld || previousHeld ? holdFrames_ + 1 : 0;
    if (nextPressed) {
        row_ = (row_ + 1) % rowCount;
    } else if (previousPressed) {
        row_ = (row_ - 1 + rowCount) % rowCount;
    }
    // The repeat starts on the 12th held frame and then moves one row every fourth frame: 12, 16,
    // 20 and so on.
    if (holdFrames_ >= 12 && holdFrames_ % 4 == 0) {
        if (nextHeld) {
            row_ = std::min(row_ + 1, rowCount - 1);
        } else if (previousHeld) {
            row_ = std::max(row_ - 1, 0);
        }
    }
    // Compared with the row at the start, so a repeat that is stopped at an end makes no sound.
    if (row_ != previousRow) {
        playCursorSound();
    }
}

void ConfigPanel::step(const MenuKeys& keys) {
    // While a binding is awaited, browse() does not run, so the pressed key cannot also move the
    // cursor or leave the screen.
    if (capturing_) {
        capture(keys);
    } else {
        browse(keys);
    }
}

void ConfigPanel::capture(const MenuKeys& keys) {
    if (!keys.anyPressed) {
        return;
    }
    GameConfig& config = GameConfig::instance();
    const KeyRow& target = keyRow(row_);
    // padMode_ decides which device is being bound; the other device's press does not count as a
    // binding.
    const int found = padMode_ ? keys.padButton : keys.keyboardKey;
    capturing_ = false;
    // A press of the other kind finds nothing down and cancels.
    if (found == MenuKeys::noKey) {
        playMenuSound(MenuSound::cancel);
        return;
    }
    if (padMode_) {
        (config.*target.setPad)(found);
    } else if (const auto code = static_cast<std::uint8_t>(found); config.keyNames.contains(code)) {
        config.*target.key = code;
    }
    playMenuSound(MenuSound::enter);
    // The key just bound may itself be Decide or Cancel. browse() lowers the guard before testing
    // it, so it reads 1 on the next frame, blocking both from acting on the binding rows, and 0 on
    // the one after.
    inputGuard_ = 2;
}

// Valid on the volume rows alone, as row_ - bgmRow indexes volumeRows.
void ConfigPanel::changeVolume(std::int32_t change) {
    GameConfig& config = GameConfig::instance();
    const VolumeRow& volume = volumeRows[static_cast<std::size_t>(row_ - bgmRow)];
    const int value = std::clamp(config.*volume.value + change, 0, 100);
    (config.*volume.set)(value);
    // Reads the setting back after the setter, so the sound manager gets what was really stored,
    // scaled from 0-100 to 0-1: 70 becomes 0.7.
    volume.apply(static_cast<float>(config.*volume.value) * 0.01f);
    playCursorSound();
}

void ConfigPanel::browse(const MenuKeys& keys) {
    if (inputGuard_ > 0) {
        --inputGuard_;
    }
    if (fade_ != fadeTarget_) {
        // The clamp makes the last step land exactly on an end value. Fading out from 100 reaches
        // 4 after 16 steps, and the 17th gives -2, which becomes -1 and meets the target.
        fade_ = std::clamp(fade_ + (fade_ < fadeTarget_ ? fadeStep : -fadeStep), -1, 100);
    }
    moveCursor(keys);
    // The cursor mark covers a quarter of the remaining distance each frame, so a move of one row
    // starts with 5.5 of its 22 pixels and slows down as it arrives.
    cursorX_ = (3.0f * cursorX_ + rowX) / 4.0f;
    cursorY_ = (3.0f * cursorY_ + rowY + static_cast<float>(row_) * rowStep) / 4.0f;
    // Below zero happens at the end of a fade-out, when the screen is already black, so closing
    // here makes no visible jump.
    if (fade_ < 0) {
        close();
        return;
    }
    if (keys.isPressed(UIKey::Cancel) && inputGuard_ == 0) {
        playMenuSound(MenuSound::cancel);
        fadeTarget_ = -1;
        return;
    }
    // A held vertical key turns sideways input off, so a diagonal press moves the cursor without
    // changing a value.
    const bool vertical = keys.isHeld(UIKey::Up) || keys.isHeld(UIKey::Down);
    const bool right = keys.isPressed(UIKey::Right) && !vertical;
    const bool sideways = (right || keys.isPressed(UIKey::Left)) && !vertical;
    const bool decide = keys.isPressed(UIKey::Decide);
    GameConfig& config = GameConfig::instance();
    if (row_ >= bgmRow && row_ <= voiceRow) {
        if (sideways) {
            // If both sideways keys are pressed in the same frame, right wins and the volume
            // rises.
            changeVolume(right ? 10 : -10);
        }
    } else if (row_ == inputRow || row_ == screenRow) {
        if (sideways) {
            playCursorSound();
            // Both rows have two choices, so left and right alike flip the flag. padMode_ belongs
            // to this panel, fullScreen to the saved settings object.
            bool& flag = row_ == inputRow ? padMode_ : config.fullScreen;
            flag = !flag;
        }
    } else if (row_ >= firstKeyRow && row_ <= lastKeyRow) {
        // Without the guard, a key just bound that also means Decide could start the next capture
        // at once.
        if (decide && inputGuard_ == 0) {
            playMenuSound(MenuSound::enter);
            capturing_ = true;
        }
    } else if (row_ == backRow && decide) {
        playMenuSound(MenuSound::enter);
        fadeTarget_ = -1;
    }
}

const vx::SharedPtr<vx::game::Image>& ConfigPanel::textImage(std::size_t slot, const std::u16string& text,
                                                             vx::game::Color colour) {
    auto& [key, image] = texts_[slot];
    // A slot remembers one text and colour. Two different texts drawn through the same slot in one
    // frame would replace each other and be rendered again every time.
    if (!image || key.first != text || key.second != colour.value) {
        key = {text, colour.value};
        image = stringImage(text, font_, colour);
    }
    return image;
}

void ConfigPanel::drawText(vx::game::Graphics2D& graphics, std::size_t slot, const std::u16string& text,
                           float x, float y, vx::game::Color colour) {
    // Happens for a key code that has no name in keyNames.
    if (text.empty()) {
        return;
    }
    graphics.drawImage(textImage(slot, text, colour), false, x, y);
}

void ConfigPanel::draw2D(vx::game::Graphics2D& graphics) {
    ScopedTint tint(graphics);
    // Turns the fade into a grey level: 100 gives 255, 50 gives 127, and the closing value -1 is
    // held at 0 rather than going negative.
    tint.grey(fade_ < 1 ? 0 : fade_ * 255 / 100);
    const GameConfig& config = GameConfig::instance();
    const float x0 = rowX;
    const float y0 = rowY;
    graphics.drawImage(background_, false, 0.0f, 0.0f);
    for (std::size_t i = 0; i < std::size(volumeRows); ++i) {
        const float y = y0 + rowStep * static_cast<float>(i + 1);
        graphics.drawImage(barImage_, false, x0 + 400.0f, y);
        // Two pixels per volume step: 0 puts the knob at x0 + 390 and 100 at x0 + 590.
        graphics.drawImage(knobImage_, false,
                           x0 + 390.0f + 2.0f * static_cast<float>(config.*volumeRows[i].value), y);
    }
    // Counts up in drawing order, so each fixed text must be drawn on every frame in the same
    // order; skipping one would shift the later texts into other slots and defeat the cache.
    std::size_t fixed = fixedSlot;
    const auto bracket = [&](bool right, float y) {
        drawText(graphics, fixed++, u"【                】", x0 + (right ? 520.0f : 320.0f), y);
    };
    // The bracket marks the chosen side, right for the pad. The height 88 is four rows of 22,
    // level with the key configuration caption.
    bracket(padMode_, y0 + 88.0f);
    drawText(graphics, fixed++, u"   キーボード   ", x0 + 340.0f, y0 + 88.0f);
    drawText(graphics, fixed++, u"  ゲームパッド  ", x0 + 540.0f, y0 + 88.0f);
    for (std::int32_t r = firstKeyRow; r <= lastKeyRow; ++r) {
        const KeyRow& keys = keyRow(r);
        const auto index = static_cast<std::size_t>(r - firstKeyRow);
        const float y = y0 + rowStep * static_cast<float>(r);
        // Only the column that padMode_ selects is coloured, showing which binding the next press
        // replaces.
        const bool captured = capturing_ && row_ == r;
        const auto name = config.keyNames.find(config.*keys.key);
        const std::u16string keyName = name == config.keyNames.end() ? u"" : std::u16string(name->second);
        drawText(graphics, keyNameSlot + index, keyName, x0 + 400.0f, y,
                 captured && !padMode_ ? capturedColour : vx::game::Color(0xFFFFFFFF));
        drawText(graphics, padSlot + index, toDecimalText(config.*keys.pad), x0 + 600.0f, y,
                 captured && padMode_ ? capturedColour : vx::game::Color(0xFFFFFFFF));
    }
    // 264 is twelve rows of 22, the line of the screen mode caption.
    bracket(config.fullScreen, y0 + 264.0f);
    drawText(graphics, fixed++, u"   ウィンドウ   ", x0 + 340.0f, y0 + 264.0f);
    drawText(graphics, fixed++, u" フルスクリーン ", x0 + 540.0f, y0 + 264.0f);
    graphics.drawImage(cursorMark_, false, cursorX_ - 10.0f, cursorY_);
    for (std::size_t i = 0; i < rowImages_.size(); ++i) {
        graphics.drawImage(rowImages_[i], false, x0 + 20.0f, y0 + rowStep * static_cast<float>(i));
    }
}

} // namespace tesk
