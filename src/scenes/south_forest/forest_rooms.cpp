/*
 * Runs one forest room from its data row. On the first frame after entry, room_setup releases any
 * room still standing, copies the walls into collision_rects, sets up the monsters, makes the
 * pictures in the pool, and fills and sorts the draw list. Each later frame tests the exits, roams
 * or fights the monsters, re-sorts by depth and applies the walls; forest_room_draw then draws in
 * the shared frame. room_built and pool_made are the shared state: the room set up and not yet
 * released, and the pool slots it created, which are the only ones release destroys. A taken exit
 * releases the room, then either sets current_room for the next frame's set-up or hands off to
 * south_forest_leave.
 */
#include "scenes/south_forest/forest_rooms.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/collision.h"
#include "hero/draw_list.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/display.h"
#include "scenes/scene_shared.h"
#include "scenes/south_forest/forest_events.h"
#include "scenes/south_forest/forest_monsters.h"
#include "scenes/south_forest/forest_room_data.h"
#include "scenes/south_forest/forest_scene.h"

// Room numbers with their own behaviour: forest_room_shows_hero_itself and forest_room_events
// compare current_room against these.
static const int spring_room = 5;
static const int leaf_room = 20;
// The spring room draws its covers itself, the last two mirrored.
static const int spring_plain_covers[] = {1, 2, 3};
// Drawn through sprite_draw_fx in forest_room_draw; the three above go through plain sprite_draw.
static const int spring_mirrored_covers[] = {4, 5};

// Read by forest_room_draw rather than current_room, so after an exit has released the room
// nothing of it is drawn until the next set-up.
static const ForestRoom* room_built;                  // set up and not yet left
// Copies are never marked here, so release destroys only the slot they were copied from.
static uint8_t pool_made[ROOM_SPRITE_POOL_SIZE];      // slots this room made

Sprite* forest_pool_make(int slot)
{
    // If the slot already holds a made Sprite, it is destroyed first, so making the same slot
    // twice does not leak.
    Sprite* sprite = &room_sprite_pool[slot];
    if (pool_made[slot])
        sprite_destroy(sprite);
    pool_made[slot] = 1;
    return sprite;
}

// Codes 0 to 48 index the pool, 100 is the hero, and 101 and up index room_monster_sprites from 0;
// for example, 102 gives room_monster_sprites[1].
static Sprite* cell_sprite(int8_t code)
{
    if (code == CELL_HERO)
        return hero_state.field_sprite;
    if (code >= CELL_MONSTER_1)
        return &room_monster_sprites[code - CELL_MONSTER_1];
    return &room_sprite_pool[code];
}

// ---------------------------------------------------------------------------
// Set-up.

static void pictures_make(const ForestRoom* room)
{
    // Rows run in table order, so a copy must come after the row that loads its source slot, or it
    // copies whatever that slot held before.
    for (int i = 0; i < room->pictures.count; ++i) {
        const RoomPicture& picture = room->pictures.rows[i];
        Sprite* sprite = &room_sprite_pool[picture.slot];
        if (picture.file) {
            build_card(forest_pool_make(picture.slot), picture.file->path, picture.file->width,
                       picture.file->height);
        } else {
            // A whole copy shares the source's frames.
            *sprite = room_sprite_pool[picture.source];
        }
        sprite->x = picture.x;
        sprite->y = picture.y;
        // EFFECT_UP_DOWN sets only effect_on and EFFECT_BOTH sets both bytes; picture_draw picks
        // sprite_draw_fx on effect_on alone.
        sprite->effect_on = picture.effect != EFFECT_NONE ? 1 : 0;
        sprite->mirror_left_right = picture.effect == EFFECT_BOTH ? 1 : 0;
        sprite->depth_key = picture.depth;
    }
}

// Calls visit with the Sprite of every cell of the room's list, in order.
template <typename Visit>
static void each_cell(const ForestRoom* room, Visit visit)
{
    // Spans are inclusive at both ends: {101, 103} visits three monster Sprites.
    for (int i = 0; i < room->draw_list.count; ++i) {
        const DrawSpan& span = room->draw_list.rows[i];
        for (int code = span.first; code <= span.last; ++code)
            visit(cell_sprite(int8_t(code)));
    }
}

static void draw_list_fill(const ForestRoom* room)
{
    // One entry per visited cell, so the count is the sum of the span lengths; for example, spans
    // {0,0}, {100,100} and {101,103} give count 5.
    int index = 0;
    each_cell(room, [&index](Sprite* sprite) { draw_list_put(&draw_list, index++, sprite); });
    draw_list.count = index;
}

static void room_setup(const ForestRoom* room)
{
    // Never made twice: a room still standing is released first.
    forest_room_release();
    // The spring room's arrival runs before its walls and pictures are made.
    if (room->layout == LAYOUT_SPRING)
        forest_spring_arrival();
    // Only the first walls.count entries are written; entries beyond them keep what they held.
    for (int i = 0; i < room->walls.count; ++i)
        collision_rects[i] = room->walls.rows[i];
    const MonsterRoom* monsters = forest_monster_room(room->number);
    if (monsters)
        forest_monsters_setup(monsters);
    pictures_make(room);
    if (room->bed)
        forest_bed_make(room->bed);
    // A spring room fills no draw list; forest_room_draw draws its covers by slot.
    if (room->layout == LAYOUT_LISTED) {
        draw_list_fill(room);
        // The monsters' depth keys are set after their Sprites are in the list and before the
        // first sort, so frame one is already in order.
        if (monsters)
            forest_monsters_depth(monsters);
        draw_list_sort(&draw_list);
    }
    room_built = room;
    // With room_ready set, forest_room_frame stops calling room_setup until an exit or a scene
    // change clears it.
    room_ready = 1;
    previous_room = room->number;
}

// ---------------------------------------------------------------------------
// Release and exits.

void forest_room_release()
{
    const ForestRoom* room = room_built;
    if (!room)
        return;
    // Every slot is checked, not just this room's picture rows, and every made flag is cleared, so
    // the next room starts with no made slots.
    for (int slot = 0; slot < ROOM_SPRITE_POOL_SIZE; ++slot) {
        if (pool_made[slot])
            sprite_destroy(&room_sprite_pool[slot]);
        pool_made[slot] = 0;
    }
    // A later room's picture in the same slot is never drawn mirrored.
    for (int i = 0; i < room->pictures.count; ++i) {
        Sprite* sprite = &room_sprite_pool[room->pictures.rows[i].slot];
        sprite->effect_on = 0;
        sprite->mirror_left_right = 0;
    }
    draw_list_free(&draw_list);
    // The count cleared on leaving comes from walls_cleared, which can differ from walls.count and
    // walls_applied.
    collision_rects_reset(collision_rects, room->walls_cleared);
    if (const MonsterRoom* monsters = forest_monster_room(room->number))
        forest_monsters_release(monsters);
    // A second call returns at once.
    room_built = nullptr;
}

static bool exit_holds(const RoomExit& exit, float x, float y)
{
    switch (exit.edge) {
    // The limits are inclusive: an east exit with limit 600 holds at x = 600.
    case EDGE_EAST: return x >= exit.limit;
    case EDGE_WEST: return x <= exit.limit;
    case EDGE_SOUTH: return y >= exit.limit;
    case EDGE_NORTH: return y <= exit.limit;
    }
    return false;
}

static void exit_take(const ForestRoom* room, const RoomExit& exit)
{
    Sprite* hero = hero_state.field_sprite;
    const bool across_x = exit.edge == EDGE_EAST || exit.edge == EDGE_WEST;
    // The room is released before the hero is moved or the scene is left; room is still read below
    // for its number.
    forest_room_release();
    if (exit.scene != SCENE_SOUTH_FOREST) {
        // Across x, place becomes the new x and other the new y; otherwise they swap. For example,
        // a north exit with place 400 and other 120 puts him at (120, 400).
        south_forest_leave(exit.scene, exit.room, across_x ? exit.place : exit.other,
                           across_x ? exit.other : exit.place);
        return;
    }
    // Clearing room_ready makes the next forest_room_frame set up exit.room.
    room_ready = 0;
    current_room = exit.room;
    previous_room = room->number;
    (across_x ? hero->x : hero->y) = exit.place;
}

const RoomExit* south_forest_exit_find(const ForestRoom* room, float x, float y)
{
    // The first row that holds wins, so where two edge tests hold at once, at a corner, the
    // earlier row decides.
    for (int i = 0; i < room->exits.count; ++i) {
        const RoomExit& exit = room->exits.rows[i];
        if (exit_holds(exit, x, y))
            return &exit;
    }
    return nullptr;
}

// The room's exits in its order; true when one was taken. A held hero is
// taken by none.
static bool exits_test(const ForestRoom* room)
{
    if (hero_held(&hero_state))
        return false;
    const Sprite* hero = hero_state.field_sprite;
    const RoomExit* exit = south_forest_exit_find(room, hero->x, hero->y);
    if (!exit)
        return false;
    // True makes the caller return false, which ends the frame before anything of the released
    // room is drawn.
    exit_take(room, *exit);
    return true;
}

// ---------------------------------------------------------------------------
// Frames.

static void picture_draw(Sprite* sprite)
{
    // Each drawn picture is shown first, so a Sprite hidden by forest_room_draw during a battle
    // comes back here.
    sprite_show(sprite);
    if (sprite->effect_on)
        sprite_draw_fx(sprite, back_surface);
    else
        sprite_draw(sprite, back_surface);
}

// A battle frame: the background, the battle, the covers over it, then the
// escape that puts the hero beyond an edge.
static void battle_frame(const MonsterRoom* monsters)
{
    // Slot 0 is the background, drawn under the battle; the covers listed by the monster room are
    // drawn over it.
    picture_draw(&room_sprite_pool[0]);
    forest_monsters_battle(monsters);
    for (int i = 0; i < monsters->battle_covers.count; ++i)
        picture_draw(&room_sprite_pool[monsters->battle_covers.rows[i]]);
    forest_monsters_escape(monsters);
}

static bool spring_room_frame(const ForestRoom* room)
{
    // Exits come first, so a taken exit skips drawing and wall application for the room just
    // released.
    if (exits_test(room))
        return false;
    // Only the background is drawn here; the spring's five covers come later in forest_room_draw.
    sprite_draw(&room_sprite_pool[0], back_surface);
    collision_rects_apply(&hero_state, collision_rects, room->walls_applied);
    forest_spring_pulse();
    return true;
}

static bool listed_room_frame(const ForestRoom* room)
{
    const MonsterRoom* monsters = forest_monster_room(room->number);
    const bool in_battle = battle_record.battle_active;
    if (monsters) {
        if (in_battle)
            battle_frame(monsters);
        else
            forest_monsters_roam(monsters);
    }
    // A battle in a room with no monsters, or one whose monsters don't set battle_goes_on, skips
    // exits, sorting, the bed and the walls for this frame.
    if (in_battle && !(monsters && monsters->battle_goes_on))
        return true;
    // No exit while a battle runs, also on the frame the roaming started it:
    // the battle would go on in a room without its monsters.
    if (!battle_record.battle_active && exits_test(room))
        return false;
    // The hero's depth key follows his y every frame, so the sort places him among the pictures as
    // he moves up and down.
    hero_state.field_sprite->depth_key = hero_state.field_sprite->y;
    if (monsters)
        forest_monsters_depth(monsters);
    draw_list_sort(&draw_list);
    if (room->bed)
        forest_plants_step();
    collision_rects_apply(&hero_state, collision_rects, room->walls_applied);
    return true;
}

bool forest_room_frame()
{
    const ForestRoom* room = forest_room_find(current_room);
    // A number that names no room runs no room code and applies no walls.
    if (!room)
        return true;
    // After an in-forest exit, current_room already names the new room, so this sets it up on the
    // frame after the exit.
    if (!room_ready)
        room_setup(room);
    if (room->layout == LAYOUT_SPRING)
        return spring_room_frame(room);
    return listed_room_frame(room);
}

bool forest_room_shows_hero_itself()
{
    // Only room 5; every other room shows the hero through its draw list.
    return current_room == spring_room;
}

void forest_room_draw()
{
    const ForestRoom* room = room_built;
    if (!room)
        return;
    // The spring covers are drawn after the scene's other drawing of this frame, over the hero.
    if (room->layout == LAYOUT_SPRING) {
        for (int slot : spring_plain_covers)
            sprite_draw(&room_sprite_pool[slot], back_surface);
        for (int slot : spring_mirrored_covers)
            sprite_draw_fx(&room_sprite_pool[slot], back_surface);
        return;
    }
    if (!battle_record.battle_active) {
        // The scene hid the hero before this call; he is shown again so the list draws him at his
        // depth.
        sprite_show(hero_state.field_sprite);
        if (room->bed)
            forest_flowers_animate();
        draw_list_draw(&draw_list, draw_list.count);
        return;
    }
    // The room's code drew the battle between its background and covers; the
    // list adds nothing, and the fighting monsters are shown again after it.
    each_cell(room, [](Sprite* sprite) { sprite_hide(sprite); });
    // All of room_monster_sprites are hidden, including those of slots not in this room's list.
    for (Sprite& sprite : room_monster_sprites)
        sprite_hide(&sprite);
    draw_list_draw(&draw_list, draw_list.count);
    const MonsterRoom* monsters = forest_monster_room(room->number);
    // Battle slot k shows room_monster_sprites[k - 1], the same Sprite as draw-list cell
    // CELL_MONSTER_1 + k - 1.
    for (int slot = 1; slot <= BATTLE_SLOT_COUNT; ++slot)
        if (forest_monster_fights(monsters, slot))
            sprite_show(&room_monster_sprites[slot - 1]);
}

bool forest_room_events()
{
    // The leaf prompt gives no result; only the spring's touch can end the frame.
    if (current_room == leaf_room)
        forest_leaf_prompt();
    if (current_room == spring_room)
        return forest_spring_touch();
    return true;
}
