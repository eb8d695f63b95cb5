/*
 * Runs the water-channel puzzle from eight bytes of hero_state.puzzle_flags, two per colour; the
 * plates toggle these bytes and every other piece only reads them. At a room's set-up,
 * water_puzzle_piece_make builds the plate, slot, cover or door from the tables below and starts
 * it in the frame the bytes call for. On each draw pass, water_puzzle_draw tests the plate under
 * the hero, runs the slot's water or the cover's animation, and shows or hides the room's water
 * strips. Door rooms go through water_door_frame, which slides an allowed door open over many
 * frames while holding the hero and then lets him through to the room behind. door_open and
 * plate_latch are the only state kept outside the flags.
 */
#include "scenes/second_dungeon/water_puzzle.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_control.h"
#include "hero/hero_hold.h"
#include "hero/hero_state.h"
#include "hero/sprite_builders.h"
#include "platform/sound.h"
#include "scenes/scene_shared.h"
#include "scenes/second_dungeon/water_monsters.h"
#include "scenes/second_dungeon/water_rooms.h"
#include "scenes/second_dungeon/water_shared.h"

// Per colour, set when a door's slide ends; door_make clears it when the hero arrives from
// anywhere but that door's room behind, or when the door's plate test fails.
uint8_t door_open[DOOR_COUNT];
// Edge detector for the plates: 1 while the hero stands in a plate's zone, so one step toggles the
// byte once rather than on every frame.
uint8_t plate_latch;

namespace {

// What each colour has in each of its rooms.
struct ColourRow {
    // The values down the table are 0, 2, 4 and 6, so each colour owns a pair of bytes and all
    // stay below 8, the range water_plate_down accepts.
    int8_t plate_a;                    // puzzle_flags byte; plate B's is the next
    // The still picture, then the two flowing frames that slot_make's row cycles.
    const char* slot_frames[3];
    // Frame 0 reuses the slot's first picture as the open channel, frames 1 to 3 show the cover
    // moving, and frame 4 is the raised cover.
    const char* cover_frames[5];
    const char* door;
    int8_t room_behind;                // the room behind the door
};

#define D2(name) "./Maps/Dungeon2/" name

// By PuzzleColour.
constexpr ColourRow colour_rows[] = {
    {0,
     {D2("purple_slot.bmp"), D2("purple_slot1.bmp"), D2("purple_slot2.bmp")},
     {D2("purple_slot.bmp"), D2("purple_slot_cover1.bmp"), D2("purple_slot_cover2.bmp"),
      D2("purple_slot_cover3.bmp"), D2("purple_slot1_w.bmp")},
     D2("purple_door.bmp"), 9},
    {2,
     {D2("gold_slot1.bmp"), D2("gold_slot2.bmp"), D2("gold_slot3.bmp")},
     {D2("gold_slot1.bmp"), D2("gold_slot_cover1.bmp"), D2("gold_slot_cover2.bmp"), D2("gold_slot_cover3.bmp"),
      D2("gold_slot1_w.bmp")},
     D2("golden_door.bmp"), 18},
    {4,
     {D2("red_slot1.bmp"), D2("red_slot2.bmp"), D2("red_slot3.bmp")},
     {D2("red_slot1.bmp"), D2("red_slot_cover_1.bmp"), D2("red_slot_cover_2.bmp"), D2("red_slot_cover_3.bmp"),
      D2("red_slot1_w.bmp")},
     D2("red_door.bmp"), 37},
    {6,
     {D2("green_slot1.bmp"), D2("green_slot2.bmp"), D2("green_slot3.bmp")},
     {D2("green_slot1.bmp"), D2("green_slot_cover_1.bmp"), D2("green_slot_cover_2.bmp"),
      D2("green_slot_cover_3.bmp"), D2("green_slot1_w.bmp")},
     D2("green_door.bmp"), 45},
};

// Where the hero steps on a plate.
constexpr HeroArea upper_zone = area(256, 336, -AREA_OPEN, 32);
constexpr HeroArea middle_zone = area(256, 331, 96, 112, STRICT_Y_MIN);

// Maps a plate room to its two cells in plates.bmp and to the zone that presses it; plate_row
// looks a row up by room number.
struct PlateRow {
    int8_t room;
    int8_t down_column, down_row;   // frame 0, shown while the byte is 1
    int8_t up_column, up_row;       // frame 1, shown while it is 0
    const HeroArea* zone;
};

// One row per plate room; the room's own RoomRow carries the byte that its plate toggles.
constexpr PlateRow plate_rows[] = {
    {9, 0, 0, 1, 0, &upper_zone},
    {37, 3, 0, 2, 0, &upper_zone},
    {18, 3, 1, 2, 1, &upper_zone},
    {24, 1, 1, 0, 1, &upper_zone},
    {21, 0, 2, 1, 2, &middle_zone},
    {42, 3, 2, 2, 2, &upper_zone},
    {26, 1, 3, 0, 3, &middle_zone},
    {30, 3, 3, 2, 3, &upper_zone},
};

constexpr int PLATE_FRAME_DOWN = 0;
constexpr int PLATE_FRAME_UP = 1;
constexpr int SLOT_FRAME_FLOWING = 1;
constexpr int COVER_FRAME_OPEN = 0;      // the water runs through
constexpr int COVER_FRAME_SHUT = 1;
// The raise row ends here when plate A is up, and the close-over row ends at COVER_FRAME_OPEN when
// A is down; cover_step releases the hero at either end.
constexpr int COVER_FRAME_RAISED = 4;
constexpr int COVER_ROW_CLOSE_OVER = 0;  // {1, 2, 3, 0}
constexpr int COVER_ROW_RAISE = 1;       // {1, 2, 3, 4}
constexpr float DOOR_SHUT_Y = -20.0f;
constexpr float DOOR_OPEN_Y = -200.0f;
// The door rises from -20 to -200 at 2.5 per frame: 180 / 2.5 = 72 frames with the hero held.
constexpr float DOOR_STEP = 2.5f;
constexpr float DOOR_X = 255.0f;
// Zone in which an allowed door lets the hero through; water_door_passage tests it.
constexpr HeroArea door_passage = area(230, 320, -AREA_OPEN, 88);
constexpr float BEHIND_DOOR_X = 265.0f;
constexpr float BEHIND_DOOR_Y = 406.0f;

// The slot, the waterfall and the strip of a slot room; the strip, its
// copies, the waterfall and the cover of a cover room.
constexpr int SLOT_SLOT = 3;
constexpr int SLOT_WATERFALL = 9;
constexpr int SLOT_STRIP = 10;
constexpr int COVER_STRIP = 3;
constexpr int COVER_WATERFALL = 4;
constexpr int COVER_STRIP_LOW = 7;
constexpr int COVER_STRIP_LOWER = 8;
constexpr int COVER_COVER = 9;

// Indexes by colour; a negative colour reads row 0, and the colour must be below 4, the number of
// rows.
const ColourRow& colour_row(PuzzleColour colour)
{
    return colour_rows[colour < 0 ? 0 : colour];
}

// Linear search; returns null for a room without a plate, which plate_make and plate_step treat as
// nothing to do.
const PlateRow* plate_row(int room)
{
    for (const PlateRow& row : plate_rows)
        if (row.room == room)
            return &row;
    return nullptr;
}

bool both_plates_down(PuzzleColour colour)
{
    // Plate A's byte and the next one, plate B's, must both read 1.
    const int a = water_plate_a_byte(colour);
    return water_plate_down(a) && water_plate_down(a + 1);
}

Sprite& pool(int slot)
{
    return room_sprite_pool[slot];
}

// The pool slot of the room's puzzle piece.
int puzzle_slot(const RoomRow& row)
{
    // Takes the first PIECE_PUZZLE in the layout; a layout without one yields slot 0, the
    // background's slot.
    for (int i = 0; i < row.layout->piece_count; ++i)
        if (row.layout->pieces[i].kind == PIECE_PUZZLE)
            return row.layout->pieces[i].slot;
    return 0;
}

// Each frame the whole of its picture's first cell.
void frames_from(Sprite* sprite, const char* const* files, int count)
{
    // Frame n takes cell (0, 0) of files[n]; each cut names its own file, so water_sprite_cut
    // reloads a picture for every frame.
    for (int frame = 0; frame < count; ++frame) {
        const WaterCut cut = {files[frame], int8_t(frame), 0, 0, false};
        water_sprite_cut(sprite, &cut, 1);
    }
}

void plate_make(const RoomRow& room, Sprite* plate)
{
    const PlateRow* row = plate_row(room.room);
    if (!row)
        return;
    // The second cut's null file reuses plates.bmp, which the first cut has already loaded.
    const WaterCut cuts[] = {
        {"./Maps/Dungeon2/plates.bmp", PLATE_FRAME_DOWN, row->down_column, row->down_row, false},
        {nullptr, PLATE_FRAME_UP, row->up_column, row->up_row, false},
    };
    water_sprite_make(plate, 70, 44, 5, CYCLE_SPRITE, WATER_LIFE_ROOM);
    water_sprite_cut(plate, cuts, 2);
    // Starts in the frame the byte already shows, so a plate pressed on an earlier visit looks
    // down on re-entry.
    plate->current_frame = water_plate_down(room.plate_byte) ? PLATE_FRAME_DOWN : PLATE_FRAME_UP;
}

void slot_make(const RoomRow& room, Sprite* slot)
{
    // Once flowing, the slot loops frames 1 and 2 at 4 ticks each; frame 0 stays while either
    // plate is up, because slot_step animates only when both are down.
    static constexpr int flow[] = {1, 2};
    water_sprite_make(slot, 240, 144, 3, SEQUENCE_SPRITE, WATER_LIFE_ROOM);
    frames_from(slot, colour_row(room.colour).slot_frames, 3);
    water_sprite_row(slot, 0, flow, 2);
    sprite_set_anim_speed(slot, 4);
    sprite_set_animation(slot, 0);
    if (both_plates_down(room.colour))
        slot->current_frame = SLOT_FRAME_FLOWING;
}

void cover_make(const RoomRow& room, Sprite* cover)
{
    static constexpr int close_over[] = {1, 2, 3, 0};
    static constexpr int raise[] = {1, 2, 3, 4};
    water_sprite_make(cover, 240, 144, 5, SEQUENCE_SPRITE, WATER_LIFE_ROOM);
    frames_from(cover, colour_row(room.colour).cover_frames, 5);
    water_sprite_row(cover, COVER_ROW_CLOSE_OVER, close_over, 4);
    water_sprite_row(cover, COVER_ROW_RAISE, raise, 4);
    sprite_set_anim_speed(cover, 4);
    const int a = water_plate_a_byte(room.colour);
    // With plate B up the cover sits shut and gets no animation row, and cover_step never animates
    // it in that state.
    if (!water_plate_down(a + 1)) {
        cover->current_frame = COVER_FRAME_SHUT;
        return;
    }
    // With B down the cover replays its motion on entry: the row ending at 0 (open) when A is also
    // down, otherwise the row ending at 4 (raised). cover_step steps it while the hero is held.
    sound_play(snd_monster_heal2, 0);
    sprite_set_animation(cover, water_plate_down(a) ? COVER_ROW_CLOSE_OVER : COVER_ROW_RAISE);
}

void door_make(const RoomRow& room, Sprite* door)
{
    const ColourRow& colour = colour_row(room.colour);
    uint8_t& open = door_open[room.colour];
    water_sprite_make(door, 190, 190, 1, STATIC_SPRITE, WATER_LIFE_ROOM);
    const WaterCut cut = {colour.door, 0, 0, 0, false};
    water_sprite_cut(door, &cut, 1);
    door->x = DOOR_X;
    door->y = DOOR_SHUT_Y;
    // previous_room still names the room just left, because room_setup writes it only after the
    // pieces are built; arriving from any other room shuts the door.
    if (previous_room != colour.room_behind)
        open = 0;
    // The green door asks its whole condition; the others only their plate B.
    const bool may_stand_open = room.colour == COLOUR_GREEN ? water_door_condition(COLOUR_GREEN)
                                                            : water_plate_down(colour.plate_a + 1);
    if (!may_stand_open) {
        open = 0;
        door->y = DOOR_SHUT_Y;
    } else if (open) {
        door->y = DOOR_OPEN_Y;
    }
}

void plate_step(const RoomRow& room, Sprite* plate)
{
    const PlateRow* row = plate_row(room.room);
    if (!row)
        return;
    // In a monster room no plate is tested during a battle, and the latch keeps whatever value it
    // had.
    const bool guarded = water_monster_room(room.room);
    if (!(guarded && battle_record.battle_active)) {
        const Sprite* hero = hero_state.field_sprite;
        // Leaving the zone re-arms the latch. For example, stepping on with the byte at 0 sets the
        // byte to 1 and the latch to 1; standing still then changes nothing until the hero steps
        // off and back on.
        if (!hero_area_holds(*row->zone, hero->x, hero->y)) {
            plate_latch = 0;
        } else if (plate_latch == 0) {
            uint8_t& byte = hero_state.puzzle_flags[room.plate_byte];
            byte = byte ? 0 : 1;
            sound_play(snd_monster_heal2, 0);
            plate_latch = 1;
        }
    }
    // The frame follows the byte on every pass, including passes where the test is skipped.
    plate->current_frame = water_plate_down(room.plate_byte) ? PLATE_FRAME_DOWN : PLATE_FRAME_UP;
}

void slot_step(const RoomRow& room)
{
    // With both plates down the slot cycles its flowing frames; otherwise the waterfall and the
    // strip below it stay hidden.
    if (both_plates_down(room.colour)) {
        sprite_animate(&pool(SLOT_SLOT));
    } else {
        sprite_hide(&pool(SLOT_WATERFALL));
        sprite_hide(&pool(SLOT_STRIP));
    }
}

void cover_step(const RoomRow& room)
{
    const int a_byte = water_plate_a_byte(room.colour);
    const bool a = water_plate_down(a_byte);
    const bool b = water_plate_down(a_byte + 1);
    // Every pass starts with all water pieces hidden and the cover shown, then adds what the
    // plates allow. A down alone shows the upper strip and waterfall with the cover gone. A and B
    // down show the upper strip and both lower strips in place of the waterfall. A up leaves only
    // the cover.
    Sprite* cover = &pool(COVER_COVER);
    for (int slot : {COVER_STRIP, COVER_WATERFALL, COVER_STRIP_LOW, COVER_STRIP_LOWER})
        sprite_hide(&pool(slot));
    sprite_show(cover);
    if (a) {
        if (!b)
            sprite_hide(cover);
        sprite_show(&pool(COVER_STRIP));
        sprite_show(&pool(COVER_WATERFALL));
    }
    if (a && b) {
        sprite_show(&pool(COVER_STRIP_LOW));
        sprite_show(&pool(COVER_STRIP_LOWER));
        sprite_hide(&pool(COVER_WATERFALL));
    }
    // The cover runs to its last frame with the hero held.
    int frame = cover->current_frame;
    // Until the row reaches its end, the hero is held and his run stopped, one animation step per
    // pass. For example, with A and B down the close-over row steps 1, 2, 3, 0, and the hold ends
    // when 0 appears. With B up the frame stays at COVER_FRAME_SHUT and this branch never runs.
    if ((frame != COVER_FRAME_OPEN && b && a) || (frame != COVER_FRAME_RAISED && b && !a)) {
        hold_open(&hero_state, HOLD_COVER);
        hero_run_anim = 0;
        hero_running = 0;
        sprite_animate(cover);
        frame = cover->current_frame;
    }
    if (frame == COVER_FRAME_OPEN || frame == COVER_FRAME_RAISED)
        hold_close(&hero_state, HOLD_COVER);
}

} // namespace

#undef D2

int water_plate_a_byte(PuzzleColour colour)
{
    return colour_row(colour).plate_a;
}

bool water_plate_down(int byte)
{
    // A byte counts as down only when it holds exactly 1; indices outside 0 to 7 read as up.
    return byte >= 0 && byte < 8 && hero_state.puzzle_flags[byte] == 1;
}

bool water_door_condition(PuzzleColour colour)
{
    if (colour != COLOUR_GREEN)
        return both_plates_down(colour);
    // Green also needs purple's bytes 0 and 1 and red's bytes 4 and 5 up, following the byte pairs
    // in colour_rows.
    return both_plates_down(COLOUR_GOLD) && both_plates_down(COLOUR_GREEN) &&
           !water_plate_down(0) && !water_plate_down(1) && !water_plate_down(4) && !water_plate_down(5);
}

// water_sprite_make frees a tracked sprite already in the slot before rebuilding it, so calling
// this again on the same slot replaces the piece.
void water_puzzle_piece_make(const RoomRow& row, int slot, float x, float y)
{
    Sprite* piece = &pool(slot);
    switch (row.kind) {
    case ROOM_PLATE: plate_make(row, piece); break;
    case ROOM_SLOT: slot_make(row, piece); break;
    case ROOM_COVER: cover_make(row, piece); break;
    case ROOM_DOOR: door_make(row, piece); return;   // the door places itself
    default: return;
    }
    piece->x = x;
    piece->y = y;
}

const char* water_puzzle_background(const RoomRow& row)
{
    if (row.kind != ROOM_COVER)
        return row.background;
    const int a = water_plate_a_byte(row.colour);
    // With A down and B up, cover_step hides the cover sprite, and this different picture serves
    // as the background; every other state and room keeps the row's background.
    return water_plate_down(a) && !water_plate_down(a + 1) ? "./Maps/Dungeon2/map22a.bmp" : row.background;
}

void water_puzzle_draw(const RoomRow& row)
{
    switch (row.kind) {
    case ROOM_PLATE: plate_step(row, &pool(puzzle_slot(row))); break;
    case ROOM_SLOT: slot_step(row); break;
    case ROOM_COVER: cover_step(row); break;
    default: break;
    }
}

int water_door_passage(const RoomRow& row, float x, float y)
{
    // Requires the door's condition, not door_open; during the slide water_door_frame holds the
    // hero and skips this test.
    if (row.kind != ROOM_DOOR || !water_door_condition(row.colour) || !hero_area_holds(door_passage, x, y))
        return 0;
    return colour_row(row.colour).room_behind;
}

void water_door_passage_place(Sprite* hero)
{
    hero->x = BEHIND_DOOR_X;
    hero->y = BEHIND_DOOR_Y;
}

// The order matters. A free hero standing in the passage of an allowed door leaves first, and the
// frame ends with 1. Otherwise an allowed door that is not yet open rises 2.5 per call, holding
// the hero, until it clamps at DOOR_OPEN_Y and door_open is set.
int water_door_frame(const RoomRow& row)
{
    const bool condition = water_door_condition(row.colour);
    const Sprite* hero = hero_state.field_sprite;
    const int behind = hero_held(&hero_state) ? 0 : water_door_passage(row, hero->x, hero->y);
    if (behind) {
        dungeon_room_leave(behind, BEHIND_DOOR_X, BEHIND_DOOR_Y);
        return 1;
    }
    uint8_t& open = door_open[row.colour];
    Sprite* door = &pool(puzzle_slot(row));
    if (open || !condition)
        return 0;
    // water_sound_loop starts the quake only when its status is 0, so repeated calls during the
    // slide don't restart it.
    water_sound_loop(snd_quake);
    door->y -= DOOR_STEP;
    hold_open(&hero_state, HOLD_GATE);
    hero_running = 0;
    hero_run_anim = 0;
    if (door->y <= DOOR_OPEN_Y) {
        door->y = DOOR_OPEN_Y;
        open = 1;
        hold_close(&hero_state, HOLD_GATE);
        sound_stop(snd_quake);
    }
    return 0;
}

void water_door_plain_exit(const RoomRow& row)
{
    // Only a door room whose door stands open sounds the quake, once, when the hero leaves by an
    // edge exit.
    if (row.kind != ROOM_DOOR || !door_open[row.colour])
        return;
    // The gold door's room asks first whether the quake is silent.
    if (row.colour == COLOUR_GOLD && sound_status(snd_quake) != 0)
        return;
    sound_play(snd_quake, 0);
}

void water_puzzle_clear()
{
    // Clears every byte of puzzle_flags and every door_open entry; plate_latch keeps its value.
    for (uint8_t& flag : hero_state.puzzle_flags)
        flag = 0;
    for (uint8_t& open : door_open)
        open = 0;
}
