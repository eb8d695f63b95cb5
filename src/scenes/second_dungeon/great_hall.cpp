/*
 * Runs two rooms of the second dungeon. The great hall is taller than the screen: when the hero
 * walks past two heights he is held there, and the pool Sprites, walls, water windows and the
 * boss's hold point slide the other way, between a bottom layout and one TOP_LAYOUT_SHIFT lower,
 * while bats cross and a cyclops may wait. The spring room beside it shows the pulsing save icon
 * and heals the hero. Each room's block runs first in a frame: it sets the room up when room_ready
 * is 0, then handles exits and walls, and its draw function follows.
 */
#include "scenes/second_dungeon/great_hall.h"

#include <algorithm>
#include <iterator>

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/collision.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "platform/sound.h"
#include "scenes/save_icon.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/second_dungeon.h"
#include "scenes/second_dungeon/water_monsters.h"
#include "scenes/second_dungeon/water_rooms.h"
#include "scenes/second_dungeon/water_shared.h"
#include "scenes/story/story_common.h"

Sprite hall_bats[HALL_BAT_COUNT];
// The areas where the hero's reflection and the ripples show; hall_layout and hall_scroll move
// their y bounds with the hall.
HeroArea hall_water_windows[HALL_WINDOW_COUNT];
BitmapImage spring_room_background;

namespace {

Sprite& pool(int slot)
{
    return room_sprite_pool[slot];
}

// Everything the layouts move, at its bottom-layout place; the top layout
// lies 537 pixels lower.
constexpr float TOP_LAYOUT_SHIFT = HALL_TOP_Y - HALL_BOTTOM_Y;

// One pool slot of the hall: its bottom-layout place and its depth key. A copy takes its source's
// frames instead of loading its own.
struct HallPlace {
    int8_t slot;
    int8_t source;     // the slot copied, or -1 for a Sprite of its own
    float x, y;
    float depth;
};

constexpr int8_t OWN = -1;
constexpr int SLOT_BACKGROUND = 0;
constexpr int SLOT_TALL_WATERFALL = 1;
constexpr int SLOT_NARROW_WATERFALL = 2;
constexpr int SLOT_POOL = 13;
constexpr int SLOT_WATER = 14;
constexpr int SLOT_RIPPLE = 15;
constexpr int SLOT_ARCH = 36;

// hall_setup makes every OWN entry in a first pass, so a copy may be listed before its source. The
// tall waterfall has one copy (slot 7), the narrow one fifteen, and the pool eleven.
constexpr HallPlace hall_places[] = {
    {SLOT_BACKGROUND, OWN, 0, -537, -2000},
    {SLOT_WATER, OWN, 0, -537, -2200},
    {SLOT_ARCH, OWN, 200, 300, 40040},
    {SLOT_TALL_WATERFALL, OWN, 400, -87, 20000},
    {SLOT_NARROW_WATERFALL, OWN, 400, -187, 19999},
    {SLOT_POOL, OWN, -200, -387, -2800},
    {7, 1, -50, -87, 19990},
    {3, 2, 400, -237, 19998},
    {4, 2, 400, -287, 19997},
    {5, 2, 400, -337, 19996},
    {6, 2, 400, -387, 19995},
    {8, 2, -50, -187, 19980},
    {9, 2, -50, -237, 19970},
    {10, 2, -50, -287, 19950},
    {11, 2, -50, -337, 19940},
    {12, 2, -50, -387, 19930},
    {30, 2, -50, -457, 19000},
    {31, 2, -50, -537, 19080},
    {32, 2, -50, -557, 19070},
    {33, 2, 400, -457, 19060},
    {34, 2, 400, -537, 19050},
    {35, 2, 400, -557, 19040},
    {19, 13, -200, -207, -2900},
    {20, 13, -100, -37, -3000},
    {21, 13, -100, 153, -3100},
    {22, 13, -100, 333, -3200},
    {23, 13, 0, 333, -3300},
    {24, 13, 500, -387, -2800},
    {25, 13, 500, -207, -2900},
    {26, 13, 400, -37, -3000},
    {27, 13, 400, 153, -3100},
    {28, 13, 400, 333, -3200},
    {29, 13, 100, 333, -3300},
};

// The ripple and its copies, with their depth keys.
struct HallRipple {
    int8_t slot;
    float depth;
};
// Slot 15 is made and 16 to 18 are copies of it. Their keys lie just above the reflection's -2100
// and the water's -2200.
constexpr HallRipple hall_ripples[] = {{15, -2098}, {16, -2097}, {17, -2096}, {18, -2099}};
constexpr float HALL_REFLECTION_DEPTH = -2100.0f;

// Animated every drawn frame: the waterfalls and the pools.
constexpr int8_t hall_animated[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 30, 31, 32, 33, 34, 35,
                                    13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
// Drawn at once under a battle: the pools, then the background.
constexpr int8_t hall_battle_under[] = {13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 0};

// The draw list: the hero, the background, the boss, the water and the arch.
constexpr int8_t BOSS_CELL = -3;
constexpr int8_t HERO_CELL = -1;
constexpr int8_t REFLECTION_CELL = -2;
// Negative cells stand for the hero, his reflection and the boss; the rest are pool slots 0 to 36,
// each listed once. That makes 37 slots plus three characters, forty in all.
constexpr int8_t hall_draw_cells[] = {HERO_CELL, 0,  BOSS_CELL, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                      12,        13, REFLECTION_CELL, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                      24,        25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
static_assert(std::size(hall_draw_cells) == 40, "the hall lists forty Sprites");

constexpr int HALL_WALLS_WRITTEN = 9;
constexpr int HALL_WALLS_APPLIED = 11;   // entries 9 and 10 hold no wall
// Bottom-layout walls. hall_layout and the scroll change only their y bounds, so their x bounds
// never change.
constexpr CollisionRect hall_walls[HALL_WALLS_WRITTEN] = {
    {-200, 242, 320, 700, 6}, {330, 700, 320, 700, 7},   {450, 700, 100, 700, 9},
    {0, 97, 100, 700, 8},     {0, 178, -150, 135, 1},    {388, 700, -150, 135, 1},
    {0, 100, -700, 100, 8},   {482, 700, -700, 100, 9},  {-100, 700, -637, -449, 1},
};
constexpr HeroArea hall_windows_bottom[HALL_WINDOW_COUNT] = {
    area(154, 388, 140, 348),
    area(198, 370, -300, 348),
};

struct BatStart {
    float x, y;
};
// The six bats start in a loose group right of x 540 and above y -30, and they move together.
constexpr BatStart bat_starts[HALL_BAT_COUNT] = {{600, -100}, {620, -90}, {580, -70},
                                                 {560, -60},  {540, -120}, {600, -30}};
constexpr float BAT_STEP = 2.5f;
constexpr float BATS_GONE_Y = 700.0f;
// The bats are drawn this much wider and taller than their frames.
constexpr int BAT_SCALE_GROWTH = 40;

// The way to the spring: x 215 to 310, with y from -AREA_OPEN up to 88.
constexpr HeroArea doorway_to_spring = area(215, 310, -AREA_OPEN, 88);
constexpr float HALL_LEAVE_Y = 430.0f;
constexpr float SCROLL_DOWN_FROM_Y = 260.0f;
constexpr float SCROLL_UP_FROM_Y = 124.0f;
constexpr float WALK_SCROLL = 5.5f;
constexpr float RUN_SCROLL = 7.5f;
constexpr int OMNIBEAT_MAX = 100;
// The cyclops fight's story stage; a win in hall_block raises it by one.
constexpr int CYCLOPS_STAGE = 4;
constexpr float CYCLOPS_HOLD_X = 200.0f;

// Only the first bat loads bat.bmp. It has two rows, flapping frames 0 and 1 and gliding frames 2
// and 3, and it starts on the gliding row. The other five are copies sharing its frames, each
// placed from bat_starts after it is copied.
void bats_make()
{
    static constexpr WaterCut cuts[] = {
        {"Monsters/bat.bmp", 0, 0, 0, false},
        {nullptr, 1, 0, 1, false},
        {nullptr, 2, 1, 0, false},
        {nullptr, 3, 0, 0, false},
    };
    static constexpr int flap[] = {0, 1};
    static constexpr int glide[] = {2, 3};
    Sprite* first = &hall_bats[0];
    water_sprite_make(first, 113, 72, 4, SEQUENCE_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(first, cuts, 4);
    water_sprite_row(first, 0, flap, 2);
    water_sprite_row(first, 1, glide, 2);
    sprite_set_anim_speed(first, 4);
    sprite_set_animation(first, 1);
    for (int i = 1; i < HALL_BAT_COUNT; ++i)
        water_sprite_copy(&hall_bats[i], first, 0, 0);
    for (int i = 0; i < HALL_BAT_COUNT; ++i) {
        hall_bats[i].x = bat_starts[i].x;
        hall_bats[i].y = bat_starts[i].y;
    }
}

// The background and the reflected water are single-frame pictures made at 640 by 1024, and the
// arch at 280 by 200. A slot without a case here is left as it is.
void own_sprite_make(int slot)
{
    Sprite* sprite = &pool(slot);
    switch (slot) {
    case SLOT_BACKGROUND:
    case SLOT_WATER:
    case SLOT_ARCH: {
        const char* picture = slot == SLOT_BACKGROUND ? "./Maps/Dungeon2/wd1.bmp"
                              : slot == SLOT_WATER    ? "./Maps/Dungeon2/water1_reflect.bmp"
                                                      : "./Maps/Dungeon2/door.bmp";
        const WaterCut cut = {picture, 0, 0, 0, false};
        if (slot == SLOT_ARCH)
            water_sprite_make(sprite, 280, 200, 1, STATIC_SPRITE, WATER_LIFE_ROOM);
        else
            water_sprite_make(sprite, 640, 1024, 1, STATIC_SPRITE, WATER_LIFE_ROOM);
        water_sprite_cut(sprite, &cut, 1);
        break;
    }
    case SLOT_TALL_WATERFALL: water_falling_make(sprite, 250, false); break;
    case SLOT_NARROW_WATERFALL: water_falling_make(sprite, 100, true); break;
    case SLOT_POOL: water_pool_make(sprite, 298, 198); break;
    default: break;
    }
}

// Puts every Sprite, wall and window that the layouts move where the
// layout `shift` pixels below the bottom one has it.
void hall_layout(float shift)
{
    // Only y values are set, so x places stay as hall_setup left them. The ripples, bats, boss and
    // wall entries 9 and 10 are not moved by a layout.
    for (const HallPlace& place : hall_places)
        pool(place.slot).y = place.y + shift;
    for (int i = 0; i < HALL_WALLS_WRITTEN; ++i) {
        collision_rects[i].y_min = hall_walls[i].y_min + shift;
        collision_rects[i].y_max = hall_walls[i].y_max + shift;
    }
    for (int i = 0; i < HALL_WINDOW_COUNT; ++i) {
        hall_water_windows[i].y_min = hall_windows_bottom[i].y_min + shift;
        hall_water_windows[i].y_max = hall_windows_bottom[i].y_max + shift;
    }
}

Sprite* hall_cell(int8_t cell)
{
    switch (cell) {
    case HERO_CELL: return &hero_sprite;
    case BOSS_CELL: return &room_monster_sprites[0];
    case REFLECTION_CELL: return &hero_reflection;
    default: return &pool(cell);
    }
}

// Builds the whole hall once per entry and leaves previous_room at 1.
void hall_setup()
{
    bats_make();
    std::copy(std::begin(hall_walls), std::end(hall_walls), collision_rects);
    // Entries 9 and 10 are applied too; no room before the hall writes them.
    collision_rects_reset(collision_rects + HALL_WALLS_WRITTEN, HALL_WALLS_APPLIED - HALL_WALLS_WRITTEN);

    // The ripple is made before its copies, which share its frames; each slot keeps its own depth
    // key.
    water_ripple_make(&pool(SLOT_RIPPLE));
    for (const HallRipple& ripple : hall_ripples) {
        if (ripple.slot != SLOT_RIPPLE)
            water_sprite_copy(&pool(ripple.slot), &pool(SLOT_RIPPLE), 0, 0);
        pool(ripple.slot).depth_key = ripple.depth;
    }
    dungeon_reflection_create();
    hero_reflection.depth_key = HALL_REFLECTION_DEPTH;

    // Two passes: every OWN Sprite is made before any copy reads its source's frames. The second
    // pass also places the made Sprites at their bottom-layout spots.
    for (const HallPlace& place : hall_places)
        if (place.source == OWN)
            own_sprite_make(place.slot);
    for (const HallPlace& place : hall_places) {
        Sprite* sprite = &pool(place.slot);
        if (place.source != OWN)
            water_sprite_copy(sprite, &pool(place.source), place.x, place.y);
        sprite->x = place.x;
        sprite->y = place.y;
        sprite->depth_key = place.depth;
    }

    water_boss_build(BOSS_CYCLOPS);
    water_placeholders_build();
    // The monsters stay hidden unless the story is at the cyclops stage.
    if (hero_state.story_stage != CYCLOPS_STAGE)
        for (Sprite& monster : room_monster_sprites)
            sprite_hide(&monster);

    // The list holds fixed pointers. Only draw_list_sort changes its order, by depth_key, which
    // the hero and boss take from their y.
    for (int i = 0; i < int(std::size(hall_draw_cells)); ++i)
        draw_list_put(&draw_list, i, hall_cell(hall_draw_cells[i]));
    draw_list.count = int(std::size(hall_draw_cells));
    hero_sprite.depth_key = hero_sprite.y;
    room_monster_sprites[0].depth_key = room_monster_sprites[0].y;
    std::copy(std::begin(hall_windows_bottom), std::end(hall_windows_bottom), hall_water_windows);

    // previous_room 2 is what spring_setup writes. Coming from the spring, the hero enters at y
    // 100 and the hall starts in its top layout; otherwise the bottom layout stands.
    if (previous_room == 2) {
        hero_state.field_sprite->y = 100.0f;
        hall_layout(TOP_LAYOUT_SHIFT);
    }
    room_ready = 1;
    previous_room = 1;
}

void bats_fly()
{
    const int width = hall_bats[0].width + BAT_SCALE_GROWTH;
    const int height = hall_bats[0].height + BAT_SCALE_GROWTH;
    for (Sprite& bat : hall_bats) {
        sprite_animate(&bat);
        sprite_draw_scaled(&bat, width, height, back_surface);
    }
    if (hall_bats[0].y > BATS_GONE_Y)
        return;
    water_sound_once(snd_bat_wings);
    for (Sprite& bat : hall_bats) {
        bat.x -= BAT_STEP;
        bat.y += BAT_STEP;
    }
}

// Everything the hall's walk moves, one step down the screen (direction 1)
// or up it (-1): the step and the heartbeat's change are larger while the
// hero runs.
void hall_scroll(float direction)
{
    // sprites_scroll_y and collision_rects_scroll_y are given both amounts; the windows and the
    // boss's hold point use the one chosen here.
    const float step = hero_run_anim ? RUN_SCROLL : WALK_SCROLL;
    Sprite* monsters = room_monster_sprites;
    sprites_scroll_y(WATER_POOL_SLOTS, room_sprite_pool, direction * WALK_SCROLL, direction * RUN_SCROLL,
                     &monsters[0], &monsters[1], &monsters[2]);
    collision_rects_scroll_y(collision_rects, HALL_WALLS_APPLIED, direction * WALK_SCROLL, direction * RUN_SCROLL);
    for (HeroArea& window : hall_water_windows) {
        window.y_min += direction * step;
        window.y_max += direction * step;
    }
    monsters[0].game_floats[BOSS_FLOAT_HOLD_Y] += direction * step;
    // The heartbeat's volume rises while the hall slides down the screen and falls the other way,
    // by 3 per frame while running and 1 while walking; hall_draw clamps it.
    omnibeat_volume += int32_t(direction) * (hero_run_anim ? 3 : 1);
}

// Walking down past y 260 or up past 124 holds the hero there and moves the
// hall instead, until it shows its bottom or its top.
void hall_scrolling()
{
    Sprite* hero = hero_state.field_sprite;
    const Sprite& background = pool(SLOT_BACKGROUND);
    if (hero->y > SCROLL_DOWN_FROM_Y && background.y > HALL_BOTTOM_Y) {
        hero->y = SCROLL_DOWN_FROM_Y;
        hall_scroll(-1.0f);
        // A step may pass the end, since 537 is no multiple of 5.5 or 7.5 (98 walking steps make
        // 539). hall_layout then snaps every y that a layout sets back to the exact layout.
        if (background.y <= HALL_BOTTOM_Y)
            hall_layout(0.0f);
    }
    if (hero->y < SCROLL_UP_FROM_Y && background.y < HALL_TOP_Y) {
        hero->y = SCROLL_UP_FROM_Y;
        hall_scroll(1.0f);
        if (background.y >= HALL_TOP_Y)
            hall_layout(TOP_LAYOUT_SHIFT);
    }
}

void hall_water_show(bool shown)
{
    for (const HallRipple& ripple : hall_ripples)
        shown ? sprite_show(&pool(ripple.slot)) : sprite_hide(&pool(ripple.slot));
    shown ? sprite_show(&hero_reflection) : sprite_hide(&hero_reflection);
}

// Spring room

constexpr CollisionRect spring_walls[] = {
    {-100, 93, 0, 0, 2}, {511, 700, 0, 0, 4}, {0, 0, 410, 700, 3}, {0, 0, -100, 88, 5},
};
constexpr HeroArea spring_bottom_doorway = area(215, 310, 408, AREA_OPEN, STRICT_Y_MIN);
constexpr HeroArea spring_top_doorway = area(245, 320, -AREA_OPEN, 88);
constexpr float SAVE_ICON_X = 200.0f;
constexpr float SAVE_ICON_Y = 180.0f;
// STAGE_BACK_TO_FOREST equals CYCLOPS_STAGE + 1, the stage that a slain cyclops sets in
// hall_block.
constexpr int STAGE_BACK_TO_FOREST = 5;
constexpr int STAGE_AFTER_SPRING_EXIT = 6;

// The door picture goes in pool slot 0 at (0, 300) and is drawn over the background by
// spring_room_draw. previous_room 2 makes the next hall setup start at the top.
void spring_setup()
{
    spring_walls_write();
    water_image_make(&spring_room_background, "./Maps/Dungeon2/map2.bmp", 640, 480, WATER_LIFE_ROOM);
    const WaterCut cut = {"./Maps/Dungeon2/door2.bmp", 0, 0, 0, false};
    water_sprite_make(&pool(0), 640, 200, 1, STATIC_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(&pool(0), &cut, 1);
    pool(0).x = 0.0f;
    pool(0).y = 300.0f;
    room_ready = 1;
    previous_room = 2;
}

// The pulse advances from the first frame, but the icon is drawn only once the title card is gone.
void spring_icon_pulse()
{
    save_icon_pulse();
    save_icon_sprite.x = SAVE_ICON_X;
    save_icon_sprite.y = SAVE_ICON_Y;
    if (title_card.game_ints[TITLE_CARD_INT_FRAMES] >= TITLE_CARD_GONE)
        save_icon_draw();
}

} // namespace

// Returns 1 when the hero left the hall this frame, 0 otherwise.
int hall_block()
{
    if (room_ready == 0)
        hall_setup();
    MonsterRecord* boss = &room_monsters[0];
    Sprite* boss_sprite = &room_monster_sprites[0];
    Sprite* hero = hero_state.field_sprite;
    if (battle_record.battle_active) {
        // During a battle the pools and background are drawn straight to the back surface, and no
        // field steps run. hall_draw hides these slots again before the list's pass.
        for (int8_t slot : hall_battle_under) {
            sprite_show(&pool(slot));
            sprite_draw(&pool(slot), back_surface);
        }
        // A slain cyclops moves the story from 4 to 5, which makes the spring's top doorway lead
        // to the forest.
        if (boss->hp <= 0 && hero_state.story_stage == CYCLOPS_STAGE)
            hero_state.story_stage = CYCLOPS_STAGE + 1;
        water_boss_battle(BOSS_CYCLOPS);
        return 0;
    }
    // The living cyclops is held at x 200, on a hold y that hall_scroll moves along with the hall.
    if (boss->hp > 0 && hero_state.story_stage == CYCLOPS_STAGE)
        water_boss_hold(CYCLOPS_HOLD_X, boss_sprite->game_floats[BOSS_FLOAT_HOLD_Y]);
    hero->depth_key = hero->y;
    boss_sprite->depth_key = boss_sprite->y;
    // A held hero stays in the room he stands in.
    const bool held = hero_held(&hero_state);
    // A held hero skips both exits. Either exit returns before the walls are applied and the list
    // is sorted.
    if (!held && hero_area_holds(doorway_to_spring, hero->x, hero->y)) {
        dungeon_room_leave(2, 273, 400);
        return 1;
    }
    if (!held && hero->y >= HALL_LEAVE_Y) {
        second_dungeon_leave_to_forest(290, 100);
        return 1;
    }
    // Eleven entries are applied; entries 9 and 10 were cleared at setup.
    collision_rects_apply(&hero_state, collision_rects, HALL_WALLS_APPLIED);
    draw_list_sort(&draw_list);
    return 0;
}

void hall_draw()
{
    const bool battle = battle_record.battle_active != 0;
    Sprite* hero = hero_state.field_sprite;
    // In a battle the boss and the under-battle slots are hidden for the list's pass, and the boss
    // is shown again after it.
    if (!battle) {
        sprite_show(hero);
    } else {
        sprite_hide(&room_monster_sprites[0]);
        for (int8_t slot : hall_battle_under)
            sprite_hide(&pool(slot));
        hall_water_show(false);
    }
    for (int8_t slot : hall_animated)
        sprite_animate(&pool(slot));
    // Water is hidden each frame and shown again only while the hero stands in one of the moving
    // windows. The ripples are then placed under the reflection and animated.
    hall_water_show(false);
    for (const HeroArea& window : hall_water_windows)
        if (hero_area_holds(window, hero->x, hero->y))
            hall_water_show(true);
    for (const HallRipple& ripple : hall_ripples) {
        Sprite* sprite = &pool(ripple.slot);
        dungeon_reflection_place(sprite);
        sprite_animate(sprite);
    }
    draw_list_draw(&draw_list, draw_list.count);
    if (battle)
        sprite_show(&room_monster_sprites[0]);
    bats_fly();
    // Scrolling runs after the draw, so its moves show on the next frame.
    hall_scrolling();
    omnibeat_volume = std::clamp(omnibeat_volume, OMNIBEAT_START_VOLUME, OMNIBEAT_MAX);
    // In a battle, the hall is put back to its top layout on every frame.
    if (battle)
        hall_layout(TOP_LAYOUT_SHIFT);
}

// The background's y, which tells how far the hall is scrolled.
float hall_picture_y()
{
    return pool(SLOT_BACKGROUND).y;
}

void hall_windows_clear()
{
    for (HeroArea& window : hall_water_windows)
        window = HeroArea{};
}

// The bottom doorway is checked first. The top one leads to the forest only at stage 5, and to
// room 3 at any other stage.
SpringExit spring_room_exit(float x, float y)
{
    if (hero_area_holds(spring_bottom_doorway, x, y))
        return SPRING_TO_HALL;
    if (hero_area_holds(spring_top_doorway, x, y))
        return hero_state.story_stage == STAGE_BACK_TO_FOREST ? SPRING_TO_FOREST : SPRING_TO_ROOM_3;
    return SPRING_STAYS;
}

void spring_walls_write()
{
    std::copy(std::begin(spring_walls), std::end(spring_walls), collision_rects);
}

void spring_walls_apply()
{
    // Applies only the four spring walls, whatever else collision_rects holds.
    collision_rects_apply(&hero_state, collision_rects, int(std::size(spring_walls)));
}

// Draws its background itself, ahead of the draw pass, and a held hero never leaves. Leaving for
// the forest first moves the story to stage 6.
int spring_room_block()
{
    if (room_ready == 0)
        spring_setup();
    bitmap_draw_to_back(&spring_room_background, 0);
    spring_icon_pulse();
    const Sprite* hero = hero_state.field_sprite;
    switch (hero_held(&hero_state) ? SPRING_STAYS : spring_room_exit(hero->x, hero->y)) {
    case SPRING_TO_HALL:
        dungeon_room_leave(1, 252, 100);
        return 1;
    case SPRING_TO_FOREST:
        hero_state.story_stage = STAGE_AFTER_SPRING_EXIT;
        second_dungeon_leave_to_forest(KEEP, 320);
        return 1;
    case SPRING_TO_ROOM_3:
        dungeon_room_leave(3, 272, 400);
        return 1;
    default:
        break;
    }
    spring_walls_apply();
    return 0;
}

void spring_room_draw()
{
    sprite_draw_checked(&pool(0), back_surface);
    // The heal runs on every frame the hero is near the icon; the hook waits until the title card
    // is gone.
    if (save_icon_hero_near())
        save_icon_spring_heal(250.0f, 280, title_card.game_ints[TITLE_CARD_INT_FRAMES] >= TITLE_CARD_GONE);
}
