#include "scenes/first_dungeon/dungeon_rooms.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "hero/hero_state.h"
#include "scenes/first_dungeon/dungeon_shared.h"
#include "scenes/first_dungeon/monster_rooms.h"

// A room without a layout of its own shows its picture and lets the hero
// through its exits; the others plug their own frame, tail and leave in here.
static constexpr DungeonRoomHooks plain_room = {dungeon_room_plain_frame, nullptr, nullptr};
static constexpr DungeonRoomHooks monster_room = {monster_room_frame, monster_room_tail, monster_room_leave};

const DungeonRoomHooks dungeon_room_hooks[DUNGEON_ROOM_COUNT + 1] = {
    /*  0 */ plain_room,
    /*  1 */ plain_room,       // the entrance corridor and its boss
    /*  2 */ plain_room,
    /*  3 */ monster_room,
    /*  4 */ plain_room,
    /*  5 */ monster_room,
    /*  6 */ monster_room,
    /*  7 */ plain_room,
    /*  8 */ monster_room,
    /*  9 */ monster_room,
    /* 10 */ monster_room,
    /* 11 */ plain_room,
    /* 12 */ monster_room,
    /* 13 */ plain_room,
    /* 14 */ monster_room,
    /* 15 */ monster_room,
    /* 16 */ monster_room,
    /* 17 */ plain_room,
    /* 18 */ plain_room,
    /* 19 */ plain_room,
    /* 20 */ plain_room,
    /* 21 */ plain_room,
    /* 22 */ monster_room,
    /* 23 */ plain_room,
    /* 24 */ plain_room,
    /* 25 */ monster_room,
    /* 26 */ monster_room,
    /* 27 */ plain_room,
    /* 28 */ plain_room,
    /* 29 */ plain_room,
    /* 30 */ monster_room,
    /* 31 */ plain_room,
    /* 32 */ plain_room,
    /* 33 */ monster_room,
    /* 34 */ monster_room,
    /* 35 */ monster_room,
    /* 36 */ monster_room,
    /* 37 */ plain_room,
    /* 38 */ plain_room,       // the two-headed boss
    /* 39 */ plain_room,
    /* 40 */ plain_room,
};

const DungeonRoomHooks* dungeon_room_current_hooks()
{
    if (current_room < 1 || current_room > DUNGEON_ROOM_COUNT)
        return nullptr;
    return &dungeon_room_hooks[current_room];
}

void dungeon_room_place_hero()
{
    Sprite* field = hero_state.field_sprite;
    RoomPosition position = {field->x, field->y};
    room_place_hero(current_room, previous_room, &position);
    field->x = position.x;
    field->y = position.y;
}

void dungeon_room_load_background()
{
    dungeon_image_make(&first_dungeon_background, room_background(current_room, hero_state.puzzle_flags), 640, 480);
}

void dungeon_room_ready()
{
    previous_room = current_room;
    room_ready = 1;
}

const RoomTest* dungeon_room_walls_and_exits()
{
    Sprite* field = hero_state.field_sprite;
    RoomPosition position = {field->x, field->y};
    const RoomState state = {hero_prev_x, hero_prev_y, hero_state.puzzle_flags, battle_record.battle_active};
    const RoomTest* exit = room_walls_and_exits(current_room, &position, state);
    field->x = position.x;
    field->y = position.y;
    if (exit)
        dungeon_room_leave(exit->target);
    return exit;
}

void dungeon_room_leave(int target)
{
    if (const DungeonRoomHooks* hooks = dungeon_room_current_hooks())
        if (hooks->leave)
            hooks->leave(LEAVE_ROOM);
    previous_room = current_room;
    current_room = target;
    room_ready = 0;
}

int dungeon_room_plain_frame()
{
    if (room_ready == 0) {
        dungeon_room_place_hero();
        dungeon_room_load_background();
        dungeon_room_ready();
    }
    dungeon_image_draw(&first_dungeon_background, false);
    const RoomTest* exit = dungeon_room_walls_and_exits();
    return exit ? exit->ends_frame : 0;
}
