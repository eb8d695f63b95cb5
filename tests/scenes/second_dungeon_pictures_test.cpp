// The water dungeon's pieces that its rooms' draw lists key above every y
// the hero takes are drawn over him: their placeholders let him show through.
#include "host/host.h"
#include "scenes/second_dungeon/water_catalogue.h"
#include "support/see_through.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three frames of each colour's slot.
struct SlotPictures {
    PuzzleColour colour;
    const char* files[3];
};

constexpr SlotPictures slot_pictures[] = {
    {COLOUR_PURPLE, {"purple_slot.bmp", "purple_slot1.bmp", "purple_slot2.bmp"}},
    {COLOUR_GOLD, {"gold_slot1.bmp", "gold_slot2.bmp", "gold_slot3.bmp"}},
    {COLOUR_RED, {"red_slot1.bmp", "red_slot2.bmp", "red_slot3.bmp"}},
    {COLOUR_GREEN, {"green_slot1.bmp", "green_slot2.bmp", "green_slot3.bmp"}},
};

// The pictures the rooms cut a piece from (water_rooms.cpp and
// water_puzzle.cpp); empty for a kind this test does not know.
std::vector<std::string> piece_pictures(const RoomRow& row, PieceKind kind)
{
    const std::string folder = "./Maps/Dungeon2/";
    switch (kind) {
    case PIECE_COVER_STRIP: return {folder + "cover.bmp"};
    case PIECE_DOOR_STRIP: return {folder + "door2.bmp"};
    case PIECE_WATER_STRIP:
    case PIECE_WATERFALL:
        return {folder + "water.bmp", folder + "water2.bmp", folder + "water3.bmp", folder + "water4.bmp"};
    case PIECE_PUZZLE:
        if (row.kind != ROOM_SLOT)
            return {};
        for (const SlotPictures& slot : slot_pictures)
            if (slot.colour == row.colour)
                return {folder + slot.files[0], folder + slot.files[1], folder + slot.files[2]};
        return {};
    default:
        return {};
    }
}

// The kind a piece is made as: a copy's is its source's.
PieceKind made_kind(const RoomLayout& layout, const RoomPiece& piece)
{
    if (piece.kind != PIECE_COPY)
        return piece.kind;
    for (int i = 0; i < layout.piece_count; ++i)
        if (layout.pieces[i].slot == piece.source)
            return made_kind(layout, layout.pieces[i]);
    return PIECE_COPY;
}

bool listed(const SlotList& list, int8_t cell)
{
    for (int i = 0; i < list.count; ++i)
        if (list.slots[i] == cell)
            return true;
    return false;
}

} // namespace

TEST(WaterPictures, EveryPieceKeyedAboveTheHeroLetsHimShowThrough)
{
    host_set_data_folder(KORVANTH_TEST_DATA);
    int over = 0;
    for (int room = 3; room <= 49; ++room) {
        const RoomRow* row = water_room_row(room);
        if (!row || !row->layout || !listed(row->layout->draw, DRAW_HERO))
            continue;
        const RoomLayout& layout = *row->layout;
        for (int i = 0; i < layout.piece_count; ++i) {
            const RoomPiece& piece = layout.pieces[i];
            // The hero's key is his y, on the screen: a piece keyed above 0
            // comes after him wherever he stands below its key.
            if (piece.depth <= 0.0f || !listed(layout.draw, piece.slot))
                continue;
            ++over;
            const std::vector<std::string> pictures = piece_pictures(*row, made_kind(layout, piece));
            EXPECT_FALSE(pictures.empty()) << "room " << room << " slot " << int(piece.slot)
                                           << ": a piece this test does not know is drawn over the hero";
            for (const std::string& picture : pictures)
                EXPECT_TRUE(picture_shows_through(picture.c_str()))
                    << "room " << room << " slot " << int(piece.slot) << ": " << picture << " hides the hero";
        }
    }
    EXPECT_GT(over, 0);
}
