/*
 * Runs the last rooms' boss and scroll chest. The Omniclops functions gate the boss on the story
 * stage. Set-up hides it past stage 7. The hold runs only while it lives at stage 7. The battle
 * frame moves the stage to 8 once its hp is gone. In room 49, scroll_chest_step waits for A beside
 * an unopened chest; scroll_open then builds the scroll and starts its sounds, and scroll_dialog
 * draws the dialogue each frame until A closes it, marking the scroll taken and setting stage 9.
 */
#include "scenes/second_dungeon/last_rooms.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "host/host.h"
#include "platform/display.h"
#include "platform/frame_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/water_monsters.h"
#include "scenes/second_dungeon/water_shared.h"
#include "ui/panels.h"

// Set by scroll_open and cleared only through scroll_dialog_clear; while it is 1,
// scroll_chest_step draws the dialogue every frame wherever the hero stands.
uint8_t scroll_dialog_open;
// Zeroed by scroll_dialog_clear, so started is 0 on each opening and scroll_dialog stamps a new
// start.
ScrollDialogTimer scroll_dialog_timer;

namespace {

constexpr int OMNICLOPS_STAGE = 7;
constexpr float OMNICLOPS_X = 215.0f;
constexpr float OMNICLOPS_Y = 210.0f;
constexpr float OMNICLOPS_HOLD_X = 200.0f;
constexpr float OMNICLOPS_HOLD_Y = 250.0f;

constexpr int SCROLL_TAKEN_STAGE = 9;
constexpr int CHEST_SLOT = 14;
constexpr int SCROLL_SLOT = 16;
constexpr int CHEST_FRAME_OPEN = 1;
constexpr int CHEST_REACH = 10;          // pixels beside the chest
constexpr float CHEST_TOP_Y = 285.0f;    // the hero stands at most this low
// The clock stops advancing once this much has passed, so the measured time ends just above 2000
// ms.
constexpr float DIALOG_CLOCK_MS = 2000.0f;
constexpr float DIALOG_CLOSES_AFTER_MS = 1000.0f;
constexpr uint32_t CHEST_FRAME_MS = 100;
// River volumes: hushed while the level-up sound plays, raised again once it is silent or the
// dialogue closes.
constexpr int RIVER_HUSHED = 30;
constexpr int RIVER_AFTER = 90;

struct TextLine {
    int y;
    const char* text;
};

constexpr TextLine verse[] = {
    {50, "Meje City and Tuiga Ruins"},
    {65, "Those names bring shiver to the spines"},
    {80, "Whatever lies ahead"},
    {95, "Only for the bravest, finest young man"},
    {110, "And the purest of heart"},
    {130, "Release the people of Meje"},
    {145, "From the clutches of the giant golumn"},
    {160, "And the living dead that haunt the"},
    {175, "Once most beautiful Tuiga Castle"},
    {190, "Now lies in ruins"},
    {210, "Crossing the mercilles sea"},
    {225, "Won't be a breeze"},
    {240, "But the reward is justified"},
    {255, "Should you choose to continue"},
    {270, "This most dangerous journey"},
};
constexpr int VERSE_X = 340;

float clock_now()
{
    return float(host_clock_ms());
}

// Called once, on the frame A is taken at the closed chest: shows the chest open, builds the 200
// by 180 scroll picture in slot 16, stops the hero's run and plays the level-up sound over a
// hushed river.
void scroll_open()
{
    Sprite* scroll = &room_sprite_pool[SCROLL_SLOT];
    const int32_t level_up = hero_state.battle_sounds[BATTLE_SOUND_LEVEL_UP];
    hold_open(&hero_state, HOLD_SCROLL);
    hero_run_anim = 0;
    hero_running = 0;
    scroll_dialog_open = 1;
    sound_play(snd_chest_open, 0);
    sound_set_volume(snd_river, RIVER_HUSHED);
    water_sound_once(level_up);
    room_sprite_pool[CHEST_SLOT].current_frame = CHEST_FRAME_OPEN;
    const WaterCut cut = {"./Particles/scrolls2.bmp", 0, 0, 0, false};
    water_sprite_make(scroll, 200, 180, 1, STATIC_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(scroll, &cut, 1);
    clock_wait(CHEST_FRAME_MS);
}

void scroll_dialog()
{
    ScrollDialogTimer& timer = scroll_dialog_timer;
    // Right after a clear, now and start are both 0, so the test passes and start is stamped;
    // afterwards now follows the clock only until 2000 ms have passed.
    if (timer.now - timer.start < DIALOG_CLOCK_MS) {
        if (!timer.started) {
            timer.start = clock_now();
            timer.started = 1;
        }
        timer.now = clock_now();
    }
    if (water_sound_silent(hero_state.battle_sounds[BATTLE_SOUND_LEVEL_UP]))
        sound_set_volume(snd_river, RIVER_AFTER);
    sprite_draw(&menu_box_sprite, back_surface);
    Sprite* scroll = &room_sprite_pool[SCROLL_SLOT];
    scroll->x = 50.0f;
    scroll->y = 70.0f;
    sprite_draw(scroll, back_surface);
    text_draw("Obtained The Second Scroll!", 30, 60, TEXT_ORANGE, back_surface);
    // The box is drawn at the origin, then stretched by 80 by 15 pixels at x 300 behind the verse,
    // and put back at the origin for the next draw.
    menu_box_sprite.x = 300.0f;
    menu_box_sprite.y = 0.0f;
    sprite_draw_scaled(&menu_box_sprite, menu_box_sprite.width + 80, menu_box_sprite.height + 15, back_surface);
    menu_box_sprite.x = 0.0f;
    menu_box_sprite.y = 0.0f;
    panel_message("The Second Scroll!...............Looks like I have to hire a boat to Irabu Island.", "Kiyoki :",
                  "A: Close Dialogue", &dialogue_box_image);
    for (const TextLine& line : verse)
        text_draw(line.text, VERSE_X, line.y, TEXT_VERSE, back_surface);

    // The || stops short, so A is only read once 1000 ms have passed; e.g. start 5000 and now 5600
    // returns without reading the key.
    if (timer.now - timer.start < DIALOG_CLOSES_AFTER_MS || !hold_key_take(DIK_A))
        return;
    // Closing frees the scroll and zeroes the timer, and the taken mark bars a second opening.
    scroll_dialog_clear();
    hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = 1;
    hero_state.story_stage = SCROLL_TAKEN_STAGE;
    hold_close(&hero_state, HOLD_SCROLL);
    sound_set_volume(snd_river, RIVER_AFTER);
    clock_wait(CHEST_FRAME_MS);
}

} // namespace

void omniclops_setup()
{
    water_boss_build(BOSS_OMNICLOPS);
    Sprite* omniclops = &room_monster_sprites[0];
    if (hero_state.story_stage > OMNICLOPS_STAGE)
        sprite_hide(omniclops);
    omniclops->x = OMNICLOPS_X;
    omniclops->y = OMNICLOPS_Y;
    water_placeholders_build();
}

void omniclops_hold()
{
    if (room_monsters[0].hp > 0 && hero_state.story_stage == OMNICLOPS_STAGE)
        water_boss_hold(OMNICLOPS_HOLD_X, OMNICLOPS_HOLD_Y);
}

void omniclops_battle()
{
    // The stage moves to 8 on the first battle frame that finds slot 0's hp at or below zero; on
    // the next entry set-up then hides the boss.
    if (room_monsters[0].hp <= 0 && hero_state.story_stage == OMNICLOPS_STAGE)
        hero_state.story_stage = OMNICLOPS_STAGE + 1;
    water_boss_battle(BOSS_OMNICLOPS);
}

void scroll_chest_make(Sprite* chest)
{
    static constexpr WaterCut cuts[] = {
        {"./Particles/chestandstuff.bmp", 0, 0, 0, false},
        {nullptr, 1, 1, 0, false},
    };
    water_sprite_make(chest, 42, 42, 2, CYCLE_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(chest, cuts, 2);
    // A chest whose scroll is already taken is built showing its open frame.
    if (hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] >= 1)
        chest->current_frame = CHEST_FRAME_OPEN;
}

void scroll_chest_step()
{
    const Sprite& chest = room_sprite_pool[CHEST_SLOT];
    const Sprite* hero = hero_state.field_sprite;
    // The hero must stand within 10 pixels of the chest's sides and between y 0 and 285; e.g. a
    // chest at x 300 of width 42 takes hero x from 290 to 352.
    const bool at_chest = chest.x - CHEST_REACH <= hero->x && hero->x <= chest.x + chest.width + CHEST_REACH &&
                          0.0f <= hero->y && hero->y <= CHEST_TOP_Y;
    // A at the chest opens the scroll; A closes it wherever the hero stands.
    if (!scroll_dialog_open) {
        if (!at_chest || hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] != 0 || !hold_key_take(DIK_A))
            return;
        scroll_open();
    }
    // Runs on the opening frame as well, so the dialogue shows at once.
    scroll_dialog();
}

void scroll_dialog_clear()
{
    // Also called by scene_release, so leaving mid-dialogue closes it without marking the scroll
    // taken.
    scroll_dialog_timer = ScrollDialogTimer{};
    scroll_dialog_open = 0;
    water_sprite_free(&room_sprite_pool[SCROLL_SLOT]);
}
