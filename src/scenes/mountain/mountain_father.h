// The father's scene: on the opening road (story stage -3) the hero's father
// walks him up from room 1 through room 2 to the ledge of room 11, tells him
// of his task page by page and hands him the Talisman; at stage 0 the father
// walks back down alone while the hero is free, and the scene ends at stage 1.
#pragma once

#include <cstdint>

#include "battle/battle_records.h"
#include "platform/sprite.h"

constexpr int FATHER_PATH_POINTS = 10;

// story_stage of the scripted walk and the pages.
constexpr int32_t STAGE_FATHER_WALK = -3;

extern Sprite father_sprite;              // "./Npcs/npc3.bmp" and "npc4.bmp"; made in every load
extern Sprite talisman_picture_sprite;    // "talisman.bmp", shown when the Talisman is given
extern Sprite cast_card_1;                // "cast1.bmp" in room 1; game int 0 counts its frames
extern Sprite cast_card_2;                // "cast2.bmp" in room 2
extern int32_t mountain_father_room;      // the room the father stands in; 0 none
extern PatrolWaypoint father_path[FATHER_PATH_POINTS];
extern PatrolWaypoint cutscene_hero_path[FATHER_PATH_POINTS];
extern int32_t father_path_index;
extern int32_t cutscene_hero_path_index;
extern int32_t father_walking;            // 1 once the dialogue is over: he walks back down
extern int32_t cutscene_step;             // 0 walk, 1 walk between rooms, 2 to 7 pages, 8 end, 9 music switched

// Game ints of father_sprite.
constexpr int FATHER_INT_MUSIC_VOLUME = 5;    // father_music_volume
constexpr int FATHER_INT_FACING_HERO = 7;     // father_facing_hero
constexpr int FATHER_INT_DIALOGUE_FRAMES = 8; // dialogue_frames

// The load: the father's Sprite, and at stage -3 the scene's start.
void father_load();
// The load, after the title card: the two cast cards at stage -3.
void father_cast_cards_make();
// Before the hero's control at stage 0: the father, behind the hero.
void father_draw_behind();
// After the hero's control: the walks, the meeting with the hero at stage 0,
// and the drawing of the father (and at stage -3 of the hero).
void father_steps();
// The pages of the father's talk, and the music's return after it.
void father_talk();
// The cast cards on the opening road.
void father_cast_cards();
// Every way out of the scene: the scene forgotten and its Sprites freed.
void father_clear();
