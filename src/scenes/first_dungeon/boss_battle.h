// What the first dungeon's two boss rooms share: the big spray and the ice
// pictures the bosses attack with, the values the hero fights them with, and
// the battle bookkeeping the rooms run themselves (victory, turn advance and
// a boss's death), one frame per call. The close and the turn advance serve
// the ordinary rooms' battles and the game over too.
#pragma once

#include <cstdint>

#include "battle/battle_hero_turn.h"
#include "battle/battle_records.h"
#include "platform/bitmap.h"
#include "platform/sprite.h"

extern Sprite boss_spray_sprite;   // the bosses' big spray; room 38 keeps its action counter in its words
extern BitmapImage ice_overlay;    // "ice_magic.bmp", scrolled over the room while the ice strikes

// What the hero's side of both boss battles is handed.
extern const HeroActionValues boss_hero_action_values;

// Battle spot of a boss (and of head A); head B stands a little behind it.
constexpr BattleSpot BOSS_SPOT = {180.0f, 130.0f};
constexpr BattleSpot HEAD_B_SPOT = {195.0f, 140.0f};
constexpr int32_t BOSS_TOUCH_DISTANCE = 200;

// Makes boss_spray_sprite: three frames of "./Maps/Dungeon1/spray1.bmp" to
// "spray3.bmp", hidden, rows 0,1,2,1 at 4 ticks.
void boss_spray_make();
// Makes ice_overlay from "ice_magic.bmp".
void boss_ice_overlay_make();
// The sound entries both bosses share; sets snake.wav to 8000 Hz and ice.wav to volume 70.
void boss_sounds_give(MonsterRecord* boss);

// One animation row of a boss Sprite.
struct BossRow {
    int row;
    const int* frames;
    int count;
};

template <int count>
constexpr BossRow boss_row(int row, const int (&frames)[count])
{
    return {row, frames, count};
}

// Makes a visible 200x144 boss Sprite with `frame_places` frames, frame k
// cut whole from pictures[k] (null leaves it empty), its rows at 4 ticks a
// step and row 0 selected.
void boss_sprite_make(Sprite* sprite, int frame_places, const char* const* pictures, int picture_count,
                      const BossRow* rows, int row_count);

// Victory, step 1 of both boss battles: true when the battle is won and the
// results panel has gone, so that the room pays out and then calls
// boss_battle_close. The hero takes his victory row as soon as it is won.
bool boss_battle_won();
// What the end of every battle of the scene clears, won, escaped or lost: the
// battle bytes, the hero's battle input, and his dodge bars refilled.
void dungeon_battle_close();
// Closes a won boss battle: dungeon_battle_close, then the hero's field
// Sprite at (400, 187) and the raw materials capped at 10000.
void boss_battle_close();
// The turn advance of every battle of the scene: on the hero's command
// phase, the next actor of the turn order once the current one is done.
// Answers whether the turn passed.
bool dungeon_battle_turn_advance();
// One frame of a boss's life in battle. A living boss not yet counted steps
// its animation; a dead one plays its death row with its cry on frame 11 and
// is held on frame 13. Answers true on the frame on which a dying boss
// reaches frame 13 and is to be counted (the caller counts it).
bool boss_battle_life_step(MonsterRecord* boss);
// Scrolls ice_overlay 5 pixels and draws it, colour 0 see-through.
void boss_ice_overlay_draw();
// The hero's side: his battle Sprite under the item effects or over the
// skill effects, and his actions against the three given records; then the
// big spray over them.
void boss_battle_hero(MonsterRecord* slot1, MonsterRecord* slot2, MonsterRecord* slot3);
