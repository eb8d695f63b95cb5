/*
 * Runs room 1, a corridor picture 2024 pixels wide that scrolls with corridor_offset. Places are
 * kept in picture coordinates, and screen_x() turns each one into a screen x. corridor_frame()
 * builds the room on its first frame, draws the back pieces and scrolls. It then runs the waiting
 * boss or its battle and, outside battle, applies the walls, the portal and the exits.
 * corridor_tail() draws the front pieces, the front columns and the spring's healing while the
 * room is ready. The boss, its ice shards and the spray are made only at story stage 1, and
 * boss_release() frees them on any leave but LEAVE_ROOM.
 */
#include "scenes/first_dungeon/corridor.h"

#include <iterator>

#include "battle/encounters.h"
#include "battle/boss_first_dungeon.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/first_dungeon/boss_battle.h"
#include "scenes/first_dungeon/dungeon_scene.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/events.h"
#include "scenes/first_dungeon/special_rooms.h"
#include "ui/battle_overlay.h"

// Shared with other first-dungeon files through corridor.h; they are made here and freed by
// corridor_leave() or boss_release().
Sprite statue_sprite;
Sprite pillar_sprites[2];
Sprite pillar_flame_sprite;
Sprite portal_sprite;
Sprite portal_ring_sprite;
Sprite boss1_sprite;
Sprite ice_sprites[4];

namespace {

// The circle that follows the portal's ring; the mountain's portal has one
// of the same name, so this one stays the corridor's own.
Sprite portal_circle_sprite;

// The corridor picture's limits: its east end on screen, then its west end.
constexpr float OFFSET_EAST = -1408.0f;
// corridor_offset runs from -1408, the east end on screen, to -22, the west end, and scroll()
// stops moving it at either limit.
constexpr float OFFSET_WEST = -22.0f;
// Pixels the corridor moves per frame for a walking and for a running hero.
constexpr float SCROLL_WALK = 5.5f;
constexpr float SCROLL_RUN = 7.5f;
constexpr float SCROLL_LEFT_X = 221.0f;     // the hero stays here while the corridor scrolls
// Scrolling east, the hero is pinned at x 299 instead; between 221 and 299 he walks without any
// scrolling.
constexpr float SCROLL_RIGHT_X = 299.0f;

// The front columns move faster than the corridor, whatever the hero's pace.
constexpr float COLUMNS_STEP = 11.5f;
// Start places of the front columns for an arrival by portal (east) and from room 2 (west). The
// west start lies past COLUMNS_MAX, so the clamp in scroll() brings it to 1786 on the first frame
// the hero is not held.
constexpr float COLUMNS_EAST = -466.5f;
constexpr float COLUMNS_WEST = 1844.0f;
// Limits of columns_x, applied on every frame the hero is not held.
constexpr float COLUMNS_MIN = -474.0f;
constexpr float COLUMNS_MAX = 1786.0f;

// Places in the corridor picture; the screen x is the place plus the offset.
constexpr float STATUE_ROW_FIRST = 1808.0f;
// A row of 11 statues from 1808 down in steps of 70; the eleventh lands at 1808 - 700 = 1108, the
// same place as STATUE_EXTRA.
constexpr float STATUE_ROW_STEP = 70.0f;
constexpr int STATUE_ROW_COUNT = 11;
constexpr float STATUE_EXTRA = 1108.0f;
constexpr float STATUE_BACK_Y = 150.0f, STATUE_EXTRA_BACK_Y = 100.0f;
constexpr float STATUE_FRONT_Y = 300.0f, STATUE_EXTRA_FRONT_Y = 360.0f;
constexpr float SPRING = 1811.0f, SPRING_Y = 180.0f;
// Torch places along the corridor, all drawn at TORCH_Y.
constexpr float TORCHES[] = {1758.0f, 1511.0f, 960.0f, 405.0f};
constexpr float TORCH_Y = 28.5f;
// At the east offset, the portal stands at screen x 1888 - 1408 = 480; at the west offset, it is
// far off screen.
constexpr float PORTAL = 1888.0f, PORTAL_Y = 228.0f;
constexpr float RING_DX = 22.0f;
// Both pillars share one place in the picture and stand at y 135 and 277, beside the portal.
constexpr float PILLAR = 1937.0f;
constexpr float PILLAR_Y[2] = {135.0f, 277.0f};
constexpr float FLAME_DX = 5.0f, FLAME_DY = -25.0f;
// The door at the corridor's west end; at the west offset it sits at screen x 8 - 22 = -14.
constexpr float DOOR = 8.0f, DOOR_Y = 168.0f;
constexpr float COVER = 8.0f;
// Where the boss waits; this moves with the corridor, unlike BOSS_SPOT, which is where the battle
// puts it.
constexpr float BOSS_HOLD = 208.0f, BOSS_HOLD_Y = 130.0f;

// Compared with scene_centre_distance(), so a distance of 50 is taken and 51 is not.
constexpr int PORTAL_REACH = 51;            // the portal takes a hero whose centre is nearer

// Walls: the walkable band 180 < y < 264, and nothing east of 571.
constexpr float WALL_TOP = 180.0f, WALL_BOTTOM = 264.0f, WALL_EAST = 571.0f;

// Set on snd_snake when the boss is made.
constexpr int BOSS_SNAKE_VOLUME = 100;

// The single cell used to cut the front columns picture.
constexpr FrameCell WHOLE = {0, 0};

// The corridor boss's pictures: bos1s10 does not exist.
constexpr const char* boss_pictures[] = {
    "./Maps/Dungeon1/bos1s0.bmp",  "./Maps/Dungeon1/bos1s1.bmp",  "./Maps/Dungeon1/bos1s2.bmp",
    "./Maps/Dungeon1/bos1s3.bmp",  "./Maps/Dungeon1/bos1s4.bmp",  "./Maps/Dungeon1/bos1s5.bmp",
    "./Maps/Dungeon1/bos1s6.bmp",  "./Maps/Dungeon1/bos1s7.bmp",  "./Maps/Dungeon1/bos1s8.bmp",
    "./Maps/Dungeon1/bos1s9.bmp",  "./Maps/Dungeon1/bos1s11.bmp", "./Maps/Dungeon1/bos1s12.bmp",
    "./Maps/Dungeon1/bos1s13.bmp", "./Maps/Dungeon1/bos1s14.bmp",
};
// These sequences index boss_pictures; the blast row holds frame 3 for ten steps.
constexpr int boss_row_idle[] = {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr int boss_row_blast[] = {0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 0};
constexpr int boss_row_hurt[] = {4, 5};
constexpr int boss_row_death[] = {9, 10, 11, 12, 13};
constexpr int boss_row_guard[] = {6, 7, 8, 8, 8, 8, 8, 8, 7, 6};
// Rows 0, 2, 3 and 6 match the boss room's head rows; row 1 here is the blast.
constexpr BossRow boss_rows[] = {
    boss_row(0, boss_row_idle), boss_row(1, boss_row_blast), boss_row(2, boss_row_hurt),
    boss_row(3, boss_row_death), boss_row(6, boss_row_guard),
};

// Where the front columns stand on screen.
float columns_x;

// Worked case: a statue at 1808 with the offset at -1408 is drawn at x 400.
float screen_x(float place)
{
    return place + corridor_offset;
}

// The ice shard and its three copies, which share its frames; its last frame is empty.
void ice_make()
{
    static constexpr FrameCell cells[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2},
    };
    static constexpr int steps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    dungeon_effect_make(&ice_sprites[0], 61, 63, 15, "./Particles/ice.bmp", cells, steps, 4, SPRITE_SEQUENCE);
    // Plain assignment after the make, so each copy starts as the shard does; boss_release() frees
    // only ice_sprites[0] and then copies it again.
    for (int copy = 1; copy < 4; ++copy)
        ice_sprites[copy] = ice_sprites[0];
}

void boss_make()
{
    const HeroState& hero = hero_state;
    sound_set_volume(snd_snake, BOSS_SNAKE_VOLUME);
    // Builds the ice overlay, the shards and the big spray used by the boss's attacks; the boss
    // room reuses the spray when it is still made.
    boss_ice_overlay_make();
    ice_make();
    boss_spray_make();
    boss_sounds_give(&boss1_record);
    boss_sprite_make(&boss1_sprite, 14, boss_pictures, int(std::size(boss_pictures)), boss_rows,
                     int(std::size(boss_rows)));
    // HP is the hero's hp_max plus 50, truncated, so hp_max 100.0 gives 150; the other stats are
    // the hero's, 5 either way.
    monster_setup(&boss1_record, &boss1_sprite, hero.base_defense + 5.0f, hero.base_strength - 5.0f,
                  hero.magic_defense + 5.0f, hero.base_magic - 5.0f, int32_t(hero.hp_max + 50.0f), 70, 4, 2000,
                  2000);
    boss1_record.is_boss = 1;
}

void pieces_make()
{
    // One statue cell, drawn again at every statue place by statue_row().
    static constexpr FrameCell statue_cell = {0, 1};
    dungeon_sprite_make(&statue_sprite, 113, 72, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&statue_sprite, "./Monsters/snake4.bmp", 0, &statue_cell, 1);

    static constexpr FrameCell flame_cells[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    static constexpr int flame_steps[] = {0, 1, 2, 3, 4};
    dungeon_effect_make(&pillar_flame_sprite, 42, 32, 5, "./Particles/yellow_glow.bmp", flame_cells, flame_steps, 4,
                        SPRITE_SEQUENCE | SPRITE_VISIBLE);

    static constexpr FrameCell pillar_cells[2] = {{0, 0}, {1, 0}};
    // Pillar k is cut from cell k of the pillars sheet, so the upper and lower pillars can differ.
    for (int k = 0; k < 2; ++k) {
        dungeon_sprite_make(&pillar_sprites[k], 42, 100, 1, SPRITE_STATIC | SPRITE_VISIBLE);
        dungeon_sprite_cut(&pillar_sprites[k], "./Particles/pillars.bmp", 0, &pillar_cells[k], 1);
    }

    display_fill_surface(back_surface, 0, nullptr);
    dungeon_sprite_make(&room_picture_sprite, 2024, 480, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    room_picture_cut(&room_picture_sprite, 0, "./Maps/Dungeon1/dungeon1.bmp");

    static constexpr FrameCell portal_cells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    static constexpr int portal_steps[] = {0, 1, 2, 3};
    dungeon_effect_make(&portal_sprite, 150, 99, 4, "./Particles/symbol.bmp", portal_cells, portal_steps, 8,
                        SPRITE_SEQUENCE | SPRITE_VISIBLE);
    static constexpr FrameCell ring_cells[] = {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    static constexpr int ring_steps[] = {8, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1};
    dungeon_effect_make(&portal_ring_sprite, 30, 24, 9, "./Particles/yellow_ring.bmp", ring_cells, ring_steps, 4,
                        SPRITE_SEQUENCE | SPRITE_VISIBLE);
    static constexpr FrameCell circle_cells[] = {
        {1, 1}, {0, 1}, {6, 1}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0},
    };
    static constexpr int circle_steps[] = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1};
    dungeon_effect_make(&portal_circle_sprite, 44, 44, 9, "./Particles/yellow_circle.bmp", circle_cells, circle_steps,
                        4, SPRITE_SEQUENCE | SPRITE_VISIBLE);

    // A full-screen overlay that corridor_tail() draws at columns_x, in front of the hero's band.
    dungeon_sprite_make(&columns_overlay_sprite, 640, 482, 1, SPRITE_STATIC | SPRITE_VISIBLE);
    dungeon_sprite_cut(&columns_overlay_sprite, "./Maps/Dungeon1/pillars.bmp", 0, &WHOLE, 1);
    events_door_make();
}

void setup()
{
    // From stage 2 on, the boss stays dead with HP -5; waiting_boss() needs HP of 1 or more and
    // stage 1.
    if (hero_state.story_stage >= 2) {
        boss1_record.hp = -5;
        boss1_record.counted_dead = 0;
    }
    // Only stage 1 builds the boss, its ice and the spray; at stage 0 no boss is made and none
    // waits.
    if (hero_state.story_stage == 1)
        boss_make();
    pieces_make();
    // Placed while previous_room still names the room the hero came from, because
    // dungeon_room_ready() below overwrites it.
    dungeon_room_place_hero();
    // From room 2, the hero enters at the west end and the cover sprite is freed. Any other
    // arrival is through the portal at the east end.
    if (previous_room == 2) {
        dungeon_sprite_free(&cover_sprite);
        corridor_offset = OFFSET_WEST;
        columns_x = COLUMNS_WEST;
    } else {
        corridor_offset = OFFSET_EAST;
        columns_x = COLUMNS_EAST;
        // The hero arrives through the portal.
        dungeon_sound_start(snd_dungeon_portal);
    }
    dungeon_room_ready();
}

void statue_row(float y, float extra_y)
{
    // Draws the first ten statues on row y, then the extra one at extra_y, then the eleventh at
    // 1108 on row y, so the eleventh covers the extra one wherever they overlap.
    for (int k = 0; k < STATUE_ROW_COUNT - 1; ++k)
        sprite_draw_at(&statue_sprite, screen_x(STATUE_ROW_FIRST - STATUE_ROW_STEP * k), y);
    sprite_draw_at(&statue_sprite, screen_x(STATUE_EXTRA), extra_y);
    sprite_draw_at(&statue_sprite, screen_x(STATUE_ROW_FIRST - STATUE_ROW_STEP * (STATUE_ROW_COUNT - 1)), y);
}

void portal_draw()
{
    sprite_animate(&portal_sprite);
    sprite_draw_at(&portal_sprite, screen_x(PORTAL), PORTAL_Y);
    // The circle stands where the ring stood on the frame before.
    sprite_animate(&portal_circle_sprite);
    sprite_draw_scaled_at(&portal_circle_sprite, portal_ring_sprite.x, portal_ring_sprite.y, 100, 100);
    sprite_animate(&portal_ring_sprite);
    sprite_draw_scaled_at(&portal_ring_sprite, screen_x(PORTAL) + RING_DX, PORTAL_Y, 100, 100);
}

void scroll()
{
    // The corridor follows his steps; a held hero takes none.
    if (hero_held(&hero_state))
        return;
    Sprite* hero = hero_state.field_sprite;
    // hero_run_anim 1 picks the running pace of 7.5; any other value walks at 5.5.
    const float step = hero_run_anim == 1 ? SCROLL_RUN : SCROLL_WALK;
    // When the hero is left of 221 with room to scroll west, the corridor moves by the step and he
    // is held at 221. The columns move 11.5, faster than the corridor: walking from -1408, the
    // offset goes to -1402.5.
    if (hero->x < SCROLL_LEFT_X && corridor_offset < OFFSET_WEST) {
        corridor_offset += step;
        hero->x = SCROLL_LEFT_X;
        columns_x += COLUMNS_STEP;
    } else if (hero->x > SCROLL_RIGHT_X && corridor_offset > OFFSET_EAST) {
        corridor_offset -= step;
        hero->x = SCROLL_RIGHT_X;
        columns_x -= COLUMNS_STEP;
    }
    // The clamp runs after either move and also on frames without one.
    if (columns_x >= COLUMNS_MAX)
        columns_x = COLUMNS_MAX;
    else if (columns_x <= COLUMNS_MIN)
        columns_x = COLUMNS_MIN;
}

void waiting_boss()
{
    battle_record.battle_actor_done = 0;
    battle_record.monsters_alive = 1;
    battle_record.battle_monster_count = 1;
    // The waiting spot scrolls with the corridor: at the east offset it is at x 208 - 1408 =
    // -1200, and at the west offset at 186.
    const BattleSpot hold = {screen_x(BOSS_HOLD), BOSS_HOLD_Y};
    // One monster only; its battle spot, BOSS_SPOT, is fixed on screen.
    encounter_trigger(&boss1_record, nullptr, nullptr, &hero_state, &battle_record, hold, {}, {},
                      BOSS_TOUCH_DISTANCE, BOSS_SPOT, {}, {});
    sprite_animate(&boss1_sprite);
    sprite_draw(&boss1_sprite, back_surface);
}

void battle_frame()
{
    MonsterRecord& boss = boss1_record;
    // A win pays the hero only when the battle had one monster, and it closes the battle either
    // way.
    if (boss_battle_won()) {
        hero_state.level_up_pending = 1;
        if (battle_record.battle_monster_count == 1) {
            hero_state.exp += boss.exp_reward;
            hero_state.raw_materials_value += boss.raw_reward;
        }
        boss_battle_close();
    }
    dungeon_battle_turn_advance();

    // The boss music is halted on every frame from the boss's death until the death is counted.
    if (boss.hp < 1 && !boss.counted_dead)
        dungeon_sound_halt(snd_first_dungeon_boss);
    // Counting the death adds its rewards to the results and lowers the live count, not below 0.
    // Results show when none remain, and the story moves to stage 2, which setup() reads as a dead
    // boss.
    if (boss_battle_life_step(&boss)) {
        battle_done_sprite.game_ints[RESULTS_INT_RAW_TOTAL] += boss.raw_reward;
        battle_done_sprite.game_ints[RESULTS_INT_EXP_TOTAL] += boss.exp_reward;
        battle_record.monsters_alive -= 1;
        if (battle_record.monsters_alive <= 0) {
            battle_record.monsters_alive = 0;
            battle_record.results_showing = 1;
        }
        hero_state.story_stage = 2;
        battle_record.slot_dead[0] = 1;
        boss.counted_dead = 1;
    }

    // The overlay shows while the first shard's flying word is 1.
    if (ice_sprites[0].game_ints[CORRIDOR_SHARD_INT_FLYING] == 1)
        boss_ice_overlay_draw();
    sprite_draw(&boss1_sprite, back_surface);
    boss_battle_hero(&boss, &boss, &boss);
    // On turn 1 the boss is drawn again over the hero.
    if (battle_record.battle_turn == 1) {
        sprite_draw(&boss1_sprite, back_surface);
        // A dead boss only passes its turn on: an attack set up for it would
        // draw the dice, turn it from its death row and leave its counters.
        if (boss.hp < 1)
            battle_record.battle_actor_done = 1;
        else
            boss_attack_corridor(&boss, &hero_state, &battle_record, &boss_spray_sprite, &ice_sprites[0],
                                 &ice_sprites[1], &ice_sprites[2], &ice_sprites[3], &spray_sprite, &particle_sprite);
    }
}

void walking_limits()
{
    Sprite* hero = hero_state.field_sprite;
    // Open ground is 180 < y < 264 with x < 571; touching any limit puts the hero back at his
    // previous spot.
    if (hero->y <= WALL_TOP || hero->y >= WALL_BOTTOM || hero->x >= WALL_EAST) {
        hero->x = float(hero_prev_x);
        hero->y = float(hero_prev_y);
    }
}

// Answers true once the hero has gone through: portal.wav started for this
// use has ended. A portal.wav that never loaded does not hold him.
bool portal_taken()
{
    // The distance from the portal's centre on screen to the hero's sprite.
    const int distance = scene_centre_distance(screen_x(PORTAL), PORTAL_Y, portal_sprite.width,
                                               portal_sprite.height, hero_state.field_sprite);
    if (distance >= PORTAL_REACH)
        return false;
    // Within reach, the hero is held and the flash kept on for every frame until he is taken.
    portal_flash_on = 1;
    hold_open(&hero_state, HOLD_PORTAL);
    // While portal.wav plays, the answer stays false, so the hero waits for it to end.
    if (sound_is_playing(snd_dungeon_portal))
        return false;
    if (portal_sound_started == 1)
        return true;
    // On the first frame in reach, the sound starts once and a flash is requested.
    sound_play(snd_dungeon_portal, 0);
    portal_sound_started = 1;
    battle_record.flash_request = 1;
    return false;
}

void front_pieces()
{
    Sprite* hero = hero_state.field_sprite;
    // The door's place scrolls with the corridor.
    events_auto_door(screen_x(DOOR), DOOR_Y);
    sprite_draw_at(&corridor_cover_sprite, screen_x(COVER), 0.0f);
    sprite_animate(&pillar_flame_sprite);
    for (int k = 0; k < 2; ++k)
        sprite_draw_at(&pillar_flame_sprite, screen_x(PILLAR) + FLAME_DX, PILLAR_Y[k] + FLAME_DY);
    // A pillar is drawn again in front only when the hero stands above it (smaller y), so it
    // covers him there.
    for (int k = 0; k < 2; ++k)
        if (hero->y < PILLAR_Y[k])
            sprite_draw_at(&pillar_sprites[k], screen_x(PILLAR), PILLAR_Y[k]);
    // The front row of statues, at y 300 with the extra one at 360.
    statue_row(STATUE_FRONT_Y, STATUE_EXTRA_FRONT_Y);
}

// The boss of this visit goes with the scene.
void boss_release(DungeonLeave how)
{
    // Stages other than 1 never made the boss, so there is nothing to free.
    if (!dungeon_sprite_made(&boss1_sprite))
        return;
    dungeon_sprite_free(&boss1_sprite);
    dungeon_sprite_free(&ice_sprites[0]);
    // The copies are reassigned from the freed shard, so none keeps the frames it held before.
    for (int copy = 1; copy < 4; ++copy)
        ice_sprites[copy] = ice_sprites[0];
    dungeon_image_free(&ice_overlay);
    dungeon_sprite_free(&boss_spray_sprite);
    monster_reset(&boss1_record);
    boss1_record.counted_dead = 0;
    // Leaving by portal marks the boss dead with HP -5.
    if (how == LEAVE_PORTAL)
        boss1_record.hp = -5;
}

} // namespace

int corridor_frame()
{
    if (room_ready == 0)
        setup();

    // Moved to the door's screen place on every frame, since the corridor may have scrolled.
    door_sprite.x = screen_x(DOOR);
    door_sprite.y = DOOR_Y;
    columns_overlay_sprite.x = columns_x;
    // The back pieces use this frame's offset; scroll() moves it only after they are drawn.
    sprite_draw_at(&room_picture_sprite, corridor_offset, 0.0f);
    statue_row(STATUE_BACK_Y, STATUE_EXTRA_BACK_Y);
    spring_pulse(screen_x(SPRING), SPRING_Y);
    sprite_animate(&torch_sprite);
    for (float torch : TORCHES)
        sprite_draw_scaled_at(&torch_sprite, screen_x(torch), TORCH_Y, 32, 34);
    portal_draw();
    for (int k = 0; k < 2; ++k)
        sprite_draw_at(&pillar_sprites[k], screen_x(PILLAR), PILLAR_Y[k]);
    scroll();

    // The boss waits only while it is alive and the story is at stage 1.
    if (battle_record.battle_active == 1)
        battle_frame();
    else if (boss1_record.hp >= 1 && hero_state.story_stage == 1)
        waiting_boss();

    // During battle, the walls, the portal and the exits are not applied.
    if (battle_record.battle_active != 0)
        return 0;
    walking_limits();
    // Answers 1 after leaving through the portal, so the caller knows the scene is gone.
    if (portal_taken()) {
        dungeon_leave_through_portal();
        return 1;
    }
    // The result is not used: an exit leaves through dungeon_room_leave(), and the frame still
    // answers 0.
    dungeon_room_walls_and_exits();
    return 0;
}

void corridor_tail(DungeonTailStage stage)
{
    // Nothing is drawn before setup() has run, or after the room was left.
    if (room_ready != 1)
        return;
    switch (stage) {
    case TAIL_FRONT:
        front_pieces();
        break;
    case TAIL_COLUMNS:
        sprite_draw_at(&columns_overlay_sprite, columns_x, 0.0f);
        break;
    case TAIL_SPRING:
        spring_heal();
        break;
    default:
        break;
    }
}

void corridor_leave(DungeonLeave how)
{
    // Freed on every way out, including the walk to room 2; setup() makes them again on the next
    // visit.
    static Sprite* const pieces[] = {
        &room_picture_sprite, &statue_sprite, &pillar_flame_sprite, &pillar_sprites[0], &pillar_sprites[1],
        &portal_sprite, &portal_ring_sprite, &portal_circle_sprite, &columns_overlay_sprite, &door_sprite,
    };
    for (Sprite* piece : pieces)
        dungeon_sprite_free(piece);
    // The boss stays made when the hero walks to another room and goes on every other leave.
    if (how != LEAVE_ROOM)
        boss_release(how);
    if (how == LEAVE_GAME_OVER)
        battle_record.flash_request = 1;
}
