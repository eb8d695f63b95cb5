/*
 * Runs every catalogued room of the water dungeon from its RoomRow. A frame's first pass builds
 * the room once, then either drives a battle or, outside one, lets monsters roam, tests exits and
 * the door, applies the walls and sorts the draw list by depth. The draw pass updates the
 * reflection, the puzzle pieces and the animated pieces, then draws the list. Rooms 1 and 2 go to
 * their own handlers instead. room_ready links the passes: dungeon_room_leave clears it and frees
 * the room's sprites, so the next first pass builds the target room.
 */
#include "scenes/second_dungeon/water_rooms.h"

#include <algorithm>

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
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/great_hall.h"
#include "scenes/second_dungeon/last_rooms.h"
#include "scenes/second_dungeon/water_catalogue.h"
#include "scenes/second_dungeon/water_monsters.h"
#include "scenes/second_dungeon/water_puzzle.h"
#include "scenes/second_dungeon/water_shared.h"

Sprite hero_reflection;

namespace {

// Walls a room may write; the chase zones above them are the monsters'.
constexpr int WALL_ENTRIES = COLLISION_RECT_COUNT - BATTLE_SLOT_COUNT;

Sprite& pool(int slot)
{
    return room_sprite_pool[slot];
}

// ---------------------------------------------------------------------------
// Pieces

void strip_make(Sprite* sprite, const char* picture)
{
    // A single 640 by 200 frame; piece_make sets its position afterwards.
    const WaterCut cut = {picture, 0, 0, 0, false};
    water_sprite_make(sprite, 640, 200, 1, STATIC_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(sprite, &cut, 1);
}

// One row of `count` frames, shown from frame 0 at `ticks` per frame.
void sequence_make(Sprite* sprite, int width, int height, const WaterCut* cuts, int cut_count,
                   const int* frames, int count, int ticks)
{
    // cut_count is also the frame capacity, so each cut fills an allocated frame.
    water_sprite_make(sprite, width, height, cut_count, SEQUENCE_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(sprite, cuts, cut_count);
    water_sprite_row(sprite, 0, frames, count);
    sprite_set_anim_speed(sprite, ticks);
    sprite_set_animation(sprite, 0);
}

void piece_make(const RoomRow& row, const RoomPiece& piece)
{
    Sprite* sprite = &pool(piece.slot);
    switch (piece.kind) {
    case PIECE_COVER_STRIP: strip_make(sprite, "./Maps/Dungeon2/cover.bmp"); break;
    case PIECE_DOOR_STRIP: strip_make(sprite, "./Maps/Dungeon2/door2.bmp"); break;
    case PIECE_POOL: water_pool_make(sprite, 300, 200); break;
    case PIECE_SMALL_POOL: water_pool_make(sprite, 298, 198); break;
    case PIECE_MIRROR: {
        const WaterCut cut = {"./Maps/Dungeon2/mirror.bmp", 0, 0, 0, false};
        water_sprite_make(sprite, 300, 200, 1, STATIC_SPRITE, WATER_LIFE_ROOM);
        water_sprite_cut(sprite, &cut, 1);
        break;
    }
    case PIECE_WATER_STRIP: water_falling_make(sprite, 100, true); break;
    case PIECE_WATERFALL: water_falling_make(sprite, 250, false); break;
    case PIECE_RIPPLE: water_ripple_make(sprite); break;
    // Puzzle pieces place themselves, and the door keeps its own position, so the placement below
    // skips them.
    case PIECE_PUZZLE: water_puzzle_piece_make(row, piece.slot, piece.x, piece.y); break;
    case PIECE_CHEST: scroll_chest_make(sprite); break;
    // Copies the whole Sprite struct of an already built source and moves it; this is why
    // room_setup builds every copy after the other pieces.
    case PIECE_COPY: water_sprite_copy(sprite, &pool(piece.source), piece.x, piece.y); break;
    }
    if (piece.kind != PIECE_PUZZLE) {
        sprite->x = piece.x;
        sprite->y = piece.y;
    }
    // Depth is set after building, so a copy takes its own piece's key rather than its source's.
    sprite->depth_key = piece.depth;
}

Sprite* cell_sprite(int8_t cell)
{
    // Draw-list codes for the hero, the reflection and the three monster sprites; any other value
    // is a pool slot.
    switch (cell) {
    case DRAW_HERO: return &hero_sprite;
    case DRAW_REFLECTION: return &hero_reflection;
    case DRAW_MONSTER_A: return &room_monster_sprites[0];
    case DRAW_MONSTER_B: return &room_monster_sprites[1];
    case DRAW_MONSTER_C: return &room_monster_sprites[2];
    default: return &pool(cell);
    }
}

void background_make(const RoomRow& row)
{
    // Pool slot 0 always holds the background.
    Sprite* background = &pool(0);
    const WaterCut cut = {water_puzzle_background(row), 0, 0, 0, false};
    water_sprite_make(background, 640, 479, 1, STATIC_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(background, &cut, 1);
    background->x = 1.0f;
    background->y = 0.0f;
    background->depth_key = row.background_depth;
}

bool has_monsters(const RoomRow& row)
{
    return row.kind == ROOM_BOSS || water_monster_room(row.room);
}

// The monsters of slots 1 to this number show on the map and fight; the
// others are placeholders.
int monsters_shown(const RoomRow& row)
{
    // The boss room shows one monster; other rooms take their count from water_monster_count,
    // which also bounds monsters_visible and keys_and_sort.
    return row.kind == ROOM_BOSS ? 1 : water_monster_count(row.room);
}

void monsters_visible(const RoomRow& row, bool shown)
{
    for (int slot = 0; slot < monsters_shown(row); ++slot) {
        if (shown)
            sprite_show(&room_monster_sprites[slot]);
        else
            sprite_hide(&room_monster_sprites[slot]);
    }
}

void room_setup(const RoomRow& row)
{
    const RoomLayout& layout = *row.layout;
    // Walls fill the first wall_count collision rects; entries past them are not touched here.
    std::copy(row.walls, row.walls + row.wall_count, collision_rects);
    if (row.kind == ROOM_BOSS)
        omniclops_setup();
    else
        water_monsters_setup(row.room);
    // Only rooms with a ripple slot build the reflection and give it the layout's depth.
    if (layout.ripple_slot >= 0) {
        dungeon_reflection_create();
        hero_reflection.depth_key = layout.reflection_depth;
    }
    background_make(row);
    // The copies after every piece they copy.
    for (int i = 0; i < layout.piece_count; ++i)
        if (layout.pieces[i].kind != PIECE_COPY)
            piece_make(row, layout.pieces[i]);
    for (int i = 0; i < layout.piece_count; ++i)
        if (layout.pieces[i].kind == PIECE_COPY)
            piece_make(row, layout.pieces[i]);
    // Each draw-slot code becomes a Sprite pointer, and the list's count is then set to the
    // layout's.
    for (int i = 0; i < layout.draw.count; ++i)
        draw_list_put(&draw_list, i, cell_sprite(layout.draw.slots[i]));
    draw_list.count = layout.draw.count;
    room_ready = 1;
    // Written last: door_make, run above through piece_make, still needs the room the hero came
    // from.
    previous_room = row.room;
}

// While a battle runs: what lies under the floor and the background, drawn at once.
void battle_underlay(const RoomLayout& layout)
{
    // Each under-piece is shown and drawn straight to back_surface, outside the draw list.
    for (int i = 0; i < layout.battle_under.count; ++i) {
        Sprite* sprite = &pool(layout.battle_under.slots[i]);
        sprite_show(sprite);
        sprite_draw(sprite, back_surface);
    }
}

void keys_and_sort(const RoomRow& row)
{
    // Depth follows y, so a sprite lower on screen draws over one higher up; the hero is keyed
    // only in rooms whose row asks for it.
    if (row.hero_keyed)
        hero_sprite.depth_key = hero_sprite.y;
    for (int slot = 0; slot < monsters_shown(row); ++slot)
        room_monster_sprites[slot].depth_key = room_monster_sprites[slot].y;
    draw_list_sort(&draw_list);
}

// The far wing's door, slot and cover rooms sort the hero by where he stepped,
// before their walls take the step back.
constexpr int8_t rooms_sorted_before_walls[] = {33, 34, 39, 41, 44};

bool sorted_before_walls(int room)
{
    for (int8_t sorted : rooms_sorted_before_walls)
        if (sorted == room)
            return true;
    return false;
}

int exits_test(const RoomRow& row)
{
    // A held hero stays in the room he stands in.
    if (hero_held(&hero_state))
        return 0;
    const Sprite* hero = hero_state.field_sprite;
    // The first exit whose zone holds the hero wins; the door room's quake plays before the leave
    // frees the room.
    const RoomExit* exit = water_exit_find(row.room, hero->x, hero->y);
    if (!exit)
        return 0;
    water_door_plain_exit(row);
    dungeon_room_leave(exit->target, exit->arrive_x, exit->arrive_y);
    return 1;
}

int catalogued_room_block(const RoomRow& row)
{
    // The first pass after a leave builds the room before anything reads its pieces.
    if (room_ready == 0)
        room_setup(row);
    if (battle_record.battle_active) {
        // Rooms without monsters do nothing while a battle runs.
        if (!has_monsters(row))
            return 0;
        battle_underlay(*row.layout);
        if (row.kind == ROOM_BOSS) {
            omniclops_battle();
            keys_and_sort(row);
        } else {
            water_monsters_battle(row.room);
        }
        return 0;
    }
    if (row.kind == ROOM_BOSS) {
        omniclops_hold();
    } else if (water_monsters_roam(row.room)) {
        // The battle that started on this pass keeps the hero in this room:
        // leaving now would carry it into the next one with released records.
        keys_and_sort(row);
        return 0;
    }
    // Edge exits are tested before the door, so an exit wins when both zones hold. Either returns
    // 1 so the frame ends at once, as dungeon_room_leave requires.
    if (exits_test(row))
        return 1;
    if (row.kind == ROOM_DOOR && water_door_frame(row))
        return 1;
    // In the listed rooms depth uses the hero's stepped position; elsewhere the walls push him
    // back first and depth uses the corrected one.
    if (sorted_before_walls(row.room)) {
        keys_and_sort(row);
        collision_rects_apply(&hero_state, collision_rects, row.wall_count);
        return 0;
    }
    collision_rects_apply(&hero_state, collision_rects, row.wall_count);
    keys_and_sort(row);
    return 0;
}

// Shows or hides a Sprite of the room by whether the hero stands in `window`.
void window_show(Sprite* sprite, const HeroArea& window)
{
    if (hero_area_holds(window, hero_sprite.x, hero_sprite.y))
        sprite_show(sprite);
    else
        sprite_hide(sprite);
}

void catalogued_room_draw(const RoomRow& row)
{
    const RoomLayout& layout = *row.layout;
    const bool battle = battle_record.battle_active != 0;
    // Outside a battle the hero is shown on every pass.
    if (!battle)
        sprite_show(&hero_sprite);
    // Ripple and reflection follow the hero each pass, and each appears only while he stands in
    // its window.
    if (layout.ripple_slot >= 0) {
        Sprite* ripple = &pool(layout.ripple_slot);
        dungeon_reflection_place(ripple);
        window_show(ripple, layout.ripple_window);
        window_show(&hero_reflection, layout.reflection_window);
    }
    const int shown = monsters_shown(row);
    // During a battle in a monster room, the listed cells and the monster sprites are hidden while
    // the list draws, and the monsters are shown again afterwards.
    if (battle && shown > 0) {
        for (int i = 0; i < layout.battle_hidden.count; ++i)
            sprite_hide(cell_sprite(layout.battle_hidden.slots[i]));
        monsters_visible(row, false);
    }
    // The puzzle step runs before the animated pieces advance and the list draws, so its show and
    // hide calls take effect this frame.
    water_puzzle_draw(row);
    for (int i = 0; i < layout.piece_count; ++i)
        if (layout.pieces[i].animated)
            sprite_animate(&pool(layout.pieces[i].slot));
    draw_list_draw(&draw_list, draw_list.count);
    if (battle && shown > 0)
        monsters_visible(row, true);
}

} // namespace

const RoomExit* water_exit_find(int room, float x, float y)
{
    int count = 0;
    const RoomExit* exits = water_room_exits(room, &count);
    for (int i = 0; i < count; ++i)
        if (hero_area_holds(exits[i].test, x, y))
            return &exits[i];
    return nullptr;
}

// ---------------------------------------------------------------------------
// Animated pieces

void water_pool_make(Sprite* sprite, int width, int height)
{
    static constexpr WaterCut cuts[] = {
        {"./Maps/Dungeon2/pool1.bmp", 0, 0, 0, false},
        {"./Maps/Dungeon2/pool2.bmp", 1, 0, 0, false},
    };
    static constexpr int frames[] = {0, 1};
    // Two frames at 8 ticks each.
    sequence_make(sprite, width, height, cuts, 2, frames, 2, 8);
}

void water_falling_make(Sprite* sprite, int height, bool narrow)
{
    const WaterCut cuts[] = {
        {"./Maps/Dungeon2/water.bmp", 0, 0, 0, false},
        {"./Maps/Dungeon2/water2.bmp", 1, 0, 0, false},
        {"./Maps/Dungeon2/water3.bmp", 2, 0, 0, narrow},
        {"./Maps/Dungeon2/water4.bmp", 3, 0, 0, narrow},
    };
    // The frames run 0, 1, 2, 3, 2 at 4 ticks each; narrow sets the absolute flag on the last two
    // cuts only.
    static constexpr int frames[] = {0, 1, 2, 3, 2};
    sequence_make(sprite, 300, height, cuts, 4, frames, 5, 4);
}

void water_ripple_make(Sprite* sprite)
{
    // Frames 0 to 3 are cells 1 to 4 of the picture's first row; cell 0 is not used.
    static constexpr WaterCut cuts[] = {
        {"./shut_kiyo_reflect.bmp", 0, 1, 0, false}, {nullptr, 1, 2, 0, false},
        {nullptr, 2, 3, 0, false},                   {nullptr, 3, 4, 0, false},
    };
    static constexpr int frames[] = {0, 1, 2, 3};
    sequence_make(sprite, 56, 72, cuts, 4, frames, 4, 4);
}

// ---------------------------------------------------------------------------
// The reflection

void dungeon_reflection_create()
{
    // Frame numbers follow the hero's field sprite, so dungeon_reflection_place can copy
    // current_frame straight across. These cuts fill frames 0 to 35 of the 38 allocated, five
    // cells per sheet row.
    static constexpr WaterCut cuts[] = {
        {"Skelsp_REFLECT0.bmp", 0, 0, 0, false},  {nullptr, 1, 1, 0, false},  {nullptr, 2, 2, 0, false},
        {nullptr, 3, 3, 0, false},                {nullptr, 4, 4, 0, false},
        {"Skelsp_REFLECT0.bmp", 5, 0, 1, false},  {nullptr, 6, 1, 1, false},  {nullptr, 7, 2, 1, false},
        {nullptr, 8, 3, 1, false},                {nullptr, 9, 4, 1, false},
        {"Skelsp_REFLECT1.bmp", 10, 0, 0, false}, {nullptr, 11, 1, 0, false}, {nullptr, 12, 2, 0, false},
        {nullptr, 13, 3, 0, false},               {nullptr, 14, 4, 0, false},
        {"Skelsp_REFLECT1.bmp", 15, 0, 1, false}, {nullptr, 16, 1, 1, false}, {nullptr, 17, 2, 1, false},
        {nullptr, 18, 3, 1, false},               {nullptr, 19, 4, 1, false},
        {"Skelsp2.bmp", 20, 0, 0, false},         {nullptr, 21, 1, 0, false}, {nullptr, 22, 2, 0, false},
        {nullptr, 23, 3, 0, false},               {nullptr, 24, 4, 0, false},
        {"./run1_reflect.bmp", 25, 0, 0, false},  {nullptr, 26, 1, 0, false}, {nullptr, 27, 2, 0, false},
        {nullptr, 28, 3, 0, false},               {nullptr, 29, 0, 1, false}, {nullptr, 30, 1, 1, false},
        {nullptr, 31, 2, 1, false},               {nullptr, 32, 3, 1, false}, {nullptr, 33, 4, 0, false},
        {nullptr, 34, 4, 1, false},
        {"./shut_kiyo_reflect.bmp", 35, 0, 0, false},
    };
    water_sprite_make(&hero_reflection, 56, 72, 38, SEQUENCE_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(&hero_reflection, cuts, int(sizeof cuts / sizeof cuts[0]));
}

void dungeon_reflection_place(Sprite* ripple)
{
    const Sprite& hero = hero_sprite;
    // A null ripple moves only the reflection.
    if (ripple) {
        ripple->x = hero.x;
        // Offsets come from the hero's height: with a height of 72, the ripple sits at y + 7 and
        // the reflection at y + 56.
        ripple->y = hero.y + float(hero.height - 65);
    }
    hero_reflection.x = hero.x;
    hero_reflection.y = hero.y + float(hero.height - 16);
    hero_reflection.current_frame = hero.current_frame;
    hero_reflection.effect_on = 1;
}

// ---------------------------------------------------------------------------
// Leaving

void dungeon_room_leave(int target, float x, float y)
{
    // The row is read before current_room changes, so the monster and river checks below concern
    // the room being left.
    const RoomRow* row = water_room_row(current_room);
    const int from = current_room;
    // Clearing room_ready makes the next first pass build the target room.
    room_ready = 0;
    previous_room = from;
    current_room = target;
    Sprite* hero = hero_state.field_sprite;
    if (x != KEEP)
        hero->x = x;
    if (y != KEEP)
        hero->y = y;
    draw_list_free(&draw_list);
    water_free_room();
    // Room 1 is handled apart from the catalogue rows, so leaving it is named here explicitly.
    if (from == 1 || (row && has_monsters(*row)))
        water_monsters_leave();
    // Only the wall entries are reset; the chase zones above them are kept.
    collision_rects_reset(collision_rects, WALL_ENTRIES);
    // Leaving a ROOM_END room stops the river sound.
    if (row && row->kind == ROOM_END)
        sound_stop(snd_river);
}

int water_room_block()
{
    // Rooms 1 and 2 have their own handlers; a room with no catalogue row does nothing and never
    // ends the frame.
    if (current_room == 1)
        return hall_block();
    if (current_room == 2)
        return spring_room_block();
    const RoomRow* row = water_room_row(current_room);
    return row ? catalogued_room_block(*row) : 0;
}

void water_room_draw()
{
    if (current_room == 1) {
        hall_draw();
        return;
    }
    if (current_room == 2) {
        spring_room_draw();
        return;
    }
    if (const RoomRow* row = water_room_row(current_room))
        catalogued_room_draw(*row);
}
