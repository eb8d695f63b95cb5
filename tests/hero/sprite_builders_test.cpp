// The four sprite builders against the lists they must follow: which file and
// cell each frame holds (the fixture pictures code both into every pixel of a
// cell), which frames stay empty, and every animation row for every flag.
#include "hero/sprite_builders.h"

#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/picture_fixtures.h"
#include "platform/sprite.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every pixel of cell (column, row) of picture `file` holds this; gutters are black.
uint16_t cell_code(int file, int column, int row)
{
    // The top bit keeps every cell code non-zero, so a filled cell never reads as black. The file
    // sits in bits 8 to 14, the column in bits 4 to 7 and the row in bits 0 to 3, so column and
    // row must stay below 16. For example, file 3, column 1, row 0 gives 0x8310.
    return uint16_t(0x8000 | file << 8 | column << 4 | row);
}

// A decoded cell. frame_origin also returns all -1 for a frame whose pixels disagree and all -2
// for a frame with no surface, and no test expects either of these.
struct Origin {
    int file, column, row;
    bool operator==(const Origin& other) const
    {
        return std::tie(file, column, row) == std::tie(other.file, other.column, other.row);
    }
};

std::ostream& operator<<(std::ostream& out, const Origin& origin)
{
    return out << "file " << origin.file << " cell (" << origin.column << "," << origin.row << ")";
}

// The fixture writes grid pictures through PictureFiles and owns the single Sprite that each
// builder fills.
class SpriteBuilders : public PictureFiles {
protected:
    // Picture f<file>.bmp: columns x rows cells of width x height.
    std::string write_grid(int file, int width, int height, int columns, int rows)
    {
        const std::string name = "f" + std::to_string(file) + ".bmp";
        // One black gutter pixel lies before, between and after the cells. Six columns of width 56
        // make a picture 6 * 57 + 1 = 343 wide: x 1 to 56 is column 0, x 57 is gutter and x 58
        // starts column 1.
        write_bytes(path(name), bmp16_picture(columns * (width + 1) + 1, rows * (height + 1) + 1, [&](int x, int y) {
                        const int column = (x - 1) / (width + 1), row = (y - 1) / (height + 1);
                        const bool gutter = x % (width + 1) == 0 || y % (height + 1) == 0;
                        return gutter ? uint16_t(0) : cell_code(file, column, row);
                    }));
        // name() indexes this list by position, so pictures must be written in file order starting
        // from 0.
        names.push_back(name);
        return name;
    }

    void TearDown() override
    {
        // The sprite is destroyed first and the live blocks are counted after, which checks that
        // the builder left nothing allocated once the sprite is gone.
        sprite_destroy(&sprite);
        EXPECT_EQ(sprite_live_blocks(), 0);
        PictureFiles::TearDown();
    }

    const char* name(int file) const { return names[size_t(file)].c_str(); }

    // Zero-initialised before a builder fills it; TearDown destroys it after every test.
    Sprite sprite{};
    std::vector<std::string> names;
};

// What a frame shows: the cell every pixel agrees on, or nothing for a frame
// no picture filled.
std::optional<Origin> frame_origin(const Sprite& sprite, int frame)
{
    const Surface* surface = sprite.frames[frame];
    // A missing surface counts as a mismatch, not as empty: an empty frame must still have a
    // surface, filled with black.
    if (!surface)
        return Origin{-2, -2, -2};
    const uint16_t first = surface->pixels[0];
    // Rows are stepped by the surface pitch in bytes, and only the sprite's width and height are
    // compared, so any padding past the width is ignored.
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
            if (reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(surface->pixels) +
                                                  y * surface->pitch)[x] != first)
                return Origin{-1, -1, -1};
    // All black means the frame was allocated but no picture was copied into it.
    if (first == 0)
        return std::nullopt;
    // This reverses cell_code, masking off the top bit.
    return Origin{(first >> 8) & 0x7F, (first >> 4) & 0xF, first & 0xF};
}

std::vector<int> row_of(const Sprite& sprite, int row)
{
    std::vector<int> frames;
    // A null row pointer gives an empty list, so an unset row and an empty row read the same.
    // Otherwise the list runs up to SPRITE_ROW_END.
    if (const int32_t* list = sprite.rows[row])
        for (int i = 0; list[i] != SPRITE_ROW_END; ++i)
            frames.push_back(list[i]);
    return frames;
}

void expect_frames(const Sprite& sprite, const std::map<int, Origin>& expected)
{
    // Every frame is checked, and frames absent from the map must be empty, so an extra filled
    // frame fails just as a wrong one does.
    for (int frame = 0; frame < sprite.frame_count; ++frame) {
        const auto it = expected.find(frame);
        const std::optional<Origin> got = frame_origin(sprite, frame);
        if (it == expected.end()) {
            EXPECT_FALSE(got.has_value()) << "frame " << frame << " holds " << *got;
        } else {
            // ASSERT ends the test here, so *got is never read from an empty optional.
            ASSERT_TRUE(got.has_value()) << "frame " << frame << " is empty";
            EXPECT_EQ(*got, it->second) << "frame " << frame;
        }
    }
}

void expect_rows(const Sprite& sprite, const std::map<int, std::vector<int>>& expected)
{
    // Rows missing from the map must be empty, up to SPRITE_MAX_ROWS.
    for (int row = 0; row < SPRITE_MAX_ROWS; ++row) {
        const auto it = expected.find(row);
        EXPECT_EQ(row_of(sprite, row), it == expected.end() ? std::vector<int>{} : it->second) << "row " << row;
    }
}

// Seventeen steps of frame 0 with frame 4 at step 7. This is the standing person's blink, shared
// by row 0 of both the simple and the walking builder.
const std::vector<int> blink = {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(SpriteBuilders, StandingPersonBlinks)
{
    // Six by two cells are written, but the simple builder takes only the first five cells of the
    // top row.
    const std::string file = write_grid(0, 56, 72, 6, 2);
    npc_sprite_build_simple(&sprite, file.c_str());
    EXPECT_EQ(sprite.width, 56);
    EXPECT_EQ(sprite.height, 72);
    EXPECT_EQ(sprite.frame_count, 5);
    EXPECT_EQ(sprite.attributes & (SPRITE_SEQUENCE | SPRITE_VISIBLE), SPRITE_SEQUENCE | SPRITE_VISIBLE);
    EXPECT_EQ(sprite.ticks_per_step, 4);
    EXPECT_EQ(sprite.animation, 0);
    expect_frames(sprite, {{0, {0, 0, 0}}, {1, {0, 1, 0}}, {2, {0, 2, 0}}, {3, {0, 3, 0}}, {4, {0, 4, 0}}});
    expect_rows(sprite, {{0, blink}});
}

TEST_F(SpriteBuilders, WalkingPersonHasThreeWalkingRows)
{
    const std::string file = write_grid(0, 56, 72, 6, 2);
    npc_sprite_build(&sprite, file.c_str());
    // Eleven frames: top-row cells 0 to 4 become frames 0 to 4, and all six bottom-row cells
    // become frames 5 to 10.
    EXPECT_EQ(sprite.frame_count, 11);
    EXPECT_EQ(sprite.ticks_per_step, 4);
    EXPECT_EQ(sprite.animation, 0);
    std::map<int, Origin> frames;
    for (int i = 0; i < 5; ++i)
        frames[i] = {0, i, 0};
    for (int i = 0; i < 6; ++i)
        frames[5 + i] = {0, i, 1};
    expect_frames(sprite, frames);
    // Rows 1 to 3 alternate a bottom-row frame with a standing frame; for example, row 1 plays
    // frames 6, 3, 5, 3.
    expect_rows(sprite, {{0, blink}, {1, {6, 3, 5, 3}}, {2, {7, 2, 8, 2}}, {3, {9, 0, 10, 0}}});
}

// As the test reads them, bit 1 of flags asks for the melee frames and bit 2 for the second walk.
struct MonsterCase {
    const char* name;
    int flags;
};

std::ostream& operator<<(std::ostream& out, const MonsterCase& monster)
{
    return out << monster.name;
}

class MonsterBuilder : public SpriteBuilders, public ::testing::WithParamInterface<MonsterCase> {};

TEST_P(MonsterBuilder, FramesAndRowsFollowTheFlags)
{
    // Eight pictures of two by two cells, width 113, are written as files 0 to 7, in the order the
    // builder's first eight arguments take them.
    for (int file = 0; file < 8; ++file)
        write_grid(file, 113, 72, 2, 2);
    const int flags = GetParam().flags;
    const bool melee = flags & 1, walk2 = flags & 2;
    // A caller's float size is truncated; the extra value is never read.
    monster_sprite_build(name(0), name(1), name(2), name(3), name(4), name(5), name(6), name(7), &sprite, 113.9f,
                         72.5f, 29, flags);
    EXPECT_EQ(sprite.width, 113);
    EXPECT_EQ(sprite.height, 72);
    // The builder makes 35 frames whatever the flags, and frames 31 to 34 never receive a cell.
    EXPECT_EQ(sprite.frame_count, 35);
    EXPECT_EQ(sprite.ticks_per_step, 4);
    EXPECT_EQ(sprite.animation, 0);

    // Some cells fill more than one frame: file 1's bottom row feeds frames 2, 3 and again 11, 12,
    // and file 5's bottom row feeds 18, 19 and 22, 23.
    std::map<int, Origin> frames = {
        {0, {0, 0, 0}},  {1, {0, 1, 0}},  {2, {1, 0, 1}},  {3, {1, 1, 1}},  {4, {1, 0, 0}},  {5, {1, 1, 0}},
        {6, {3, 0, 0}},  {7, {3, 1, 0}},  {8, {3, 0, 1}},  {9, {3, 1, 1}},  {10, {2, 0, 0}}, {11, {1, 0, 1}},
        {12, {1, 1, 1}}, {13, {2, 1, 0}}, {14, {2, 0, 1}}, {15, {4, 0, 0}}, {16, {4, 1, 0}}, {17, {4, 0, 1}},
        {18, {5, 0, 1}}, {19, {5, 1, 1}}, {20, {5, 0, 0}}, {21, {5, 1, 0}}, {22, {5, 0, 1}}, {23, {5, 1, 1}},
        {27, {6, 0, 0}}, {28, {6, 1, 0}}, {29, {0, 0, 1}}, {30, {0, 1, 1}},
    };
    // The second walk adds frame 25 from file 7 and, further down, threads it into rows 8 and 9 in
    // place of the plain pairs.
    if (walk2)
        frames[25] = {7, 1, 0};
    // Melee fills frames 24 and 26 from the same cell of file 2 and also adds row 5.
    if (melee) {
        frames[24] = {2, 1, 1};
        frames[26] = {2, 1, 1};
    }
    expect_frames(sprite, frames);

    std::map<int, std::vector<int>> rows = {
        {0, {0, 0, 0, 0, 1, 1, 1, 1}},
        {1, {2, 2, 2, 2, 3, 3, 3, 3}},
        {2, {4, 5}},
        {3, {6, 7, 8, 9, 10}},
        {4, {11, 12}},
        {6, {15, 16, 17, 17, 17, 17, 17, 17, 16, 15}},
        {7, {18, 18, 18, 18, 19, 19, 19, 19}},
        {8, {20, 20, 21, 21}},
        {9, {23, 23, 23, 23, 22, 22, 22, 22}},
        {10, {0}},
        {11, {27, 27, 28, 28}},
        {12, {29, 29, 29, 29, 30, 30, 30, 30}},
    };
    if (melee)
        rows[5] = {14, 14, 26, 26, 13, 13, 26, 26, 24};
    if (walk2) {
        rows[8] = {20, 20, 0, 0, 21, 21, 0, 0};
        rows[9] = {25, 25, 23, 23, 25, 25, 22, 22};
    }
    expect_rows(sprite, rows);
}

// Test names come from each case's name, so results read as FramesAndRowsFollowTheFlags/Melee and
// so on.
INSTANTIATE_TEST_SUITE_P(Flags, MonsterBuilder,
                         ::testing::Values(MonsterCase{"None", 0}, MonsterCase{"Melee", 1},
                                           MonsterCase{"SecondWalk", 2}, MonsterCase{"Both", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteBuilders, BossTakesOneWholePictureAFrame)
{
    // Fourteen one-cell pictures of 200 by 144 are written, so each frame is a whole picture.
    for (int file = 0; file < 14; ++file)
        write_grid(file, 200, 144, 1, 1);
    // The Omniclops' last death frame is the cyclops's picture: any file may come twice.
    boss_sprite_build(name(0), name(1), name(2), name(3), name(4), name(5), name(6), name(7), name(8), name(9),
                      name(10), name(11), name(12), name(0), &sprite);
    EXPECT_EQ(sprite.width, 200);
    EXPECT_EQ(sprite.height, 144);
    EXPECT_EQ(sprite.frame_count, 36);
    EXPECT_EQ(sprite.ticks_per_step, 4);
    EXPECT_EQ(sprite.animation, 0);
    // Frames follow argument order, except that the seventh to ninth pictures go to frames 15 to
    // 17 and the tenth to fourteenth go to frames 6 to 10. The repeated file 0 lands in both frame
    // 0 and frame 10, and every other frame up to 35 stays empty.
    expect_frames(sprite, {{0, {0, 0, 0}},  {1, {1, 0, 0}},  {2, {2, 0, 0}},  {3, {3, 0, 0}},  {4, {4, 0, 0}},
                           {5, {5, 0, 0}},  {15, {6, 0, 0}}, {16, {7, 0, 0}}, {17, {8, 0, 0}}, {6, {9, 0, 0}},
                           {7, {10, 0, 0}}, {8, {11, 0, 0}}, {9, {12, 0, 0}}, {10, {0, 0, 0}}});
    // A boss gets only rows 0, 2, 3 and 6.
    expect_rows(sprite, {{0, {0, 1, 2, 3, 2, 1}},
                         {2, {4, 5}},
                         {3, {6, 7, 8, 9, 10}},
                         {6, {15, 16, 17, 17, 17, 17, 17, 17, 16, 15}}});
}

TEST_F(SpriteBuilders, AMissingPictureLeavesItsFramesEmpty)
{
    write_grid(0, 56, 72, 6, 2);
    // Grid 0 is written, but the builder is pointed at a file that does not exist. Every frame
    // still gets a black surface, and the rows are built as usual.
    npc_sprite_build(&sprite, "nowhere.bmp");
    expect_frames(sprite, {});
    EXPECT_EQ(row_of(sprite, 3), (std::vector<int>{9, 0, 10, 0}));
}

} // namespace
