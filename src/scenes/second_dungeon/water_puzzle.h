// The water-channel puzzle: eight pressure plates (two of each colour) whose
// bytes of puzzle_flags are the whole state; the slots, slot covers and
// sliding doors of each colour only read them.
#pragma once

struct Sprite;

#include <cstdint>

#include "scenes/second_dungeon/water_catalogue.h"

constexpr int DOOR_COUNT = 4;

extern uint8_t door_open[DOOR_COUNT];   // by colour: the door has slid open and stays so
extern uint8_t plate_latch;             // the hero stood on a plate on the last tested frame

// The puzzle_flags byte of a colour's plate A; plate B's is the next one.
int water_plate_a_byte(PuzzleColour colour);
bool water_plate_down(int byte);
// Whether a colour's door may open (the green one wants gold and green down,
// purple and red up).
bool water_door_condition(PuzzleColour colour);

// Makes the room's plate, slot, cover or door in pool slot `slot` at (x, y),
// as the room's set-up does.
void water_puzzle_piece_make(const RoomRow& row, int slot, float x, float y);
// The background a cover room chooses at its set-up; the row's for others.
const char* water_puzzle_background(const RoomRow& row);
// The puzzle's part of a room's draw pass: plates, slots and covers.
void water_puzzle_draw(const RoomRow& row);
// A door room's first pass out of battle, after its edge exits: the way
// through the door (1: the room was left), then the door's slide.
int water_door_frame(const RoomRow& row);
// The room behind a door room's open door when the hero at (x, y) stands in
// its passage, else 0; and where he stands behind it.
int water_door_passage(const RoomRow& row, float x, float y);
void water_door_passage_place(Sprite* hero);
// A door room left by one of its edge exits sounds the open door's quake.
void water_door_plain_exit(const RoomRow& row);
// Every plate up and every door shut.
void water_puzzle_clear();
