/*
 * Runs room 38's boss fight against two heads held in room_monsters[0] and [1]. boss_room_frame()
 * builds the room on its first frame, shakes and draws the picture and torches, then either waits
 * for the hero to reach the heads or steps their battle, and last applies walls and exits. In
 * battle, head A acts on turn 1 and head B on turn 2. A per-turn latch and an action counter sit
 * in the spray sprite's game_ints, and the latch is cleared when the turn advances. Head A's death
 * is counted before head B's on each frame, so head B's count sees story stage 3 and leaves
 * monsters_alive at 0.
 */
#include "scenes/first_dungeon/boss_room.h"

#include <initializer_list>
#include <iterator>

#include "battle/encounters.h"
#include "battle/boss_first_dungeon.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "scenes/first_dungeon/boss_battle.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/special_rooms.h"
#include "ui/battle_overlay.h"

namespace {

// Resting place of the room picture; shake() puts it back here on any frame when no head asks for
// a shake.
constexpr float PICTURE_X = -20.0f, PICTURE_Y = -60.0f;
// While the rocks fall the picture jumps between these two heights.
constexpr float SHAKE_HIGH = -55.0f, SHAKE_LOW = -65.0f;
// Screen x of the two torches; the room does not scroll, so they are drawn at these places as they
// stand, with the shared torch sprite.
constexpr float TORCHES[] = {200.0f, 400.0f};
constexpr float TORCH_Y = 28.5f;

// What a head's Sprite asks of the room (its HEAD_INT_ROOM_EFFECT).
constexpr int SHOW_SHAKE = 1;          // the rocks fall: the room shakes
// Any other value of a head's room-effect word leaves the picture at rest and the heads in their
// usual draw order.
constexpr int SHOW_ON_TOP = 2;         // the big spray: both heads over it
// Index into each head's game_ints that setup() zeroes on every build of the room.
constexpr int HEAD_INT_STANCE = 0;

// hero_action_counted() stops raising the counter at 6, so seven counted turns still leave it at
// 6.
constexpr int ACTIONS_MAX = 6;         // the counter of hero actions stops here

// Head A's frame pictures; slot 3 is left empty because none of head A's rows names frame 3, while
// its spray row uses frames 14 to 16, which head B's shorter list lacks.
constexpr const char* head_a_pictures[] = {
    "./Maps/Dungeon1/boss2h1s0.bmp", "./Maps/Dungeon1/boss2h1s1.bmp", "./Maps/Dungeon1/boss2h1s2.bmp",
    nullptr,
    "./Maps/Dungeon1/bos1s4.bmp", "./Maps/Dungeon1/bos1s5.bmp",
    "./Maps/Dungeon1/boss2h1s3.bmp", "./Maps/Dungeon1/boss2h1s4.bmp", "./Maps/Dungeon1/boss2h1s5.bmp",
    "./Maps/Dungeon1/bos1s9.bmp", "./Maps/Dungeon1/bos1s11.bmp", "./Maps/Dungeon1/bos1s12.bmp",
    "./Maps/Dungeon1/bos1s13.bmp", "./Maps/Dungeon1/bos1s14.bmp",
    "./Maps/Dungeon1/boss2h1s6.bmp", "./Maps/Dungeon1/boss2h1s7.bmp", "./Maps/Dungeon1/boss2h1s8.bmp",
};
// Head B's 14 pictures: frame 3 is the one its cast row repeats, and frames 9 to 13 are the same
// death pictures head A uses.
constexpr const char* head_b_pictures[] = {
    "./Maps/Dungeon1/boss2h2s0.bmp", "./Maps/Dungeon1/boss2h2s1.bmp", "./Maps/Dungeon1/boss2h2s2.bmp",
    "./Maps/Dungeon1/boss2h2s12.bmp",
    "./Maps/Dungeon1/boss2h2s3.bmp", "./Maps/Dungeon1/boss2h2s4.bmp",
    "./Maps/Dungeon1/boss2h2s5.bmp", "./Maps/Dungeon1/boss2h2s6.bmp", "./Maps/Dungeon1/boss2h2s7.bmp",
    "./Maps/Dungeon1/bos1s9.bmp", "./Maps/Dungeon1/bos1s11.bmp", "./Maps/Dungeon1/bos1s12.bmp",
    "./Maps/Dungeon1/bos1s13.bmp", "./Maps/Dungeon1/bos1s14.bmp",
};
// Sequences shared by both heads; each number indexes that head's own picture list.
constexpr int head_row_idle[] = {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr int head_a_row_spray[] = {0, 14, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 15, 14, 0};
constexpr int head_b_row_cast[] = {3, 3, 3, 3};
constexpr int head_row_hurt[] = {4, 5};
constexpr int head_row_death[] = {9, 10, 11, 12, 13};
constexpr int head_row_guard[] = {6, 7, 8, 8, 8, 8, 8, 8, 7, 6};
// Rows 0, 2, 3 and 6 use the same sequences for both heads; only row 1 differs, the spray for head
// A and the cast for head B.
constexpr BossRow head_a_rows[] = {
    boss_row(0, head_row_idle), boss_row(1, head_a_row_spray), boss_row(2, head_row_hurt),
    boss_row(3, head_row_death), boss_row(6, head_row_guard),
};
constexpr BossRow head_b_rows[] = {
    boss_row(0, head_row_idle), boss_row(1, head_b_row_cast), boss_row(2, head_row_hurt),
    boss_row(3, head_row_death), boss_row(6, head_row_guard),
};

// The walls: a corridor 155 < y < 271.5 with a niche 250 < x < 316 down to 326.5.
bool in_wall(float x, float y)
{
    // Worked cases: y 200 is open at any x; y 300 is open only for 250 < x < 316, so x 280 passes
    // and x 200 is wall; y 150 or 330 is wall anywhere.
    return y <= 155.0f || y >= 326.5f || (y >= 271.5f && (x <= 250.0f || x >= 316.0f));
}

// References into the shared monster table, so every setup and reset done through these lands in
// room_monsters itself.
MonsterRecord& head_a = room_monsters[0];
MonsterRecord& head_b = room_monsters[1];

void heads_make()
{
    const HeroState& hero = hero_state;
    Sprite* sprite_a = &room_monster_sprites[0];
    Sprite* sprite_b = &room_monster_sprites[1];
    // The counts come from std::size, so a picture list or row table can change length without
    // touching this call.
    boss_sprite_make(sprite_a, 24, head_a_pictures, int(std::size(head_a_pictures)), head_a_rows,
                     int(std::size(head_a_rows)));
    boss_sprite_make(sprite_b, 20, head_b_pictures, int(std::size(head_b_pictures)), head_b_rows,
                     int(std::size(head_b_rows)));
    // Both heads get the boss sounds, and then their projectile and burst sounds are replaced with
    // thunder.
    for (MonsterRecord* head : {&head_a, &head_b}) {
        boss_sounds_give(head);
        head->monster_sounds[MONSTER_SOUND_PROJECTILE] = snd_thunder2;
        head->monster_sounds[MONSTER_SOUND_BURST] = snd_thunder_c;
    }
    // Both heads share this HP, truncated from float: a hero with hp_max 100.0 faces two heads of
    // 130 each.
    const int32_t hp = int32_t(hero.hp_max + 30.0f);
    // Stats are taken from the hero's at build time, so a stronger hero meets stronger heads. Head
    // A gets defense +8, strength -5, magic defense +8 and magic -5; head B gets +2, -16, +13 and
    // -17.
    monster_setup(&head_a, sprite_a, hero.base_defense + 8.0f, hero.base_strength - 5.0f, hero.magic_defense + 8.0f,
                  hero.base_magic - 5.0f, hp, 70, 4, 2000, 2000);
    monster_setup(&head_b, sprite_b, hero.base_defense + 2.0f, hero.base_strength - 16.0f,
                  hero.magic_defense + 13.0f, hero.base_magic - 17.0f, hp, 70, 4, 2000, 2000);
    // The heads' rock fall loops the quake held in their kind word.
    head_a.kind = snd_dungeon_quake;
    head_b.kind = snd_dungeon_quake;
    head_a.is_boss = 1;
    head_b.is_boss = 1;
}

void setup()
{
    // Runs before dungeon_room_ready(), which overwrites previous_room, because the entry point
    // depends on the room the hero came from.
    dungeon_room_place_hero();
    dungeon_sprite_make(&room_picture_sprite, 700, 600, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    room_picture_cut(&room_picture_sprite, 0, "./Maps/Dungeon1/dungeon27.bmp");
    dungeon_room_load_background();
    heads_make();
    // Set after the picture is made, so the first shake starts from the rest place.
    room_picture_sprite.x = PICTURE_X;
    room_picture_sprite.y = PICTURE_Y;
    // Every stay starts both heads at stance 0.
    head_a.monster_sprite->game_ints[HEAD_INT_STANCE] = 0;
    head_b.monster_sprite->game_ints[HEAD_INT_STANCE] = 0;
    boss_ice_overlay_make();
    // The big spray is made by the corridor boss; a stay that began after
    // that boss fell has none yet.
    if (!dungeon_sprite_made(&boss_spray_sprite))
        boss_spray_make();
    // Sets room_ready, so boss_room_frame() runs setup() only once per stay.
    dungeon_room_ready();
}

int head_show(const MonsterRecord& head)
{
    // Reads the head sprite's room-effect word; shake() and battle_frame() poll it every frame.
    return head.monster_sprite->game_ints[HEAD_INT_ROOM_EFFECT];
}

void shake()
{
    // Either head asking is enough. From rest at -60, the first shaking frame moves the picture to
    // -65, and it then alternates -55, -65, -55 for as long as a head asks.
    if (head_show(head_a) == SHOW_SHAKE || head_show(head_b) == SHOW_SHAKE) {
        room_picture_sprite.y = room_picture_sprite.y == SHAKE_LOW ? SHAKE_HIGH : SHAKE_LOW;
    } else {
        // Restores both coordinates, so a stopped shake never leaves the picture off its rest
        // place.
        room_picture_sprite.x = PICTURE_X;
        room_picture_sprite.y = PICTURE_Y;
    }
}

void heads_draw()
{
    // Head A is drawn first, so head B covers it where they overlap.
    sprite_draw(head_a.monster_sprite, back_surface);
    sprite_draw(head_b.monster_sprite, back_surface);
}

void waiting_heads()
{
    // Reset on every waiting frame, so whenever encounter_trigger() starts the fight it finds two
    // live monsters and no actor done.
    battle_record.battle_actor_done = 0;
    hero_state.battle_target = 1;
    battle_record.monsters_alive = 2;
    battle_record.battle_monster_count = 2;
    // The heads hold the same two spots before and during battle; the third monster slot is empty.
    // The corridor boss differs: its waiting spot scrolls.
    encounter_trigger(&head_a, &head_b, nullptr, &hero_state, &battle_record, BOSS_SPOT, HEAD_B_SPOT, {},
                      BOSS_TOUCH_DISTANCE, BOSS_SPOT, HEAD_B_SPOT, {});
    // Animated here because heads_draw() only draws.
    sprite_animate(head_a.monster_sprite);
    sprite_draw(head_a.monster_sprite, back_surface);
    sprite_animate(head_b.monster_sprite);
    sprite_draw(head_b.monster_sprite, back_surface);
}

// Head A's death is the battle's: it pays both heads and takes head B with it.
void head_a_counted()
{
    // The results take both heads' rewards here because head B's own count adds none.
    battle_done_sprite.game_ints[RESULTS_INT_RAW_TOTAL] += head_a.raw_reward + head_b.raw_reward;
    battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL] += head_a.exp_reward + head_b.exp_reward;
    // Zero alive with results showing ends the fight at once. Story stage 3 is what
    // head_b_counted() and boss_room_frame() test to treat the heads as beaten.
    battle_record.monsters_alive = 0;
    battle_record.results_showing = 1;
    hero_state.story_stage = 3;
    // Zeroing head B's HP makes every hp test in this file, such as heads_turn(), treat it as dead
    // too.
    head_b.hp = 0;
    battle_record.slot_dead[0] = 1;
    head_a.counted_dead = 1;
}

void head_b_counted()
{
    // Only a head B that dies while head A lives leaves one monster alive; once head A has moved
    // the story to 3, the count stays at 0.
    if (hero_state.story_stage != 3)
        battle_record.monsters_alive = 1;
    battle_record.slot_dead[1] = 1;
    head_b.counted_dead = 1;
}

// Counts each hero turn spent on anything but the basic attack, once.
bool hero_action_counted()
{
    // The counter and its latch live in the spray sprite's words, so they last across the frames
    // of a battle.
    int32_t* words = boss_spray_sprite.game_ints;
    // Answers false on turns 1 and 2, once the basic attack is chosen, or once this hero turn is
    // latched; heads_turn() then runs the heads' attacks.
    if (words[HEADS_COUNTER_INT_LATCH] != 0 || hero_state.attack_chosen != 0 || battle_record.battle_turn != 0)
        return false;
    // The turn answers true whether or not an action runs yet, so the check repeats on each frame
    // of turn 0 until an action starts and is latched.
    if (hero_state.action_running == 1) {
        // Capped: with the counter at 6, a further action only sets the latch.
        if (words[HEADS_COUNTER_INT_ACTIONS] < ACTIONS_MAX)
            words[HEADS_COUNTER_INT_ACTIONS] += 1;
        // The latch is cleared in battle_frame() when dungeon_battle_turn_advance() answers true,
        // so each hero turn counts at most once.
        words[HEADS_COUNTER_INT_LATCH] = 1;
    }
    return true;
}

void heads_turn()
{
    BattleRecord& battle = battle_record;
    const bool hero_alive = hero_state.hp > 0.0f;
    if (!hero_action_counted()) {
        // Turn 1 is head A's: it attacks only while it and the hero both live, with head B passed
        // as its partner.
        if (battle.battle_turn == 1 && head_a.hp > 0 && hero_alive)
            boss_attack_two_heads(&head_a, &head_b, &hero_state, &battle, &boss_spray_sprite);
        // Turn 2 is head B's: a dead head B ends its turn at once so the battle moves on, and a
        // live one attacks with the roles swapped.
        if (battle.battle_turn == 2) {
            if (head_b.hp <= 0)
                battle.battle_actor_done = 1;
            else if (hero_alive)
                boss_attack_two_heads(&head_b, &head_a, &hero_state, &battle, &boss_spray_sprite);
        }
    }
    // Repeated outside the check, so a dead head B's turn 2 is passed whatever
    // hero_action_counted() answered.
    if (head_b.hp <= 0 && battle.battle_turn == 2)
        battle.battle_actor_done = 1;
}

void battle_frame()
{
    // A win zeroes both HPs before the battle closes, so waiting_heads(), which needs head A at 1
    // or more, cannot start again.
    if (boss_battle_won()) {
        hero_state.level_up_pending = 1;
        // The hero is paid, and the boss music halted, only when the battle held both heads.
        if (battle_record.battle_monster_count == 2) {
            dungeon_sound_halt(snd_first_dungeon_boss);
            hero_state.exp += head_a.exp_reward + head_b.exp_reward;
            hero_state.raw_materials_value += head_a.raw_reward + head_b.raw_reward;
        }
        head_a.hp = 0;
        head_b.hp = 0;
        boss_battle_close();
    }
    // A new turn clears the latch so the next hero turn can be counted.
    if (dungeon_battle_turn_advance())
        boss_spray_sprite.game_ints[HEADS_COUNTER_INT_LATCH] = 0;

    // Head A is stepped before head B, so on the frame head A is counted, head B's count already
    // sees story stage 3.
    if (boss_battle_life_step(&head_a))
        head_a_counted();
    // The ice overlay goes under the heads and the hero while the ice word is 1.
    if (boss_spray_sprite.game_ints[HEADS_COUNTER_INT_ICE] == 1)
        boss_ice_overlay_draw();
    // Draw order sets the layering: heads, then the hero, then the heads again on turn 1 so they
    // cover the hero, and once more over the spray when head A asks to be on top.
    heads_draw();
    boss_battle_hero(&head_a, &head_b, &head_a);
    if (battle_record.battle_turn == 1)
        heads_draw();
    heads_turn();
    if (head_show(head_a) == SHOW_ON_TOP)
        heads_draw();
    if (boss_battle_life_step(&head_b))
        head_b_counted();
}

} // namespace

int boss_room_frame()
{
    // The first frame of a stay builds the room; dungeon_room_leave() sets room_ready back to 0.
    if (room_ready == 0)
        setup();
    // Shakes before drawing, so the picture shows this frame's offset.
    shake();
    sprite_draw(&room_picture_sprite, back_surface);
    sprite_animate(&torch_sprite);
    for (float torch : TORCHES)
        sprite_draw_scaled_at(&torch_sprite, torch, TORCH_Y, 32, 34);

    // The heads wait only while head A lives and the story has not passed stage 2; once head A's
    // death sets stage 3, the room stays empty.
    if (battle_record.battle_active == 1)
        battle_frame();
    else if (head_a.hp >= 1 && hero_state.story_stage <= 2)
        waiting_heads();

    // When an exit was taken the room has already been left, so the wall test below is skipped.
    if (dungeon_room_walls_and_exits())
        return 0;
    Sprite* hero = hero_state.field_sprite;
    // Inside a wall, the hero goes back to where he stood before this frame's step.
    if (in_wall(hero->x, hero->y)) {
        hero->x = float(hero_prev_x);
        hero->y = float(hero_prev_y);
    }
    // The boss room never ends the frame on its own, even when an exit is taken.
    return 0;
}

// The leave kind is ignored: every way out frees the picture, the ice overlay and both head
// sprites, and resets both heads.
void boss_room_leave(DungeonLeave)
{
    dungeon_sprite_free(&room_picture_sprite);
    dungeon_image_free(&ice_overlay);
    monster_reset(&head_a);
    monster_reset(&head_b);
    dungeon_sprite_free(&room_monster_sprites[0]);
    dungeon_sprite_free(&room_monster_sprites[1]);
}
