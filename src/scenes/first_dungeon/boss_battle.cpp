/*
 * Makes and runs what both first-dungeon boss rooms share: the hidden spray Sprite and the ice
 * overlay, the boss Sprites and sound slots, and the per-frame battle steps. Those steps read and
 * change the shared hero_state and battle_record, and most of them wait for command_phase 1.
 * boss_battle_close builds on dungeon_battle_close, which clears battle_actor_done, so the turn
 * advance waits for the next actor.
 */
#include "scenes/first_dungeon/boss_battle.h"

#include "battle/battle_common.h"
#include "battle/battle_driver.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "hero/status_upkeep.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/first_dungeon/dungeon_shared.h"

Sprite boss_spray_sprite;
BitmapImage ice_overlay;

// Air Strike's steps as every room has them, the hit flash further out on a
// big boss, and Blade Throw aimed nearer the boss's middle.
const HeroActionValues boss_hero_action_values = {
    10, 65, &skill_particle_sprite_1, &skill_particle_sprite_2, &item_particle_sprite_1, &item_particle_sprite_2,
    &item_particle_sprite_3, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, -5.0f, -33.0f,
};

namespace {

constexpr int BOSS_WIDTH = 200;
constexpr int BOSS_HEIGHT = 144;
constexpr int BOSS_TICKS = 4;
constexpr int BOSS_FRAME_CRY = 11;
constexpr int BOSS_FRAME_DEAD = 13;
constexpr float ICE_SCROLL = 5.0f;
constexpr BattleSpot HERO_AFTER_BATTLE = {400.0f, 187.0f};
constexpr int SNAKE_BOSS_FREQUENCY = 8000;
constexpr int ICE_VOLUME = 70;

constexpr FrameCell WHOLE = {0, 0};

} // namespace

// Each of the three frames is cut whole from its own picture. The visible flag is not set, so the
// Sprite stays hidden until shown, and no row is selected here.
void boss_spray_make()
{
    static constexpr const char* files[] = {
        "./Maps/Dungeon1/spray1.bmp", "./Maps/Dungeon1/spray2.bmp", "./Maps/Dungeon1/spray3.bmp",
    };
    // Row 0 swells and falls back: 0, 1, 2, 1. Its four elements are passed as the count.
    static constexpr int steps[] = {0, 1, 2, 1};
    dungeon_sprite_make(&boss_spray_sprite, BOSS_WIDTH, BOSS_HEIGHT, 3, SPRITE_SEQUENCE);
    for (int frame = 0; frame < 3; ++frame)
        dungeon_sprite_cut(&boss_spray_sprite, files[frame], frame, &WHOLE, 1);
    dungeon_sprite_row(&boss_spray_sprite, 0, steps, 4);
    sprite_set_anim_speed(&boss_spray_sprite, BOSS_TICKS);
}

void boss_ice_overlay_make()
{
    dungeon_image_make(&ice_overlay, "ice_magic.bmp", 640, 480);
}

void boss_sounds_give(MonsterRecord* boss)
{
    boss->monster_sounds[MONSTER_SOUND_SPIT] = snd_spray;
    boss->monster_sounds[MONSTER_SOUND_DEATH] = snd_monster_death;
    boss->monster_sounds[MONSTER_SOUND_CRY] = snd_snake;
    boss->monster_sounds[MONSTER_SOUND_BOSS_7] = snd_monster_hit;
    boss->monster_sounds[MONSTER_SOUND_BOSS_9] = snd_ice;
    sound_set_frequency(snd_snake, SNAKE_BOSS_FREQUENCY);
    sound_set_volume(snd_ice, ICE_VOLUME);
}

void boss_sprite_make(Sprite* sprite, int frame_places, const char* const* pictures, int picture_count,
                      const BossRow* rows, int row_count)
{
    dungeon_sprite_make(sprite, BOSS_WIDTH, BOSS_HEIGHT, frame_places, SPRITE_SEQUENCE | SPRITE_VISIBLE);
    // The loop stops at the smaller of picture_count and frame_places. Extra pictures are ignored,
    // and places past the list stay uncut, as null entries do.
    for (int frame = 0; frame < picture_count && frame < frame_places; ++frame)
        if (pictures[frame])
            dungeon_sprite_cut(sprite, pictures[frame], frame, &WHOLE, 1);
    for (int i = 0; i < row_count; ++i)
        dungeon_sprite_row(sprite, rows[i].row, rows[i].frames, rows[i].count);
    sprite_set_anim_speed(sprite, BOSS_TICKS);
    sprite_set_animation(sprite, 0);
}

bool boss_battle_won()
{
    // The check waits until no monster is alive on the hero's command phase. After that, every
    // call puts him on his stance row, but true comes only once the results panel is gone.
    if (battle_record.monsters_alive != 0 || hero_state.command_phase != 1)
        return false;
    battle_sprite_row(hero_state.battle_sprite, HERO_BATTLE_ROW_STANCE);
    return battle_record.results_showing == 0;
}

void dungeon_battle_close()
{
    battle_close(&hero_state, &battle_record);
    // Cleared so that dungeon_battle_turn_advance waits for the next actor to report done.
    battle_record.battle_actor_done = 0;
}

void boss_battle_close()
{
    HeroState& hero = hero_state;
    dungeon_battle_close();
    hero.field_sprite->x = HERO_AFTER_BATTLE.x;
    hero.field_sprite->y = HERO_AFTER_BATTLE.y;
    // A clamp: a value above RAW_MATERIALS_VICTORY_CAP comes back to the cap, and lower values
    // stay.
    if (hero.raw_materials_value >= RAW_MATERIALS_VICTORY_CAP)
        hero.raw_materials_value = RAW_MATERIALS_VICTORY_CAP;
}

bool dungeon_battle_turn_advance()
{
    if (battle_record.battle_actor_done != 1 || hero_state.command_phase != 1)
        return false;
    battle_turn_advance(&hero_state, &battle_record, &poison_icon_sprite);
    return true;
}

bool boss_battle_life_step(MonsterRecord* boss)
{
    Sprite* sprite = boss->monster_sprite;
    if (boss->hp >= 1) {
        if (!boss->counted_dead)
            sprite_animate(sprite);
        return false;
    }
    // The frame tests read current_frame as the previous call left it, before this call's animate
    // step. True comes on the first call that finds frame 13; the caller must then set
    // counted_dead, or a later call answers true again.
    bool counted_now = false;
    if (!boss->counted_dead) {
        if (battle_record.monsters_alive == 1)
            battle_record.last_monster_dying = 1;
        battle_sprite_row(sprite, MONSTER_ROW_DEATH);
        if (sprite->current_frame == BOSS_FRAME_CRY)
            dungeon_sound_start(boss->monster_sounds[MONSTER_SOUND_DEATH]);
        counted_now = sprite->current_frame == BOSS_FRAME_DEAD;
    }
    // Held at 13 even once counted, so a frame past it snaps back to the dead pose.
    if (sprite->current_frame >= BOSS_FRAME_DEAD)
        sprite->current_frame = BOSS_FRAME_DEAD;
    else
        sprite_animate(sprite);
    return counted_now;
}

void boss_ice_overlay_draw()
{
    // Each call shifts the overlay 5 pixels sideways, so the scroll speed follows the call rate.
    bitmap_scroll(&ice_overlay, int(ICE_SCROLL), 0);
    bitmap_draw_to_back(&ice_overlay, true);
}

void boss_battle_hero(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3)
{
    Sprite* hero_battle = hero_state.battle_sprite;
    const bool under_items = battle_item_queued(&hero_state);
    // With an item queued, the hero is drawn first so the item effects land over him. Otherwise he
    // is drawn after the actions, over the skill effects.
    if (under_items)
        sprite_draw(hero_battle, back_surface);
    battle_hero_actions(slot1, slot2, slot3, &hero_state, &battle_record, &boss_hero_action_values);
    if (!under_items)
        sprite_draw(hero_battle, back_surface);
    // Drawn last, squeezed from 200 to 180 pixels wide.
    sprite_draw_scaled(&boss_spray_sprite, 180, 144, back_surface);
}
