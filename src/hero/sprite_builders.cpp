/*
 * Builds Sprites and bitmaps from picture files through one shared bitmap file. Each builder loads
 * a picture into shared_bitmap_file, cuts cells from it into frames and unloads it, so one picture
 * is loaded at a time and none stays loaded after a builder returns. build_from_recipe runs the
 * steps in a fixed order: create, cut frames, load animation rows, set speed, pick the first
 * animation. The NPC and monster builders follow the same order with their own tables; the boss
 * builder stops after setting the speed. In the monster tables, flags decide which frames are cut
 * and which variant of a row is loaded. build_picture_observer, when set, sees every picture name
 * before it is loaded.
 */
#include "hero/sprite_builders.h"

#include "platform/bitmap.h"
#include "platform/display.h"

// Empty by default; when set, it is told each picture name just before the load.
PictureObserver build_picture_observer;

int build_picture_load(const char* picture)
{
    if (build_picture_observer)
        build_picture_observer(picture);
    // Returns the load's result, which build_cell uses to decide whether to cut a frame.
    return bitmap_file_load(&shared_bitmap_file, picture);
}

int build_sprite(Sprite* sprite, int width, int height, int frame_count, uint32_t attributes)
{
    // Every builder creates its sprite at position 0,0 in system memory.
    return sprite_create(sprite, 0, 0, width, height, frame_count, attributes, SURFACE_SYSTEM_MEMORY, 0, 16);
}

void build_frames(Sprite* sprite, const FrameCut* cuts, int count)
{
    for (int i = 0; i < count; ++i) {
        // A cut with a picture swaps the shared file; a null picture reuses the file already
        // loaded. The first cut must therefore name one.
        if (cuts[i].picture) {
            bitmap_file_unload(&shared_bitmap_file);
            build_picture_load(cuts[i].picture);
        }
        sprite_load_frame(sprite, &shared_bitmap_file, cuts[i].frame, cuts[i].column, cuts[i].row, 0);
    }
    // Unloads once at the end, so the last picture does not stay loaded.
    bitmap_file_unload(&shared_bitmap_file);
}

void build_rows(Sprite* sprite, const AnimRow* rows, int count)
{
    for (int i = 0; i < count; ++i) {
        int length = 0;
        // Counts frames up to ROW_END, stopping at ANIM_ROW_MAX if no terminator is found. {6, 3,
        // 5, 3, ROW_END} gives a length of 4.
        while (length < ANIM_ROW_MAX && rows[i].frames[length] != ROW_END)
            ++length;
        sprite_load_animation(sprite, rows[i].row, length, rows[i].frames);
    }
}

void build_from_recipe(const SpriteRecipe& recipe)
{
    build_sprite(recipe.sprite, recipe.width, recipe.height, recipe.frame_slots, recipe.attributes);
    build_frames(recipe.sprite, recipe.cuts, recipe.cut_count);
    build_rows(recipe.sprite, recipe.rows, recipe.row_count);
    sprite_set_anim_speed(recipe.sprite, recipe.ticks_per_step);
    sprite_set_animation(recipe.sprite, recipe.animation);
}

int build_cell(Sprite* sprite, const char* picture, int width, int height, int column, int row)
{
    // A failed load still creates the single-frame sprite; only the frame cut is skipped, and the
    // result is returned.
    const int loaded = build_picture_load(picture);
    build_sprite(sprite, width, height, 1, STATIC_SPRITE);
    if (loaded)
        sprite_load_frame(sprite, &shared_bitmap_file, 0, column, row, 0);
    bitmap_file_unload(&shared_bitmap_file);
    return loaded;
}

void build_card(Sprite* sprite, const char* picture, int width, int height, int x, int y)
{
    // Always takes cell (0,0) of the picture and then places the sprite; the load result is
    // dropped.
    build_cell(sprite, picture, width, height, 0, 0);
    sprite_set_position(sprite, x, y);
}

void build_bitmap(BitmapImage* image, const char* picture, int width, int height, int x, int y)
{
    build_picture_load(picture);
    bitmap_create(image, x, y, width, height, 16);
    bitmap_load_image(image, &shared_bitmap_file, 0, 0, 1);
    bitmap_file_unload(&shared_bitmap_file);
}

// The builders' frames name a picture by its place in the argument list.
struct IndexedCut {
    // A cut is kept only when every bit of required is set in the builder's flags.
    int required;    // the flags the cut needs; 0: always
    // Index into the files array that the builder passes in.
    int file;
    int frame;
    int column;
    int row;
};

// The builders' rows, with the flags that add or replace them.
struct FlaggedRow {
    int required;    // flags that must all be set
    int excluded;    // flags that must all be clear
    AnimRow row;
};

// Shared animation speed for the NPC, monster and boss sprites.
static const int anim_speed = 4;

// Cuts the table's frames whose flags are set, loading a file whenever the
// cut before took another file (or was left out).
static void build_indexed_frames(Sprite* sprite, const char* const* files, const IndexedCut* cuts, int count,
                                 int flags)
{
    const int max_cuts = 64;
    FrameCut chosen[max_cuts];
    int n = 0;
    int last_file = -1;
    // Cuts beyond 64 are dropped. Consecutive kept cuts from one file load it once: monster_cuts'
    // first two cuts both use file 0, so the second gets a null picture.
    for (int i = 0; i < count && n < max_cuts; ++i) {
        if ((cuts[i].required & flags) != cuts[i].required) {
            // A skipped cut forces the next kept cut to name its file again.
            last_file = -1;
            continue;
        }
        const char* picture = cuts[i].file != last_file ? files[cuts[i].file] : nullptr;
        chosen[n++] = FrameCut{picture, cuts[i].frame, cuts[i].column, cuts[i].row};
        last_file = cuts[i].file;
    }
    build_frames(sprite, chosen, n);
}

static void build_flagged_rows(Sprite* sprite, const FlaggedRow* rows, int count, int flags)
{
    // A row is loaded when all required flags are set and none of its excluded ones. Rows 8 and 9
    // each have two variants split on ALT_WALK, so exactly one of each pair is loaded.
    for (int i = 0; i < count; ++i)
        if ((rows[i].required & flags) == rows[i].required && (rows[i].excluded & flags) == 0)
            build_rows(sprite, &rows[i].row, 1);
}

static const int npc_width = 56;
static const int npc_height = 72;

// Frame 0 with frame 4 shown once: a blink.
static constexpr AnimRow npc_blink_row = {0, {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, ROW_END}};

// Frames first to first + count - 1 from cells (0, row) to (count - 1, row)
// of the loaded picture.
static void cut_cell_row(Sprite* sprite, int first, int row, int count)
{
    // Assumes the picture is already in shared_bitmap_file; the caller loads and unloads it.
    for (int column = 0; column < count; ++column)
        sprite_load_frame(sprite, &shared_bitmap_file, first + column, column, row, 0);
}

// Rows 1 to 3 alternate the walk frames 5 to 10 with frames from the first cell row: row 3 shows
// 9, 0, 10, 0.
static constexpr AnimRow npc_walk_rows[] = {
    npc_blink_row,
    {1, {6, 3, 5, 3, ROW_END}},
    {2, {7, 2, 8, 2, ROW_END}},
    {3, {9, 0, 10, 0, ROW_END}},
};

void npc_sprite_build_simple(Sprite* sprite, const char* file)
{
    // Five frames, cells 0 to 4 of the picture's first row, and only the blink row.
    build_sprite(sprite, npc_width, npc_height, 5, SEQUENCE_SPRITE);
    build_picture_load(file);
    cut_cell_row(sprite, 0, 0, 5);
    bitmap_file_unload(&shared_bitmap_file);
    build_rows(sprite, &npc_blink_row, 1);
    sprite_set_anim_speed(sprite, anim_speed);
    sprite_set_animation(sprite, 0);
}

void npc_sprite_build(Sprite* sprite, const char* file)
{
    // Eleven frames: 0 to 4 from the picture's first row, 5 to 10 from its second.
    build_sprite(sprite, npc_width, npc_height, 11, SEQUENCE_SPRITE);
    build_picture_load(file);
    cut_cell_row(sprite, 0, 0, 5);
    cut_cell_row(sprite, 5, 1, 6);
    bitmap_file_unload(&shared_bitmap_file);
    build_rows(sprite, npc_walk_rows);
    sprite_set_anim_speed(sprite, anim_speed);
    sprite_set_animation(sprite, 0);
}

static const int monster_frame_slots = 35;
constexpr int MELEE = MONSTER_BUILD_MELEE;
constexpr int ALT_WALK = MONSTER_BUILD_ALT_WALK;

// Files by argument: 0 to 7.
static constexpr IndexedCut monster_cuts[] = {
    {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0},
    {0, 1, 2, 0, 1}, {0, 1, 3, 1, 1},
    {0, 1, 4, 0, 0}, {0, 1, 5, 1, 0},
    {0, 3, 6, 0, 0}, {0, 3, 7, 1, 0}, {0, 3, 8, 0, 1}, {0, 3, 9, 1, 1},
    {0, 2, 10, 0, 0},
    {0, 1, 11, 0, 1}, {0, 1, 12, 1, 1},
    {0, 2, 13, 1, 0}, {0, 2, 14, 0, 1},
    {0, 4, 15, 0, 0}, {0, 4, 16, 1, 0}, {0, 4, 17, 0, 1},
    {0, 5, 18, 0, 1}, {0, 5, 19, 1, 1},
    {0, 5, 20, 0, 0}, {0, 5, 21, 1, 0},
    {0, 5, 22, 0, 1}, {0, 5, 23, 1, 1},
    {ALT_WALK, 7, 25, 1, 0},
    // The melee cuts frames 13 and 14 again; 24 and 26 are the same picture.
    {MELEE, 2, 13, 1, 0}, {MELEE, 2, 14, 0, 1}, {MELEE, 2, 24, 1, 1}, {MELEE, 2, 26, 1, 1},
    {0, 6, 27, 0, 0}, {0, 6, 28, 1, 0},
    {0, 0, 29, 0, 1}, {0, 0, 30, 1, 1},
};

static constexpr FlaggedRow monster_rows[] = {
    {0, 0, {0, {0, 0, 0, 0, 1, 1, 1, 1, ROW_END}}},                      // idle
    {0, 0, {1, {2, 2, 2, 2, 3, 3, 3, 3, ROW_END}}},
    {0, 0, {2, {4, 5, ROW_END}}},                                        // hurt
    {0, 0, {3, {6, 7, 8, 9, 10, ROW_END}}},                              // death
    {0, 0, {4, {11, 12, ROW_END}}},
    {MELEE, 0, {5, {14, 14, 26, 26, 13, 13, 26, 26, 24, ROW_END}}},      // melee
    {0, 0, {6, {15, 16, 17, 17, 17, 17, 17, 17, 16, 15, ROW_END}}},      // guard
    {0, 0, {7, {18, 18, 18, 18, 19, 19, 19, 19, ROW_END}}},              // walking
    {0, ALT_WALK, {8, {20, 20, 21, 21, ROW_END}}},
    {ALT_WALK, 0, {8, {20, 20, 0, 0, 21, 21, 0, 0, ROW_END}}},
    {0, ALT_WALK, {9, {23, 23, 23, 23, 22, 22, 22, 22, ROW_END}}},
    {ALT_WALK, 0, {9, {25, 25, 23, 23, 25, 25, 22, 22, ROW_END}}},
    {0, 0, {10, {0, ROW_END}}},
    {0, 0, {11, {27, 27, 28, 28, ROW_END}}},                             // special
    {0, 0, {12, {29, 29, 29, 29, 30, 30, 30, 30, ROW_END}}},             // patrol idle
};

// Width and height are truncated to int, and the unnamed int is ignored. flags picks the MELEE and
// ALT_WALK variants.
void monster_sprite_build(const char* file0, const char* file1, const char* file2, const char* file3,
                          const char* file4, const char* file5, const char* file6, const char* file7,
                          Sprite* sprite, float width, float height, int, int flags)
{
    const char* const files[] = {file0, file1, file2, file3, file4, file5, file6, file7};
    build_sprite(sprite, int(width), int(height), monster_frame_slots, SEQUENCE_SPRITE);
    build_indexed_frames(sprite, files, monster_cuts, int(sizeof monster_cuts / sizeof monster_cuts[0]), flags);
    build_flagged_rows(sprite, monster_rows, int(sizeof monster_rows / sizeof monster_rows[0]), flags);
    sprite_set_anim_speed(sprite, anim_speed);
    sprite_set_animation(sprite, 0);
}

static const int boss_width = 200;
static const int boss_height = 144;
static const int boss_frame_slots = 36;

// Each frame is the whole of its file (cell (0,0)), file k for the k-th cut.
static constexpr IndexedCut boss_cuts[] = {
    {0, 0, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 2, 2, 0, 0}, {0, 3, 3, 0, 0},
    {0, 4, 4, 0, 0}, {0, 5, 5, 0, 0},
    {0, 6, 15, 0, 0}, {0, 7, 16, 0, 0}, {0, 8, 17, 0, 0},
    {0, 9, 6, 0, 0}, {0, 10, 7, 0, 0}, {0, 11, 8, 0, 0}, {0, 12, 9, 0, 0}, {0, 13, 10, 0, 0},
};

// Row 0 plays frames 0 to 3 forward and back; rows 1, 4 and 5 are not loaded.
static constexpr AnimRow boss_rows[] = {
    {0, {0, 1, 2, 3, 2, 1, ROW_END}},
    {2, {4, 5, ROW_END}},
    {6, {15, 16, 17, 17, 17, 17, 17, 17, 16, 15, ROW_END}},
    {3, {6, 7, 8, 9, 10, ROW_END}},
};

void boss_sprite_build(const char* file0, const char* file1, const char* file2, const char* file3,
                       const char* file4, const char* file5, const char* file6, const char* file7,
                       const char* file8, const char* file9, const char* file10, const char* file11,
                       const char* file12, const char* file13, Sprite* sprite)
{
    const char* const files[] = {file0, file1, file2, file3, file4, file5, file6,
                                 file7, file8, file9, file10, file11, file12, file13};
    build_sprite(sprite, boss_width, boss_height, boss_frame_slots, SEQUENCE_SPRITE);
    // Flags are 0 and no boss cut requires any, so all fourteen are kept. Each comes from a
    // different file, so each is loaded once.
    build_indexed_frames(sprite, files, boss_cuts, int(sizeof boss_cuts / sizeof boss_cuts[0]), 0);
    build_rows(sprite, boss_rows);
    sprite_set_anim_speed(sprite, anim_speed);
}
