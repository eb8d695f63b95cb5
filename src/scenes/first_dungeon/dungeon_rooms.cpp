/*
 * Dispatches the first dungeon's frames by room: each room number maps to frame, tail and leave
 * hooks, and the helpers here are the steps those hooks share. A room's frame builds it when
 * room_ready is 0. It must call dungeon_room_place_hero() before dungeon_room_ready(), since the
 * latter copies current_room into previous_room. dungeon_room_walls_and_exits() moves the hero
 * back from walls and, on an exit, calls dungeon_room_leave(). That runs the old room's leave
 * hook, switches rooms and clears room_ready, so the next frame builds the new room.
 */
#include "scenes/first_dungeon/dungeon_rooms.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "scenes/first_dungeon/boss_room.h"
#include "scenes/first_dungeon/corridor.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/monster_rooms.h"
#include "scenes/first_dungeon/special_rooms.h"

// A room without a layout of its own shows its picture and lets the hero
// through its exits; the others plug their own frame, tail and leave in here.
static constexpr DungeonRoomHooks plain_room = {dungeon_room_plain_frame, nullptr, nullptr};
// Rooms with their own code fill in their hooks; the boss room has no tail.
static constexpr DungeonRoomHooks monster_room = {monster_room_frame, monster_room_tail, monster_room_leave};
static constexpr DungeonRoomHooks special_room_hooks = {special_room_frame, special_room_tail, special_room_leave};
static constexpr DungeonRoomHooks corridor_room = {corridor_frame, corridor_tail, corridor_leave};
static constexpr DungeonRoomHooks boss_room = {boss_room_frame, nullptr, boss_room_leave};

// Indexed by room number. Entry 0 is never handed out, since dungeon_room_current_hooks() rejects
// rooms below 1.
const DungeonRoomHooks dungeon_room_hooks[DUNGEON_ROOM_COUNT + 1] = {
    /*  0 */ plain_room,
    /*  1 */ corridor_room,    // the entrance corridor and its boss
    /*  2 */ special_room_hooks,
    /*  3 */ monster_room,
    /*  4 */ special_room_hooks,
    /*  5 */ monster_room,
    /*  6 */ monster_room,
    /*  7 */ special_room_hooks,
    /*  8 */ monster_room,
    /*  9 */ monster_room,
    /* 10 */ monster_room,
    /* 11 */ special_room_hooks,
    /* 12 */ monster_room,
    /* 13 */ special_room_hooks,
    /* 14 */ monster_room,
    /* 15 */ monster_room,
    /* 16 */ monster_room,
    /* 17 */ special_room_hooks,
    /* 18 */ special_room_hooks,
    /* 19 */ special_room_hooks,
    /* 20 */ special_room_hooks,
    /* 21 */ special_room_hooks,
    /* 22 */ monster_room,
    /* 23 */ special_room_hooks,
    /* 24 */ special_room_hooks,
    /* 25 */ monster_room,
    /* 26 */ monster_room,
    /* 27 */ special_room_hooks,
    /* 28 */ special_room_hooks,
    /* 29 */ special_room_hooks,
    /* 30 */ monster_room,
    /* 31 */ special_room_hooks,
    /* 32 */ special_room_hooks,
    /* 33 */ monster_room,
    /* 34 */ monster_room,
    /* 35 */ monster_room,
    /* 36 */ monster_room,
    /* 37 */ special_room_hooks,
    /* 38 */ boss_room,        // the two-headed boss
    /* 39 */ special_room_hooks,
    /* 40 */ special_room_hooks,
};

const DungeonRoomHooks* dungeon_room_current_hooks()
{
    // Out-of-range rooms answer null, which dungeon_room_leave() treats as having no leave hook.
    if (current_room < 1 || current_room > DUNGEON_ROOM_COUNT)
        return nullptr;
    return &dungeon_room_hooks[current_room];
}

void dungeon_room_place_hero()
{
    Sprite* field = hero_state.field_sprite;
    // The position passes through a RoomPosition, so room_place_hero() can set the entry point
    // from this room and the one the hero came from.
    RoomPosition position = {field->x, field->y};
    room_place_hero(current_room, previous_room, &position);
    field->x = position.x;
    field->y = position.y;
}

void dungeon_room_load_background()
{
    // The picture is chosen by room and puzzle_flags, so a room can show a different background
    // once its flags change.
    dungeon_image_make(&first_dungeon_background, room_background(current_room, hero_state.puzzle_flags), 640, 480);
}

void dungeon_room_ready()
{
    // Must follow placing the hero, because previous_room is what room_place_hero() reads.
    previous_room = current_room;
    room_ready = 1;
}

const RoomTest* dungeon_room_walls_and_exits()
{
    // A held hero has taken no step for the walls, and stays in the room.
    if (hero_held(&hero_state))
        return nullptr;
    Sprite* field = hero_state.field_sprite;
    RoomPosition position = {field->x, field->y};
    // The previous position, the puzzle flags and the battle flag are passed so the room's own
    // test can use them.
    const RoomState state = {hero_prev_x, hero_prev_y, hero_state.puzzle_flags, battle_record.battle_active};
    const RoomTest* exit = room_walls_and_exits(current_room, &position, state);
    field->x = position.x;
    field->y = position.y;
    // The room is left here, so a caller that gets a non-null exit is already out of the room.
    if (exit)
        dungeon_room_leave(exit->target);
    return exit;
}

void dungeon_room_leave(int target)
{
    // The old room's leave hook runs with LEAVE_ROOM before current_room changes, so the corridor
    // keeps its boss on this path.
    if (const DungeonRoomHooks* hooks = dungeon_room_current_hooks())
        if (hooks->leave)
            hooks->leave(LEAVE_ROOM);
    previous_room = current_room;
    current_room = target;
    // room_ready 0 makes the new room's frame run its setup on the next frame.
    room_ready = 0;
}

int dungeon_room_plain_frame()
{
    if (room_ready == 0) {
        dungeon_room_place_hero();
        dungeon_room_load_background();
        dungeon_room_ready();
    }
    bitmap_draw_to_back(&first_dungeon_background, false);
    const RoomTest* exit = dungeon_room_walls_and_exits();
    // A plain room answers the exit's own ends_frame, or 0 when no exit was taken.
    return exit ? exit->ends_frame : 0;
}
