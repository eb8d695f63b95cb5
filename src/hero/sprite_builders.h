// Sprite builders: ready Sprites with their frames and animation rows for a
// room's people and monsters, and the table-driven makers under them that
// start-up and the story scenes use for their own pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/sprite.h"

struct BitmapImage;

// The attribute sets the game's Sprites are made with: a still picture, one
// that shows all its frames in turn, and one that steps through its rows.
constexpr uint32_t STATIC_SPRITE = SPRITE_STATIC | SPRITE_VISIBLE;
constexpr uint32_t CYCLE_SPRITE = SPRITE_CYCLE | SPRITE_VISIBLE;
constexpr uint32_t SEQUENCE_SPRITE = SPRITE_SEQUENCE | SPRITE_VISIBLE;

// Ends every row of an AnimRow table.
constexpr int ROW_END = SPRITE_ROW_END;
constexpr int ANIM_ROW_MAX = 24;

// One frame cut from grid cell (column, row) of a picture. A null picture
// cuts from the picture the cut above loaded; a name loads its file afresh,
// even when the cut above named the same file.
struct FrameCut {
    const char* picture;
    int frame;
    int column;
    int row;
};

// One animation row: its frames in order, ended by ROW_END.
struct AnimRow {
    int row;
    int frames[ANIM_ROW_MAX];
};

// Told of every picture the makers load (the tests count them); null: nobody.
using PictureObserver = void (*)(const char* picture);
extern PictureObserver build_picture_observer;

// Loads `picture` into shared_bitmap_file; 1, or 0 when it cannot be read.
int build_picture_load(const char* picture);
// Creates the Sprite at (0,0) with frame surfaces in system memory, colour
// key 0 and 16 bits per pixel.
int build_sprite(Sprite* sprite, int width, int height, int frame_count, uint32_t attributes);
// Cuts the frames, loading each named picture and unloading it after its cuts.
void build_frames(Sprite* sprite, const FrameCut* cuts, int count);
// Stores the rows; a row's length is counted up to its ROW_END.
void build_rows(Sprite* sprite, const AnimRow* rows, int count);
// A one-frame static and visible Sprite at (0,0) from grid cell (column, row)
// of `picture`; 1, or 0 when the picture does not load (the Sprite then
// exists without a picture and draws nothing).
int build_cell(Sprite* sprite, const char* picture, int width, int height, int column, int row);
// A one-frame static and visible Sprite from cell (0,0) of `picture`, at (x, y).
void build_card(Sprite* sprite, const char* picture, int width, int height, int x = 0, int y = 0);
// A 16-bit BitmapImage at (x, y) filled from pixel (0,0) of `picture`.
void build_bitmap(BitmapImage* image, const char* picture, int width, int height, int x = 0, int y = 0);

// A Sprite described whole: its size, frame slots and attributes, its cuts
// and rows, the ticks a step and the row selected.
struct SpriteRecipe {
    Sprite* sprite;
    int width, height;
    int frame_slots;
    uint32_t attributes;
    const FrameCut* cuts;
    int cut_count;
    const AnimRow* rows;
    int row_count;
    int ticks_per_step;
    int animation;
};

// A table and its length, as a recipe takes its cuts and rows.
#define BUILD_TABLE(table) table, int(std::size(table))

// Makes the Sprite of a recipe at (0,0).
void build_from_recipe(const SpriteRecipe& recipe);

template <size_t N>
void build_frames(Sprite* sprite, const FrameCut (&cuts)[N])
{
    build_frames(sprite, cuts, int(N));
}

template <size_t N>
void build_rows(Sprite* sprite, const AnimRow (&rows)[N])
{
    build_rows(sprite, rows, int(N));
}

// monster_sprite_build flags.
constexpr int MONSTER_BUILD_MELEE = 1;        // row 5, the melee
constexpr int MONSTER_BUILD_ALT_WALK = 2;     // the second forms of walking rows 8 and 9

// A 56x72 standing person with 5 frames that blinks.
void npc_sprite_build_simple(Sprite* sprite, const char* file);
// A 56x72 walking person with 11 frames: row 0 stands, rows 1 to 3 walk.
void npc_sprite_build(Sprite* sprite, const char* file);
// A battle monster of 35 frame slots from eight pictures (the callers pass a
// set's pictures 0, 1, 3, 2, 5, 4, 6 and its left-facing picture 0). Rows:
// 0 idle, 2 hurt, 3 death, 5 melee (MONSTER_BUILD_MELEE only), 6 guard, 7 to
// 9 walking, 11 special, 12 patrol idle. `extra` is never read.
void monster_sprite_build(const char* file0, const char* file1, const char* file2, const char* file3,
                          const char* file4, const char* file5, const char* file6, const char* file7,
                          Sprite* sprite, float width, float height, int extra, int flags);
// A 200x144 boss of 36 frame slots, one whole picture a frame: rows 0 idle,
// 2 hurt, 3 death, 6 guard; the caller adds its own.
void boss_sprite_build(const char* file0, const char* file1, const char* file2, const char* file3,
                       const char* file4, const char* file5, const char* file6, const char* file7,
                       const char* file8, const char* file9, const char* file10, const char* file11,
                       const char* file12, const char* file13, Sprite* sprite);
