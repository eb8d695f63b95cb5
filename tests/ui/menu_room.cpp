/*
 * Plays a bare field scene through the headless runner and collects what it drew and played.
 * menu_room_run resets the scene flag and battle record, installs menu_room_scene into the scene
 * table at menu_room_scene_id and passes the key script to runner_run, which drives the frames. On
 * its first frame the scene builds the new game, loads the battle sounds and calls the setup hook.
 * Each frame then runs the before-frame hook and the field order ending in menus_draw and
 * frame_end. Text and sound logs go to per-process files, which the run reads into a MenuRun,
 * whose queries filter those records by pass, and then deletes.
 */
#include "menu_room.h"

#include "battle/battle_driver.h"
#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_state.h"
#include "host/host_headless.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "support/runner_logs.h"
#include "support/test_hooks.h"
#include "ui/battle_overlay.h"
#include "ui/menu_order.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

// Hooks and settings read by the room; null hooks are skipped.
void (*menu_room_setup)();
void (*menu_room_before_frame)(int pass);
void (*menu_room_after_last_frame)();
MenuDialogueRule menu_room_dialogue_rule = MENUS_KEEP_DIALOGUE;
int menu_room_scene_id = SCENE_MOUNTAIN;

namespace {

// The room as the next test finds it: no hooks, the mountain's rule.
const bool room_hooks_cleared = test_hooks_clear_at_end([] {
    // Registered with the test hooks so each test starts with no hooks and the mountain scene.
    menu_room_setup = nullptr;
    menu_room_before_frame = nullptr;
    menu_room_after_last_frame = nullptr;
    menu_room_dialogue_rule = MENUS_KEEP_DIALOGUE;
    menu_room_scene_id = SCENE_MOUNTAIN;
});

// Set to frames - 1 by menu_room_run, e.g. 6 for a 7-frame run.
int last_pass = -1;             // the last pass of the run under way
bool last_frame_seen = false;   // menu_room_after_last_frame was called

// Blank stand-ins for the hero's two Sprites where start-up has not made them.
void hero_sprites_make()
{
    // Only when missing, so Sprites made by an earlier run in the same process are kept.
    if (!hero_sprite.frames[0])
        sprite_create(&hero_sprite, 300, 200, 56, 72, 1, SPRITE_SEQUENCE | SPRITE_VISIBLE, SURFACE_SYSTEM_MEMORY, 0,
                      16);
    if (!hero_battle_sprite.frames[0])
        sprite_create(&hero_battle_sprite, 370, 150, 95, 144, 1, SPRITE_SEQUENCE | SPRITE_VISIBLE,
                      SURFACE_SYSTEM_MEMORY, 0, 16);
}

void menu_room_scene()
{
    // menu_room_run zeroes scene_loaded, so this block runs on the first frame of each run only.
    if (!scene_loaded) {
        menu_room_new_game();
        for (int i = 0; i < BATTLE_SOUND_COUNT; ++i)
            hero_state.battle_sounds[i] = sound_load_wav(battle_sound_files[i], SOUND_CTRL_ALL);
        // After the new game and sounds, so setup values win.
        if (menu_room_setup)
            menu_room_setup();
        scene_loaded = 1;
    }
    // Before the keyboard read and drawing, so the hook sees what the previous pass left.
    if (menu_room_before_frame)
        menu_room_before_frame(headless_pass());
    display_fill_surface(back_surface, 0, nullptr);
    keyboard_read();
    // Hero control stops once HP is not above zero.
    if (hero_state.hp > 0.0f)
        hero_control(&hero_state);
    battle_overlay();
    if (battle_record.battle_active)
        battle_cursors_draw(&room_monsters[0], &room_monsters[1], &room_monsters[2], &hero_state, &battle_record,
                            &attack_icon_sprite, &target_cursor_sprite, &dodge_icon_sprite);
    // Drawn after the overlay and cursors, so menus lie over them.
    menus_draw(&hero_state, menu_room_dialogue_rule);
    frame_end();
    // Called after frame_end of the last pass, before the runner shuts down.
    if (headless_pass() == last_pass && menu_room_after_last_frame) {
        menu_room_after_last_frame();
        last_frame_seen = true;
    }
}

} // namespace

void menu_room_new_game()
{
    hero_sprites_make();
    hero_state.field_sprite = &hero_sprite;
    hero_state.battle_sprite = &hero_battle_sprite;
    // Whatever an earlier run, or an earlier test of the same process, left of
    // the menus and of a battle is put away, as the title's new game puts it:
    // the menus' pages, cursors and pictures, the map's pulse, the battle's
    // records and the words of the hero's battle Sprite.
    menus_reset(&hero_state);
    // Both resets run before hero_new_game_reset, so a leftover battle or menu state does not
    // reach the new hero.
    battle_reset(&hero_state);
    hero_new_game_reset(&hero_state);
    hero_state.difficulty_easy = 0;
    hero_state.story_stage = 1;
    hero_state.hp = hero_state.hp_max = 100.0f;
    hero_state.mp = hero_state.mp_max = 15.0f;
    hero_state.armour = ARMOUR_ENHANCED_LEATHER;
    hero_state.weapon = WEAPON_ENHANCED_BLADES;
    hero_state.skill_learned[SKILL_BLADE_THROW] = 1;
    hero_state.thunder_learned = 1;
    hero_state.thunder_uses = 205;
    hero_state.key_items[KEY_TALISMAN_OWNED] = 1;
    hero_state.key_items[KEY_KINGDOM_MAP_OWNED] = 1;
    const int32_t pouch[5] = {ITEM_ETHER, ITEM_POTION, ITEM_ANTIDOTE, ITEM_POTION, ITEM_ETHER};
    for (int i = 0; i < 5; ++i)
        hero_state.pouch[i] = pouch[i];
    // After armour and weapon are set, so the derived statistics include them.
    hero_apply_equipment(&hero_state);
}

void menu_room_battle_on_the_heros_turn()
{
    battle_record.battle_active = 1;
    battle_record.battle_started = 1;
    battle_record.battle_turn = 0;
    battle_record.monsters_alive = 1;
    battle_record.battle_monster_count = 1;
    // Opens the hero's command phase, where the skill menu can take commands.
    hero_state.command_phase = 1;
}

MenuRun menu_room_run(const std::string& keys, int frames)
{
    // Each run starts as a fresh visit: the room loads again, no battle runs.
    scene_loaded = 0;
    // Value-initialised, so no battle runs unless setup starts one.
    battle_record = BattleRecord{};
    // The table is indexed from SCENE_FIRST.
    scene_table[menu_room_scene_id - SCENE_FIRST] = menu_room_scene;
    RunnerOptions options;
    options.data_folder = KORVANTH_TEST_DATA;
    options.keys_text = keys;
    options.frames = frames;
    options.start_scene = menu_room_scene_id;
    last_pass = frames - 1;
    last_frame_seen = false;
    // Tests run side by side: one log pair per process.
    const std::string stem = testing::TempDir() + "menu_room_" + std::to_string(getpid());
    options.text_file = stem + "_text.tsv";
    options.sounds_file = stem + "_sounds.tsv";
    std::string error;
    MenuRun run;
    run.result = runner_run(options, &error);
    EXPECT_EQ(error, "");
    // Checked only when a hook was given; a short run would silently skip it.
    if (menu_room_after_last_frame) {
        EXPECT_TRUE(last_frame_seen) << "the run ended before its last frame";
    }

    for (const TextLine& line : read_text_log(options.text_file))
        run.lines.push_back(
            MenuTextLine{line.pass, line.x, line.y, uint32_t(std::stoul(line.colour, nullptr, 16)), line.text});
    for (const SoundLine& line : read_sound_log(options.sounds_file))
        run.sounds.push_back(MenuSound{line.pass, line.op, line.file});
    std::remove(options.text_file.c_str());
    std::remove(options.sounds_file.c_str());
    return run;
}

std::vector<MenuTextLine> MenuRun::at(int pass) const
{
    std::vector<MenuTextLine> out;
    for (const MenuTextLine& line : lines)
        if (line.pass == pass)
            out.push_back(line);
    return out;
}

// A colour of 0xFFFFFFFF matches a line of any colour.
bool MenuRun::drawn(int pass, int x, int y, const std::string& text, uint32_t colour) const
{
    for (const MenuTextLine& line : lines)
        if (line.pass == pass && line.x == x && line.y == y && line.text == text &&
            (colour == 0xFFFFFFFF || line.colour == colour))
            return true;
    return false;
}

bool MenuRun::drawn_anywhere(int pass, const std::string& text) const
{
    for (const MenuTextLine& line : lines)
        if (line.pass == pass && line.text == text)
            return true;
    return false;
}

// Only "play" records count; load and stop are ignored, and a negative pass counts every pass.
int MenuRun::plays(const std::string& file, int pass) const
{
    int count = 0;
    for (const MenuSound& sound : sounds)
        count += sound.op == "play" && sound.file == file && (pass < 0 || sound.pass == pass);
    return count;
}
