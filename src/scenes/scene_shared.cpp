/*
 * Holds the storage of the shared room pool, sound ids and death-screen pictures, and the steps
 * that scenes run alike. These are one frame of the dying hero, the close of a game over before
 * the title, and the loading of sounds with an optional volume and frequency, including the hero's
 * battle sounds from a fixed level table.
 */
#include "scenes/scene_shared.h"

#include "battle/battle_common.h"
#include "battle/battle_driver.h"
#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "ui/menu_order.h"

Sprite room_sprite_pool[ROOM_SPRITE_POOL_SIZE];
int32_t snd_door = -1;
int32_t snd_wind = -1;
int32_t snd_slice = -1;
int32_t snd_sword = -1;
BitmapImage master_house_image;
BitmapImage master_house_cover_image;
Sprite zeto_sprite;
Sprite village_fire_sprite;
int32_t snd_monster_death = -1;
int32_t snd_ice = -1;
int32_t snd_monster_hit = -1;
int32_t snd_bat_wings = -1;
BitmapImage dungeon_dead_backdrop;
Sprite dungeon_game_over_sprite;
float death_counter;

namespace {

// A template, so the int32_t counters of some scenes and the float counter of others share one
// body. The menus shut before anything is drawn, and the backdrop scrolls before it is drawn.
template <typename Count>
void dying_hero_count(Count& frames, BitmapImage* backdrop, Sprite* game_over)
{
    HeroState& hero = hero_state;
    // Nothing of his is drawn over his fall.
    menus_close(&hero);
    bitmap_scroll(backdrop, 1, 0);
    bitmap_draw_to_back(backdrop, false);
    sprite_draw(hero.battle_sprite, back_surface);
    sprite_draw_at(game_over, 0, 0);
    // Only a count of 0 starts the fall: it is set to 1 and then raised below, so it reads 2 after
    // the first frame and never meets 0 again. From 20 on, A jumps it to 301.
    if (frames == 0) {
        const int32_t sword = hero.battle_sounds[BATTLE_SOUND_SWORD];
        sound_stop_all();
        battle_record.flash_request = 1;
        sound_set_frequency(sword, DYING_HERO_SWORD_HZ);
        battle_sound_start(sword);
        frames = 1;
    }
    frames += 1;
    battle_sprite_row(hero.battle_sprite, HERO_BATTLE_ROW_DEATH);
    if (frames >= DYING_HERO_KEY_FROM && key_take(DIK_A))
        frames = DYING_HERO_LAST_FRAME + 1;
}

} // namespace

void dying_hero_frame(int32_t& frames, BitmapImage* backdrop, Sprite* game_over)
{
    dying_hero_count(frames, backdrop, game_over);
}

void dying_hero_frame(float& frames, BitmapImage* backdrop, Sprite* game_over)
{
    dying_hero_count(frames, backdrop, game_over);
}

// Closes the battle before the hero's stance is set and before the menus, hold, battle and hero
// control are reset.
void game_over_to_title()
{
    HeroState& hero = hero_state;
    BattleRecord& battle = battle_record;
    battle_close(&hero, &battle);
    battle_sprite_row(hero.battle_sprite, HERO_BATTLE_ROW_STANCE);
    hero.escape_chosen = 0;
    // His fall closed his menus; their pictures are put away, and the battle
    // he fell in leaves nothing behind: the next game finds both as a new
    // program does.
    menus_reset(&hero);
    hold_reset(&hero);
    battle_reset(&hero);
    hero_control_reset();

    display_fill_surface(back_surface, 0, nullptr);
    current_scene = SCENE_TITLE;
    // With both of these at 0, the title's next call loads it and sets its room up again.
    room_ready = 0;
    scene_loaded = 0;
}

// The holder is written first, so both setters below act on the id just loaded.
void scene_sound_load(const SceneSound& sound)
{
    *sound.holder = sound_load_wav(sound.file, SOUND_CTRL_ALL);
    // Only SCENE_SOUND_AS_LOADED, -1, skips a setter, so a volume of 0 is still applied.
    if (sound.volume != SCENE_SOUND_AS_LOADED)
        sound_set_volume(*sound.holder, sound.volume);
    if (sound.frequency != SCENE_SOUND_AS_LOADED)
        sound_set_frequency(*sound.holder, sound.frequency);
}

void scene_sounds_load(const SceneSound* sounds, int count)
{
    for (int i = 0; i < count; ++i)
        scene_sound_load(sounds[i]);
}

namespace {

constexpr int AS_LOADED = SCENE_SOUND_AS_LOADED;

// The volume and frequency of each of the hero's battle sounds, by BattleSound.
struct BattleSoundLevel {
    int volume;
    int frequency;
};
// Indexed by BattleSound. For example, entry 2 keeps its loaded volume and plays at 10000 Hz, and
// entry 10 is set to volume 90 at 22000 Hz.
constexpr BattleSoundLevel battle_sound_levels[BATTLE_SOUND_COUNT] = {
    {80, AS_LOADED}, {40, AS_LOADED}, {AS_LOADED, 10000}, {AS_LOADED, AS_LOADED}, {AS_LOADED, AS_LOADED},
    {50, AS_LOADED}, {70, AS_LOADED}, {90, AS_LOADED},    {100, AS_LOADED},       {100, AS_LOADED},
    {90, 22000},     {AS_LOADED, AS_LOADED}, {AS_LOADED, AS_LOADED},
};

}  // namespace

// Starts at `first`, so sounds before it keep the ids they already hold. Each file comes from
// battle_sound_files at the same index as its level.
void hero_battle_sounds_load(BattleSound first)
{
    for (int i = first; i < BATTLE_SOUND_COUNT; ++i) {
        const BattleSoundLevel& level = battle_sound_levels[i];
        scene_sound_load({&hero_state.battle_sounds[i], battle_sound_files[i], level.volume, level.frequency});
    }
}
