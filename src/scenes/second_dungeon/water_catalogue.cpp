/*
 * The water dungeon's rooms from 3 to 49 as read-only constexpr tables. Small helper constructors
 * pack arguments into the header's aggregates: pieces into layouts, layouts and wall arrays into
 * room rows, and areas into exit rows. Rooms point at shared layouts and wall arrays rather than
 * owning copies. water_room_row finds a row by subtracting the first room number. water_room_exits
 * scans the flat exit table for one room's entries, and hero_area_holds is the point test those
 * exit and window areas are checked with.
 */
#include "scenes/second_dungeon/water_catalogue.h"

#include <iterator>

// x_max is always inclusive because no strict bit exists for it. With area(104, 488, 268, O) the
// point (104, 268) holds; with area(-O, O, 250, O, STRICT_Y_MIN) any point at y 250 fails. For
// nowhere, min 1 and max 0 mean no x can pass both the low and high tests, so it never holds.
bool hero_area_holds(const HeroArea& a, float x, float y)
{
    // Each lower or upper bound switches between > and >= (or < and <=) on its own bit of strict,
    // so bits combine freely, as in end_49's STRICT_Y_MIN | STRICT_X_MIN.
    const bool x_low = (a.strict & STRICT_X_MIN) ? x > a.x_min : x >= a.x_min;
    const bool y_low = (a.strict & STRICT_Y_MIN) ? y > a.y_min : y >= a.y_min;
    const bool y_high = (a.strict & STRICT_Y_MAX) ? y < a.y_max : y <= a.y_max;
    return x_low && x <= a.x_max && y_low && y_high;
}

namespace {

// One-letter aliases keep the draw tables and area calls short. O is AREA_OPEN, and H, R, A, B and
// C are the negative draw-list cells that stand for the hero, the reflection and the three
// monsters.
constexpr float O = AREA_OPEN;
constexpr int8_t H = DRAW_HERO;
constexpr int8_t R = DRAW_REFLECTION;
constexpr int8_t A = DRAW_MONSTER_A;
constexpr int8_t B = DRAW_MONSTER_B;
constexpr int8_t C = DRAW_MONSTER_C;

// N is deduced from the array, so a list's count always matches its table. It is narrowed to
// int8_t, so a list must stay under 128 entries.
template <int N>
constexpr SlotList list(const int8_t (&slots)[N])
{
    return {slots, int8_t(N)};
}
// The empty list, with a null pointer and count 0, is the default battle list for layouts that
// give none.
constexpr SlotList no_slots = {nullptr, 0};

// Non-copy pieces get source -1, because source is read only for PIECE_COPY.
constexpr RoomPiece piece(int slot, PieceKind kind, float x, float y, float depth, bool animated)
{
    return {int8_t(slot), kind, -1, x, y, depth, animated};
}
// In every table below, source names a slot of the same pieces array, and the copied piece is
// listed before its copy. For example, copy_of(3, 1, ...) follows piece(1, ...).
constexpr RoomPiece copy_of(int slot, int source, float x, float y, float depth, bool animated)
{
    return {int8_t(slot), PIECE_COPY, int8_t(source), x, y, depth, animated};
}

// Names for the animated flag, so a piece row reads as ANIM or STILL instead of a bare bool.
constexpr bool ANIM = true;
constexpr bool STILL = false;

// Plain layouts get ripple slot -1, reflection depth 0 and nowhere for both windows, so no ripple
// or reflection window can ever hold.
template <int N>
constexpr RoomLayout layout(const RoomPiece (&pieces)[N], SlotList draw, SlotList under = no_slots,
                            SlotList hidden = no_slots)
{
    return {pieces, int8_t(N), draw, under, hidden, -1, 0.0f, nowhere, nowhere};
}
// Water layouts name the slot holding the ripple piece and the depth of the reflection, plus the
// two hero areas that decide when each shows.
template <int N>
constexpr RoomLayout water_layout(const RoomPiece (&pieces)[N], SlotList draw, int ripple_slot,
                                  float reflection_depth, HeroArea ripple, HeroArea reflection,
                                  SlotList under = no_slots, SlotList hidden = no_slots)
{
    return {pieces, int8_t(N), draw, under, hidden, int8_t(ripple_slot), reflection_depth, ripple, reflection};
}

// ---------------------------------------------------------------------------
// Layouts. The background is always slot 0 (the room row gives its picture);
// the pieces are the other slots.

// The crossing (room 3).
constexpr RoomPiece crossing_pieces[] = {
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),
    piece(2, PIECE_DOOR_STRIP, 0, 300, 2000, STILL),
};
// Set-up order: background, hero, pool, monster A, then the door strip in slot 2.
constexpr int8_t crossing_draw[] = {0, H, 1, A, 2};
// During a battle, the pool is shown and drawn before the background. The door strip, slot 2, is
// in neither battle list.
constexpr int8_t crossing_under[] = {1, 0};
// The hidden list names the same two slots as the under list, in the other order.
constexpr int8_t crossing_hidden[] = {0, 1};
constexpr RoomLayout crossing = layout(crossing_pieces, list(crossing_draw), list(crossing_under),
                                       list(crossing_hidden));

// Corridors with two pools (rooms 5, 32, 10, 11 and 13; the Omniclops' room).
constexpr RoomPiece two_pool_pieces[] = {
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),
    copy_of(3, 1, 0, 130, -2000, ANIM),
    piece(2, PIECE_COVER_STRIP, 0, 300, 2000, STILL),
};
// This differs from two_pool_pieces only in slot 3's depth key, -15000 instead of -2000.
constexpr RoomPiece deep_pool_pieces[] = {
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),
    copy_of(3, 1, 0, 130, -15000, ANIM),
    piece(2, PIECE_COVER_STRIP, 0, 300, 2000, STILL),
};
// The two draw lists differ only in the trailing monster B cell.
constexpr int8_t one_monster_draw[] = {0, H, 1, A, 2, 3};
// Monster B comes after slot 3, so it is set up last.
constexpr int8_t two_monster_draw[] = {0, H, 1, A, 2, 3, B};
constexpr int8_t two_pool_under[] = {3, 1, 0};
constexpr int8_t two_pool_hidden[] = {0, 1, 3};
// corridor_one and omniclops_room hold identical values but are separate objects, so changing one
// leaves the other as it is.
constexpr RoomLayout corridor_one = layout(two_pool_pieces, list(one_monster_draw), list(two_pool_under),
                                           list(two_pool_hidden));
constexpr RoomLayout corridor_two = layout(two_pool_pieces, list(two_monster_draw), list(two_pool_under),
                                           list(two_pool_hidden));
constexpr RoomLayout corridor_deep = layout(deep_pool_pieces, list(two_monster_draw), list(two_pool_under),
                                            list(two_pool_hidden));
constexpr RoomLayout omniclops_room = layout(two_pool_pieces, list(one_monster_draw), list(two_pool_under),
                                             list(two_pool_hidden));

// The corridor below the door (rooms 16 and 35).
constexpr RoomPiece sunken_pieces[] = {
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),
    copy_of(3, 1, 0, 130, -15000, ANIM),
    copy_of(4, 1, 200, 330, -2100, ANIM),
    copy_of(5, 1, 300, 330, -2200, ANIM),
    copy_of(6, 1, 390, 330, -2200, ANIM),
    copy_of(7, 1, 200, 330, -2300, ANIM),
    copy_of(8, 1, 0, 270, -2301, ANIM),
    piece(2, PIECE_COVER_STRIP, 0, 300, 2000, STILL),
};
// The five extra pool copies, slots 4 to 8, follow monster B in set-up order.
constexpr int8_t sunken_draw[] = {0, H, 1, A, 2, 3, B, 4, 5, 6, 7, 8};
// Slot 3 comes first and the background last. Slot 4 is skipped here.
constexpr int8_t sunken_under[] = {3, 1, 5, 6, 7, 8, 0};
// Slot 4 is hidden with the others but not drawn by the first pass.
constexpr int8_t sunken_hidden[] = {0, 1, 3, 5, 6, 7, 8, 4};
// Rooms 16 and 35 both point at this one layout.
constexpr RoomLayout sunken = layout(sunken_pieces, list(sunken_draw), list(sunken_under), list(sunken_hidden));

// Corridors whose front strip lies off the screen (rooms 19 and 25).
constexpr RoomPiece open_pieces[] = {
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),
    piece(2, PIECE_COVER_STRIP, 0, 700, -10000, STILL),
    copy_of(3, 1, 0, 130, -15000, ANIM),
};
// This reuses the two-pool draw and battle lists, although slot 2 here is the off-screen strip at
// y 700.
constexpr RoomLayout open_corridor = layout(open_pieces, list(two_monster_draw), list(two_pool_under),
                                            list(two_pool_hidden));

// Dry corridors (rooms 20, 23, 27, 29 and 40).
constexpr RoomPiece dry_pieces[] = {
    piece(1, PIECE_COVER_STRIP, 0, 300, 2000, STILL),
};
// Monster C is set up between A and B in dry rooms.
constexpr int8_t dry_draw[] = {0, H, 1, A, C, B};
// The battle list for rooms whose only battle-time slot is the background, used as both under and
// hidden list.
constexpr int8_t background_only[] = {0};
// Rooms 20, 23, 27, 29 and 40 share this layout and differ only in their walls.
constexpr RoomLayout dry_corridor = layout(dry_pieces, list(dry_draw), list(background_only), list(background_only));

// The corridor before the Omniclops (room 45).
constexpr RoomPiece gate_pieces[] = {
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),
    copy_of(3, 1, 0, 130, -15000, ANIM),
    piece(2, PIECE_DOOR_STRIP, 0, 300, 5000, STILL),
};
// The gate's door strip is keyed at 5000, higher than the 2000 used by the other front strips.
constexpr RoomLayout gate_corridor = layout(gate_pieces, list(two_monster_draw), list(two_pool_under),
                                            list(two_pool_hidden));

// Plate rooms behind the doors, guarded (rooms 9, 18 and 37).
constexpr RoomPiece guarded_plate_pieces[] = {
    piece(1, PIECE_DOOR_STRIP, 0, 300, 2000, STILL),
    piece(2, PIECE_PUZZLE, 285, 60, -1900, STILL),
};
// Monster A is set up after the plate piece, slot 2.
constexpr int8_t guarded_plate_draw[] = {0, H, 1, 2, A};
constexpr RoomLayout guarded_plate = layout(guarded_plate_pieces, list(guarded_plate_draw), list(background_only),
                                            list(background_only));

// Plate rooms with a pool (rooms 21 and 26).
constexpr RoomPiece pool_plate_pieces[] = {
    piece(1, PIECE_COVER_STRIP, 0, 700, 2000, STILL),
    piece(2, PIECE_POOL, 430, 130, -1200, ANIM),
    piece(3, PIECE_PUZZLE, 285, 145, -900, STILL),
};
constexpr int8_t pool_plate_draw[] = {0, H, 1, 2, 3};
// No battle lists are given, so both default to the empty list.
constexpr RoomLayout pool_plate = layout(pool_plate_pieces, list(pool_plate_draw));

// Bare plate rooms (rooms 24, 30 and 42).
constexpr RoomPiece bare_plate_pieces[] = {
    piece(1, PIECE_PUZZLE, 285, 60, -500, STILL),
};
constexpr int8_t bare_plate_draw[] = {0, H, 1};
// The smallest layout: background, hero and the plate piece alone.
constexpr RoomLayout bare_plate = layout(bare_plate_pieces, list(bare_plate_draw));

// Mirror rooms: a pane and pools under the floor.
constexpr HeroArea mirror_ripple = area(104, 488, 268, O);
// Rooms 8, 14, 17, 36, 38 and 43 use these windows through mirror_room. Room 7 does not.
constexpr HeroArea mirror_reflection = area(97, 485, -O, O);
constexpr RoomPiece small_mirror_pieces[] = {
    piece(1, PIECE_COVER_STRIP, 0, 300, 2000, STILL),
    piece(2, PIECE_RIPPLE, 0, 0, -2200, ANIM),
    piece(3, PIECE_MIRROR, 100, 300, -2400, STILL),
    piece(4, PIECE_POOL, 0, 50, -2500, ANIM),
    copy_of(5, 3, 200, 280, -2400, ANIM),
    copy_of(6, 4, 0, 230, -2500, ANIM),
    copy_of(7, 4, 0, 350, -2500, ANIM),
    copy_of(8, 4, 400, 100, -2500, ANIM),
    copy_of(9, 4, 400, 350, -2500, ANIM),
};
// The reflection cell follows the cover strip and comes before the ripple slot 2.
constexpr int8_t small_mirror_draw[] = {0, H, 1, R, 2, 3, 4, 5, 6, 7, 8, 9};
// The small mirror room uses one unbounded-in-y area for both windows instead of mirror_ripple and
// mirror_reflection. The reflection depth of -2300 lies between the ripple piece's -2200 and the
// mirror's -2400.
constexpr RoomLayout small_mirror = water_layout(small_mirror_pieces, list(small_mirror_draw), 2, -2300,
                                                 area(104, 488, -O, O), area(104, 488, -O, O));
// This is the small mirror's list plus pool copies in slots 10 and 11.
constexpr RoomPiece mirror_pieces[] = {
    piece(1, PIECE_COVER_STRIP, 0, 300, 2000, STILL),
    piece(2, PIECE_RIPPLE, 0, 0, -2200, ANIM),
    piece(3, PIECE_MIRROR, 100, 300, -2400, STILL),
    piece(4, PIECE_POOL, 0, 50, -2500, ANIM),
    copy_of(5, 3, 200, 280, -2400, ANIM),
    copy_of(6, 4, 0, 230, -2500, ANIM),
    copy_of(7, 4, 0, 350, -2500, ANIM),
    copy_of(8, 4, 400, 100, -2500, ANIM),
    copy_of(9, 4, 400, 350, -2500, ANIM),
    copy_of(10, 4, 300, 150, -2500, ANIM),
    copy_of(11, 4, 400, 250, -2500, ANIM),
};
// Same order as small_mirror_draw, extended by slots 10 and 11.
constexpr int8_t mirror_draw[] = {0, H, 1, R, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr RoomLayout mirror_room = water_layout(mirror_pieces, list(mirror_draw), 2, -2300, mirror_ripple,
                                                mirror_reflection);

// Slot rooms: the coloured slot and the water falling into it.
constexpr RoomPiece slot_pieces[] = {
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),
    piece(2, PIECE_COVER_STRIP, 0, 300, 2000, STILL),
    piece(3, PIECE_PUZZLE, 215, 75, 2100, STILL),
    piece(6, PIECE_MIRROR, 130, 300, -2000, STILL),
    piece(8, PIECE_RIPPLE, 0, 0, -1100, ANIM),
    piece(9, PIECE_WATERFALL, 185, 20, 2200, ANIM),
    piece(10, PIECE_WATER_STRIP, 185, 0, 2200, ANIM),
    copy_of(4, 1, 250, 130, -2000, ANIM),
    copy_of(5, 1, 0, 130, -2000, ANIM),
    copy_of(7, 6, 330, 300, -2000, STILL),
};
// The reflection cell sits between the first mirror, slot 6, and its copy, slot 7.
constexpr int8_t slot_draw[] = {0, H, 1, 2, 3, 4, 5, 6, R, 7, 8, 9, 10};
// The ripple is slot 8. It shows only when y is strictly greater than 250, at any x, while the
// reflection window is anywhere.
constexpr RoomLayout slot_room = water_layout(slot_pieces, list(slot_draw), 8, -1200,
                                              area(-O, O, 250, O, STRICT_Y_MIN), anywhere);

// Cover rooms: the slot cover and the falling water showing the plates.
constexpr RoomPiece cover_pieces[] = {
    piece(1, PIECE_COVER_STRIP, 0, 300, 2000, STILL),
    piece(2, PIECE_POOL, 430, 160, -1700, ANIM),
    piece(3, PIECE_WATER_STRIP, 185, 0, -801, ANIM),
    piece(4, PIECE_WATERFALL, 185, 20, -900, ANIM),
    piece(9, PIECE_PUZZLE, 215, 75, -702, STILL),
    copy_of(5, 2, 250, 160, -1200, ANIM),
    copy_of(6, 2, 0, 160, -1300, ANIM),
    copy_of(7, 3, 185, 80, -701, ANIM),
    copy_of(8, 3, 185, 150, -1100, ANIM),
};
// Cover rooms have no ripple and no battle lists. The plate piece in slot 9 is set up last.
constexpr int8_t cover_draw[] = {0, H, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr RoomLayout cover_room = layout(cover_pieces, list(cover_draw));

// Door rooms: the sliding door, a mirror and four pools.
constexpr HeroArea door_window = area(143, 448, 110, 300);
constexpr RoomPiece door_pieces[] = {
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),
    piece(2, PIECE_RIPPLE, 0, 0, -1100, ANIM),
    piece(3, PIECE_MIRROR, 155, 200, -1300, STILL),
    piece(4, PIECE_PUZZLE, 255, -20, -900, STILL),
    piece(5, PIECE_DOOR_STRIP, 0, 300, 5000, STILL),
    copy_of(6, 1, 0, 130, -2000, ANIM),
    copy_of(7, 1, 0, 340, -2000, ANIM),
    copy_of(8, 1, 430, 340, -2000, ANIM),
};
// Door rooms 6 and 33 use this layout. Room 15 reuses its pieces with its own draw and battle
// lists.
constexpr int8_t door_draw[] = {0, H, 1, R, 2, 3, 4, 5, 6, 7, 8};
constexpr RoomLayout door_room = water_layout(door_pieces, list(door_draw), 2, -1200, door_window, door_window);
// Room 15: the gold door's room, with three monsters.
constexpr int8_t guarded_door_draw[] = {0, H, 1, R, 2, 3, 4, 5, 6, 7, 8, A, B, C};
// The door piece, slot 4, is drawn first, then the lower pool copies in reverse, and the
// background last.
constexpr int8_t guarded_door_under[] = {4, 8, 7, 6, 3, 1, 0};
// A hidden list may name the reflection cell R as well as pool slots, so a battle can hide the
// reflection too.
constexpr int8_t guarded_door_hidden[] = {0, 1, 4, 3, 6, 7, 8, 2, R};
constexpr RoomLayout guarded_door = water_layout(door_pieces, list(guarded_door_draw), 2, -1200, door_window,
                                                 door_window, list(guarded_door_under), list(guarded_door_hidden));
// Room 44: the green door, with smaller pools lying higher.
constexpr RoomPiece green_door_pieces[] = {
    piece(1, PIECE_SMALL_POOL, 430, 130, -2000, ANIM),
    piece(2, PIECE_RIPPLE, 0, 0, -1100, ANIM),
    piece(3, PIECE_MIRROR, 155, 200, -1300, STILL),
    piece(4, PIECE_PUZZLE, 255, -20, -900, STILL),
    piece(5, PIECE_DOOR_STRIP, 0, 300, 5000, STILL),
    copy_of(6, 1, 0, 130, -2000, ANIM),
    copy_of(7, 1, 0, 310, -2000, ANIM),
    copy_of(8, 1, 430, 310, -2000, ANIM),
};
// This reuses door_draw and door_window unchanged.
constexpr RoomLayout green_door_room = water_layout(green_door_pieces, list(door_draw), 2, -1200, door_window,
                                                    door_window);

// The quiet rooms at the end: two columns of falling water, seven pools.
#define END_ROOM_PIECES(strip_x, copy_x, low_pool_y)                                   \
    piece(1, PIECE_POOL, 430, 130, -2000, ANIM),                                       \
    piece(2, PIECE_COVER_STRIP, 0, 300, 2000, STILL),                                  \
    piece(3, PIECE_WATER_STRIP, strip_x, 0, -900, ANIM),                               \
    piece(4, PIECE_WATERFALL, strip_x, 20, -890, ANIM),                                \
    piece(7, PIECE_RIPPLE, 0, 0, -1090, ANIM),                                         \
    copy_of(5, 3, copy_x, 0, -870, ANIM),                                              \
    copy_of(6, 4, copy_x, 20, -860, ANIM),                                             \
    copy_of(8, 1, 230, 130, -2100, ANIM),                                              \
    copy_of(9, 1, 0, 130, -2200, ANIM),                                                \
    copy_of(10, 1, 430, 230, -2300, ANIM),                                             \
    copy_of(11, 1, 230, 330, -2400, ANIM),                                             \
    copy_of(12, 1, 0, low_pool_y, -2500, ANIM),                                        \
    copy_of(13, 1, 430, 330, -2600, ANIM)

// Rooms 47 and 48 differ only in where the falling water stands. Room 49 also raises slot 12 to
// 310 and adds the chest as slot 14.
constexpr RoomPiece end_47_pieces[] = {END_ROOM_PIECES(185, 50, 330)};
constexpr RoomPiece end_48_pieces[] = {END_ROOM_PIECES(235, 100, 330)};
constexpr RoomPiece end_49_pieces[] = {
    END_ROOM_PIECES(215, 80, 310),
    piece(14, PIECE_CHEST, 30, 300, -300, STILL),
};
#undef END_ROOM_PIECES
// The ripple slot 7 comes before the reflection cell, and both come before the pool copies 8 to
// 13.
constexpr int8_t end_draw[] = {0, H, 1, 2, 3, 4, 5, 6, 7, R, 8, 9, 10, 11, 12, 13};
// This is end_draw with the chest slot 14 added last.
constexpr int8_t chest_room_draw[] = {0, H, 1, 2, 3, 4, 5, 6, 7, R, 8, 9, 10, 11, 12, 13, 14};
// The ripple shows only for y strictly above 286, at any x.
constexpr HeroArea end_ripple = area(-O, O, 286, O, STRICT_Y_MIN);
constexpr RoomLayout end_47 = water_layout(end_47_pieces, list(end_draw), 7, -1100, end_ripple, anywhere);
constexpr RoomLayout end_48 = water_layout(end_48_pieces, list(end_draw), 7, -1100, end_ripple, anywhere);
// Room 49's ripple also needs x strictly greater than 49, so the hero at x 49 or less shows no
// ripple even past y 286.
constexpr RoomLayout end_49 = water_layout(end_49_pieces, list(chest_room_draw), 7, -1100,
                                           area(49, O, 286, O, STRICT_Y_MIN | STRICT_X_MIN), anywhere);

// ---------------------------------------------------------------------------
// Walls, in entry order.

constexpr CollisionRect wall(float x_min, float x_max, float y_min, float y_max, int type)
{
    return {x_min, x_max, y_min, y_max, type};
}

// Rows are listed in the order the hero code enters them.
constexpr CollisionRect crossing_walls[] = {
    wall(263, 700, -100, 88, 8),   wall(220, 230, -200, 110, 9),  wall(230, 265, -200, 110, 8),
    wall(422, 700, -101, 172, 9),  wall(469, 700, -101, 248, 9),  wall(469, 700, -101, 248, 9),
    wall(-100, 700, 410, 700, 3),  wall(-100, 105, -100, 248, 8),
};
// Shared by the four slot rooms: 4, 12, 31 and 34.
constexpr CollisionRect slot_walls[] = {
    wall(0, 0, -100, 248, 5), wall(0, 0, 410, 700, 3),
};
// Shared by rooms 5, 13 and 32 and by the boss room 46.
constexpr CollisionRect corridor_walls[] = {
    wall(-100, 105, -100, 248, 8), wall(-100, 163, -200, 168, 8), wall(-100, 700, -100, 88, 8),
    wall(422, 700, -101, 172, 9),  wall(469, 700, -101, 248, 9),  wall(469, 700, -101, 248, 9),
    wall(-100, 700, 410, 700, 3),  wall(0, 0, 0, 0, 8),
};
// Shared by door rooms 6, 15 and 33. Room 44's list repeats these six entries and adds two more.
constexpr CollisionRect door_walls[] = {
    wall(-100, 700, -100, 88, 8),  wall(-100, 110, -200, 246, 8), wall(472, 700, -200, 246, 9),
    wall(418, 700, 312, 700, 7),   wall(-100, 102, 304, 700, 6),  wall(-100, 700, 410, 700, 3),
};
// Room 7's picture is room 8's turned round: a sloped wall along the top, a
// wall on the left and a slope in the lower right corner beside the way out.
constexpr CollisionRect mirror_7_walls[] = {
    wall(-100, 700, -200, 246, 8), wall(0, 0, 410, 700, 3), wall(-100, 84, 0, 0, 2), wall(518, 700, 310, 700, 7),
};
// Used by rooms 8, 17 and 36.
constexpr CollisionRect mirror_walls[] = {
    wall(-100, 700, -200, 246, 5), wall(0, 0, 410, 700, 3), wall(500, 700, 0, 0, 4), wall(-100, 66, 310, 700, 6),
};
// The same as mirror_walls except that the last entry's type is 0 instead of 6.
constexpr CollisionRect mirror_14_walls[] = {
    wall(-100, 700, -200, 246, 5), wall(0, 0, 410, 700, 3), wall(500, 700, 0, 0, 4), wall(-100, 66, 310, 700, 0),
};
// Used by the guarded plate rooms 9, 18 and 37.
constexpr CollisionRect guarded_plate_walls[] = {
    wall(-100, 93, 0, 0, 2), wall(511, 700, 0, 0, 4), wall(0, 0, 410, 700, 3), wall(0, 0, -100, 10, 5),
};
// Room 10: room 5's corridor without its doorway; the upper right corner is a
// plain block.
constexpr CollisionRect corridor_10_walls[] = {
    wall(-100, 105, -100, 248, 8), wall(-100, 163, -200, 168, 8), wall(-100, 700, -100, 88, 8),
    wall(422, 700, -101, 172, 9),  wall(469, 700, -101, 248, 1),  wall(469, 700, -101, 248, 0),
    wall(-100, 700, 410, 700, 3),  wall(0, 0, 0, 0, 8),
};
// Room 11: a passage up to room 19 between x 55 and 110, as wide as room 19's
// way down on its left side; a block right of it up to the sloped corner.
constexpr CollisionRect corridor_11_walls[] = {
    wall(-100, 55, -200, 248, 8),  wall(110, 468, -200, 88, 1),   wall(422, 700, -101, 172, 9),
    wall(469, 700, -101, 248, 9),  wall(-100, 55, -200, 248, 8),  wall(-100, 163, -400, -200, 8),
    wall(-100, 700, 410, 700, 3),  wall(469, 700, -101, 248, 9),  wall(-100, 55, -200, 248, 8),
    wall(422, 700, -101, 172, 9),
};
// Shared by rooms 16 and 35.
constexpr CollisionRect sunken_walls[] = {
    wall(-100, 105, -100, 700, 2), wall(478, 700, -200, 246, 9), wall(-100, 700, -100, 88, 8),
    wall(0, 0, 0, 0, 0),           wall(0, 0, 0, 0, 0),           wall(0, 0, 0, 0, 0),
    wall(-100, 700, 304, 700, 6),  wall(0, 0, 0, 0, 0),
};
// Room 19's list. Room 25's differs only in the lower-left wall's x_max (61 against 104) and the
// lower block's x_min (110 against 224).
constexpr CollisionRect open_19_walls[] = {
    wall(-100, 105, -100, 248, 8), wall(-100, 163, -200, 168, 8), wall(-100, 700, -100, 88, 8),
    wall(422, 700, -101, 172, 9),  wall(469, 700, -101, 248, 9),  wall(469, 700, -101, 248, 9),
    wall(-100, 61, 358, 700, 6),   wall(110, 291, 363, 700, 1),   wall(377, 700, 363, 700, 7),
    wall(529, 700, -100, 700, 9),
};
constexpr CollisionRect open_25_walls[] = {
    wall(-100, 105, -100, 248, 8), wall(-100, 163, -200, 168, 8), wall(-100, 700, -100, 88, 8),
    wall(422, 700, -101, 172, 9),  wall(469, 700, -101, 248, 9),  wall(469, 700, -101, 248, 9),
    wall(-100, 104, 358, 700, 6),  wall(224, 291, 363, 700, 1),   wall(377, 700, 363, 700, 7),
    wall(529, 700, -100, 700, 9),
};
// Room 20's list alone. The other dry rooms have their own.
constexpr CollisionRect dry_20_walls[] = {
    wall(-100, 291, -100, 12, 8), wall(377, 700, -100, 12, 9), wall(0, 0, 410, 700, 3), wall(-100, 93, 0, 0, 2),
    wall(513, 700, -100, 302, 9),
};
// Shared by plate rooms 21 and 26.
constexpr CollisionRect pool_plate_walls[] = {
    wall(-100, 700, -100, 88, 8), wall(-200, 700, 358, 700, 6), wall(426, 700, -100, 250, 9), wall(-100, 185, 0, 0, 2),
};
// Shared by the four cover rooms: 22, 28, 39 and 41.
constexpr CollisionRect cover_walls[] = {
    wall(0, 0, -100, 302, 5), wall(0, 0, 410, 700, 3),
};
// Shared by rooms 23 and 29.
constexpr CollisionRect dry_23_walls[] = {
    wall(-100, 208, -100, 12, 8), wall(288, 700, -100, 12, 9), wall(0, 0, 410, 700, 3), wall(487, 700, 0, 0, 4),
    wall(-100, 77, -100, 302, 8),
};
// Shared by rooms 24 and 30.
constexpr CollisionRect bare_plate_walls[] = {
    wall(-100, 208, 354, 700, 6), wall(288, 700, 354, 700, 7), wall(0, 0, -100, 10, 5), wall(485, 700, 0, 0, 4),
    wall(-100, 91, 0, 0, 2),
};
// Shared by rooms 27 and 40.
constexpr CollisionRect dry_27_walls[] = {
    wall(-100, 291, -100, 12, 8),  wall(377, 700, -100, 12, 9), wall(-100, 700, 410, 700, 3),
    wall(-100, 93, -100, 302, 8),  wall(513, 700, -100, 302, 9),
};
// Room 38's list alone.
constexpr CollisionRect mirror_38_walls[] = {
    wall(-100, 700, -200, 246, 5), wall(0, 0, 410, 700, 3), wall(-100, 90, 0, 0, 2), wall(-100, 66, 310, 700, 0),
};
// Room 42's list. It widens bare_plate_walls' first entry to x 291, starts the second at 377 and
// stretches the third from x -100.
constexpr CollisionRect plate_42_walls[] = {
    wall(-100, 291, 354, 700, 6), wall(377, 700, 354, 700, 7), wall(-100, 700, -100, 10, 5),
    wall(485, 700, 0, 0, 4),      wall(-100, 91, 0, 0, 2),
};
// Room 43's list alone.
constexpr CollisionRect mirror_43_walls[] = {
    wall(0, 0, -100, 302, 5), wall(0, 0, 410, 700, 3), wall(-100, 90, 0, 0, 2), wall(-100, 66, 310, 700, 0),
};
// The first six entries equal door_walls.
constexpr CollisionRect green_door_walls[] = {
    wall(-100, 700, -100, 88, 8),  wall(-100, 110, -200, 246, 8), wall(472, 700, -200, 246, 9),
    wall(418, 700, 312, 700, 7),   wall(-100, 102, 304, 700, 6),  wall(-100, 700, 410, 700, 3),
    wall(-100, 42, 304, 700, 2),   wall(527, 700, 0, 0, 4),
};
// Room 45's list.
constexpr CollisionRect gate_walls[] = {
    wall(-100, 105, -100, 248, 8), wall(-100, 163, -200, 168, 8), wall(-100, 700, -100, 88, 8),
    wall(422, 700, -101, 172, 9),  wall(469, 700, -101, 248, 9),  wall(469, 700, -101, 248, 9),
    wall(-100, 61, 358, 700, 0),   wall(110, 291, 363, 700, 0),   wall(524, 700, 0, 0, 4),
    wall(-100, 700, 410, 700, 3),
};
// Shared by rooms 47 and 48.
constexpr CollisionRect end_walls[] = {
    wall(-100, 700, -101, 248, 5), wall(0, 0, 410, 700, 3),
};
// Room 49's list: end_walls plus two entries on the left.
constexpr CollisionRect chest_room_walls[] = {
    wall(-100, 700, -101, 248, 5), wall(0, 0, 410, 700, 3), wall(-100, 25, 0, 0, 2), wall(-100, 61, -100, 278, 8),
};

// ---------------------------------------------------------------------------
// Rooms.

#define MAP(n) "./Maps/Dungeon2/map" #n ".bmp"

// The wall count is taken from the array, so it always matches. hero_keyed defaults to true,
// colour to none and plate_byte to -1, so corridor rows pass only the first six arguments.
template <int N>
constexpr RoomRow room(int number, RoomKind kind, const char* background, float depth, const RoomLayout* shape,
                       const CollisionRect (&walls)[N], bool hero_keyed = true, PuzzleColour colour = COLOUR_NONE,
                       int plate_byte = -1)
{
    // Number, wall count and plate byte are narrowed to int8_t. Room numbers up to 49 and these
    // wall counts fit.
    return {int8_t(number), kind, background, depth, shape, walls, int8_t(N), hero_keyed, colour,
            int8_t(plate_byte)};
}

// Passed as hero_keyed for the mirror and end rooms, so the hero's depth key there does not follow
// his y.
constexpr bool FIXED_KEY = false;

// By room number from 3.
constexpr RoomRow room_rows[] = {
    room(3, ROOM_CORRIDOR, MAP(3), -1000, &crossing, crossing_walls),
    room(4, ROOM_SLOT, MAP(4), -1000, &slot_room, slot_walls, true, COLOUR_PURPLE),
    room(5, ROOM_CORRIDOR, MAP(5), -1000, &corridor_one, corridor_walls),
    room(6, ROOM_DOOR, MAP(6), -1000, &door_room, door_walls, true, COLOUR_PURPLE),
    room(7, ROOM_MIRROR, MAP(7), -2000, &small_mirror, mirror_7_walls, FIXED_KEY),
    room(8, ROOM_MIRROR, MAP(8), -2000, &mirror_room, mirror_walls, FIXED_KEY),
    room(9, ROOM_PLATE, MAP(9), -2000, &guarded_plate, guarded_plate_walls, true, COLOUR_NONE, 2),
    room(10, ROOM_CORRIDOR, MAP(10), -1000, &corridor_two, corridor_10_walls),
    room(11, ROOM_CORRIDOR, MAP(11), -1000, &corridor_two, corridor_11_walls),
    room(12, ROOM_SLOT, MAP(4), -1000, &slot_room, slot_walls, true, COLOUR_GOLD),
    room(13, ROOM_CORRIDOR, MAP(5), -1000, &corridor_deep, corridor_walls),
    room(14, ROOM_MIRROR, MAP(14), -2000, &mirror_room, mirror_14_walls, FIXED_KEY),
    room(15, ROOM_DOOR, MAP(15), -1000, &guarded_door, door_walls, true, COLOUR_GOLD),
    room(16, ROOM_CORRIDOR, MAP(16), -1000, &sunken, sunken_walls),
    room(17, ROOM_MIRROR, MAP(8), -2000, &mirror_room, mirror_walls, FIXED_KEY),
    room(18, ROOM_PLATE, MAP(9), -2000, &guarded_plate, guarded_plate_walls, true, COLOUR_NONE, 4),
    room(19, ROOM_CORRIDOR, MAP(19), -1000, &open_corridor, open_19_walls),
    room(20, ROOM_CORRIDOR, MAP(20), -1000, &dry_corridor, dry_20_walls),
    room(21, ROOM_PLATE, MAP(21), -1000, &pool_plate, pool_plate_walls, true, COLOUR_NONE, 3),
    room(22, ROOM_COVER, MAP(22), -1000, &cover_room, cover_walls, true, COLOUR_GOLD),
    room(23, ROOM_CORRIDOR, MAP(23), -1000, &dry_corridor, dry_23_walls),
    room(24, ROOM_PLATE, MAP(24), -1000, &bare_plate, bare_plate_walls, true, COLOUR_NONE, 0),
    room(25, ROOM_CORRIDOR, MAP(25), -1000, &open_corridor, open_25_walls),
    room(26, ROOM_PLATE, MAP(21), -1000, &pool_plate, pool_plate_walls, true, COLOUR_NONE, 1),
    room(27, ROOM_CORRIDOR, MAP(27), -1000, &dry_corridor, dry_27_walls),
    room(28, ROOM_COVER, MAP(22), -1000, &cover_room, cover_walls, true, COLOUR_PURPLE),
    room(29, ROOM_CORRIDOR, MAP(23), -1000, &dry_corridor, dry_23_walls),
    room(30, ROOM_PLATE, MAP(24), -1000, &bare_plate, bare_plate_walls, true, COLOUR_NONE, 5),
    room(31, ROOM_SLOT, MAP(4), -1000, &slot_room, slot_walls, true, COLOUR_RED),
    room(32, ROOM_CORRIDOR, MAP(5), -1000, &corridor_one, corridor_walls),
    room(33, ROOM_DOOR, MAP(6), -1000, &door_room, door_walls, true, COLOUR_RED),
    room(34, ROOM_SLOT, MAP(4), -1000, &slot_room, slot_walls, true, COLOUR_GREEN),
    room(35, ROOM_CORRIDOR, MAP(16), -1000, &sunken, sunken_walls),
    room(36, ROOM_MIRROR, MAP(8), -2000, &mirror_room, mirror_walls, FIXED_KEY),
    room(37, ROOM_PLATE, MAP(9), -2000, &guarded_plate, guarded_plate_walls, true, COLOUR_NONE, 6),
    room(38, ROOM_MIRROR, MAP(38), -2000, &mirror_room, mirror_38_walls, FIXED_KEY),
    room(39, ROOM_COVER, MAP(22), -1000, &cover_room, cover_walls, true, COLOUR_RED),
    room(40, ROOM_CORRIDOR, MAP(27), -1000, &dry_corridor, dry_27_walls),
    room(41, ROOM_COVER, MAP(22), -1000, &cover_room, cover_walls, true, COLOUR_GREEN),
    room(42, ROOM_PLATE, MAP(42), -1000, &bare_plate, plate_42_walls, true, COLOUR_NONE, 7),
    room(43, ROOM_MIRROR, MAP(43), -2000, &mirror_room, mirror_43_walls, FIXED_KEY),
    room(44, ROOM_DOOR, MAP(44), -1000, &green_door_room, green_door_walls, true, COLOUR_GREEN),
    room(45, ROOM_CORRIDOR, MAP(45), -1000, &gate_corridor, gate_walls),
    room(46, ROOM_BOSS, MAP(46), -1000, &omniclops_room, corridor_walls),
    room(47, ROOM_END, MAP(47), -1000, &end_47, end_walls, FIXED_KEY),
    room(48, ROOM_END, MAP(47), -1000, &end_48, end_walls, FIXED_KEY),
    room(49, ROOM_END, MAP(49), -1000, &end_49, chest_room_walls, FIXED_KEY),
};
#undef MAP

// Room numbers below this have no row.
constexpr int FIRST_CATALOGUED_ROOM = 3;
// With 49 rooms this requires 49 - 3 + 1 = 47 rows.
static_assert(std::size(room_rows) == WATER_ROOM_COUNT - FIRST_CATALOGUED_ROOM + 1, "one row per room from 3");

// ---------------------------------------------------------------------------
// Exits, room by room in the order each room tests them.

constexpr RoomExit water_exits[] = {
    {3, left_of(-15), 31, 605, KEEP},
    {3, area(230, 320, -O, 88), 44, 265, 405},
    {3, area(230, 320, 409, O), 2, 295, 100},
    {3, area(-O, 230, -O, -40), 25, KEEP, 410},
    {3, right_of(610), 4, -10, KEEP},
    {4, left_of(-15), 3, 605, KEEP},
    {4, right_of(610), 5, -10, KEEP},
    {5, left_of(-15), 4, 605, KEEP},
    {5, right_of(607), 10, -10, KEEP},
    {5, area(245, 320, -O, 90, STRICT_Y_MAX), 6, 265, 404},
    {6, area(230, 320, 409, O), 5, 290, 92},
    {6, left_of(-15), 7, 605, KEEP},
    {6, right_of(607), 8, -10, KEEP},
    {7, right_of(610), 6, -10, KEEP},
    {8, left_of(-15), 6, 605, KEEP},
    {9, area(245, 320, 407, O, STRICT_Y_MIN), 6, 290, 90},
    {10, left_of(-15), 5, 605, KEEP},
    {10, right_of(607), 11, -10, KEEP},
    {11, left_of(-15), 10, 605, KEEP},
    {11, right_of(607), 12, -10, KEEP},
    {11, above(-40), 19, KEEP, 420},
    {12, left_of(-15), 11, 605, KEEP},
    {12, right_of(610), 13, -10, KEEP},
    {13, left_of(-15), 12, 605, KEEP},
    {13, right_of(607), 14, -10, KEEP},
    {13, area(245, 320, -O, 90, STRICT_Y_MAX), 15, 265, 404},
    {14, left_of(-15), 13, 605, KEEP},
    {15, area(230, 320, 409, O), 13, KEEP, 92},
    {15, left_of(-15), 16, 605, KEEP},
    {15, right_of(607), 17, -10, KEEP},
    {16, right_of(607), 15, -10, KEEP},
    {17, left_of(-15), 15, 605, KEEP},
    {18, area(245, 320, 407, O, STRICT_Y_MIN), 15, 290, 90},
    {19, left_of(-15), 21, 605, KEEP},
    {19, area(238, O, 440, O), 20, KEEP, -20},
    {19, below(440), 11, KEEP, -20},
    {20, right_of(607), 22, -10, KEEP},
    {20, above(-40), 19, KEEP, 430},
    {21, right_of(607), 19, -10, KEEP},
    {22, left_of(-15), 20, 605, KEEP},
    {22, right_of(607), 23, -10, KEEP},
    {23, left_of(-15), 22, 605, KEEP},
    {23, above(-40), 24, KEEP, 430},
    {24, below(440), 23, KEEP, -20},
    {25, left_of(-15), 26, 605, KEEP},
    {25, area(240, O, 440, O), 27, KEEP, -20},
    {25, below(440), 3, KEEP, -20},
    {26, right_of(607), 25, -10, KEEP},
    {27, left_of(-15), 39, 605, KEEP},
    {27, right_of(607), 28, -10, KEEP},
    {27, above(-40), 25, KEEP, 430},
    {28, left_of(-15), 27, 605, KEEP},
    {28, right_of(607), 29, -10, KEEP},
    {29, left_of(-15), 28, 605, KEEP},
    {29, above(-40), 30, KEEP, 430},
    {30, below(440), 29, KEEP, -20},
    {31, left_of(-15), 32, 605, KEEP},
    {31, right_of(610), 3, -10, KEEP},
    {32, left_of(-15), 34, 605, KEEP},
    {32, right_of(607), 31, -10, KEEP},
    {32, area(245, 320, -O, 90, STRICT_Y_MAX), 33, 265, 404},
    {33, area(230, 320, 409, O), 32, 290, 92},
    {33, left_of(-15), 35, 605, KEEP},
    {33, right_of(607), 36, -10, KEEP},
    {34, left_of(-15), 38, 605, KEEP},
    {34, right_of(610), 32, -10, KEEP},
    {35, right_of(607), 33, -10, KEEP},
    {36, left_of(-15), 33, 605, KEEP},
    {37, area(245, 320, 407, O, STRICT_Y_MIN), 33, 290, 90},
    {38, right_of(607), 34, -10, KEEP},
    {39, left_of(-15), 40, 605, KEEP},
    {39, right_of(607), 27, -10, KEEP},
    {40, left_of(-15), 41, 605, KEEP},
    {40, right_of(607), 39, -10, KEEP},
    {40, above(-40), 42, KEEP, 430},
    {41, left_of(-15), 43, 605, KEEP},
    {41, right_of(607), 40, -10, KEEP},
    {42, below(440), 40, KEEP, -20},
    {43, right_of(607), 41, -10, KEEP},
    {44, area(230, 320, 409, O), 3, 290, 92},
    {45, left_of(-15), 46, 605, KEEP},
    {45, area(230, 320, 409, O), 44, 300, 90},
    {46, left_of(-15), 47, 605, KEEP},
    {46, right_of(607), 45, -10, KEEP},
    {47, right_of(607), 46, -10, KEEP},
    {47, left_of(-15), 48, 605, KEEP},
    {48, right_of(607), 47, -10, KEEP},
    {48, left_of(-15), 49, 605, KEEP},
    {49, right_of(607), 48, -10, KEEP},
};
} // namespace

// Room 3 maps to index 0 and room 49 to index 46, the last row. Any number outside 3 to 49 returns
// null, and the pointer refers to static storage.
const RoomRow* water_room_row(int number)
{
    if (number < FIRST_CATALOGUED_ROOM || number > WATER_ROOM_COUNT)
        return nullptr;
    return &room_rows[number - FIRST_CATALOGUED_ROOM];
}

// count must point to writable storage. It is cleared first, so a room with no rows gets 0 and a
// null return.
const RoomExit* water_room_exits(int number, int* count)
{
    *count = 0;
    const RoomExit* first = nullptr;
    // The whole table is scanned on each call. It is small and not sorted for searching.
    for (const RoomExit& exit : water_exits) {
        if (exit.room != number)
            continue;
        // Only the first matching row is kept as the return value.
        if (!first)
            first = &exit;
        // Every matching row anywhere in the table is counted. A caller reading count rows from
        // the returned pointer gets exactly that room's exits only because each room's rows sit
        // together.
        ++*count;
    }
    return first;
}
