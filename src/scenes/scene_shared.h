// What several scenes share: the numbered room Sprite pool, the sound ids
// that more than one scene loads under the same name, the death screen's
// pictures of the two dungeons, the game-over counter of the two scenes north
// of the village, the drawing and sound loading every scene does alike, and
// the distance between two things' centres and the test of a room list.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "hero/hero_state.h"
#include "platform/bitmap.h"
#include "platform/sprite.h"

constexpr int ROOM_SPRITE_POOL_SIZE = 49;

// The pictures of the current room, slots 0 to 48; a slot filled by copying
// another shares its frames and is never destroyed itself.
extern Sprite room_sprite_pool[ROOM_SPRITE_POOL_SIZE];

extern int32_t snd_door;   // "door.wav", loaded by the village and the mountain
extern int32_t snd_wind;   // "wind.wav", loaded by the village and the mountain
extern int32_t snd_slice;  // "slice.wav", loaded by the first dungeon and the mountain
extern int32_t snd_sword;  // "sword.wav", loaded by the first dungeon and the mountain

// The village's fireplaces, and the burning village of the villain's story.
// In the village its game ints 0 and 1 hold the nap (village_scene.h).
extern Sprite village_fire_sprite;

// Master Zeto's house, in the village and in the master's story.
extern BitmapImage master_house_image;         // "master_house.bmp"
extern BitmapImage master_house_cover_image;   // "master_house_cover.bmp", drawn over everything
extern Sprite zeto_sprite;                     // Master Zeto

extern int32_t snd_monster_death;   // "./slice.wav" at 4000 Hz: the first dungeon and the north forest
extern int32_t snd_ice;             // "ice.wav": the first dungeon and the north forest
extern int32_t snd_monster_hit;     // "./Monsters/hit.wav": both dungeons
extern int32_t snd_bat_wings;       // "./Monsters/birdwings2.wav": the mountain and the second dungeon

// The death screen of either dungeon: made by the scene's load, freed when it is left.
extern BitmapImage dungeon_dead_backdrop;   // "dead.bmp", scrolled behind the dying hero
extern Sprite dungeon_game_over_sprite;     // "game_over.bmp" at the top-left corner

// Frames of a game over in the north forest or the second dungeon; 0 while
// the hero lives, and set to 0 again when the scene is left for the title.
extern float death_counter;

// The dying hero's screen, as every scene with battles shows it: it lasts
// DYING_HERO_LAST_FRAME frames; A ends it once its count is DYING_HERO_KEY_FROM.
constexpr int DYING_HERO_LAST_FRAME = 300;
constexpr int DYING_HERO_KEY_FROM = 20;
constexpr int DYING_HERO_SWORD_HZ = 3000;   // the sword's frequency as he falls

// One frame of the dying hero, counted in `frames` (0 while he lives): the
// status, skill and item menus shut; `backdrop` scrolled one pixel right and
// drawn opaque, the hero's battle Sprite over it and `game_over` at the
// top-left corner; on the first frame every sound stopped, the battle flash
// asked for and the sword played once at DYING_HERO_SWORD_HZ. Then the count
// goes up by 1, the hero takes his death row, and A from DYING_HERO_KEY_FROM on
// sets the count past DYING_HERO_LAST_FRAME. The count is the scene's own.
void dying_hero_frame(int32_t& frames, BitmapImage* backdrop, Sprite* game_over);
void dying_hero_frame(float& frames, BitmapImage* backdrop, Sprite* game_over);

// What every game over does last before the title, once the scene's sounds
// are deleted: the battle closed (dodge bars full, the hero's battle input
// cleared), the hero's battle Sprite back in its stance, no escape chosen;
// the menus' pictures freed and the menus' state as at program start; the
// battle's state as at program start (battle_reset); the back buffer filled
// black and the title next, loading itself afresh (`current_room` kept).
// What a scene frees or clears besides is its own.
void game_over_to_title();

// A sound of a scene's load: the holder of its slot id, its file, and the
// volume (0 to 100) and frequency (Hz) it is set to; SCENE_SOUND_AS_LOADED
// keeps what the load gave.
constexpr int SCENE_SOUND_AS_LOADED = -1;

struct SceneSound {
    int32_t* holder;
    const char* file;
    int volume;
    int frequency;
};

// Loads one sound, its holder taking the id the load returns.
void scene_sound_load(const SceneSound& sound);

// Loads the sounds in order, each holder taking the id its load returns.
void scene_sounds_load(const SceneSound* sounds, int count);
template <int count>
void scene_sounds_load(const SceneSound (&sounds)[count])
{
    scene_sounds_load(sounds, count);
}

// Loads the hero's battle sounds into hero_state.battle_sounds, from `first`
// to the last in BattleSound order, each at the volume and frequency every
// scene gives it.
void hero_battle_sounds_load(BattleSound first = BATTLE_SOUND_SLICE);

// The distance, in whole pixels (cut), between the centre of a width x height
// thing at (x, y) and the centre of a Sprite; halves of sizes are whole
// numbers. Worked in float, or in double for the scenes that always have.
template <typename Real = float>
int scene_centre_distance(float x, float y, int width, int height, const Sprite* sprite)
{
    const Real dx = (Real(x) + Real(width / 2)) - (Real(sprite->x) + Real(sprite->width / 2));
    const Real dy = (Real(y) + Real(height / 2)) - (Real(sprite->y) + Real(sprite->height / 2));
    return int(std::sqrt(dx * dx + dy * dy));
}

// The distance, in whole pixels (cut), between the centres of two Sprites.
template <typename Real = float>
int scene_centre_distance(const Sprite* a, const Sprite* b)
{
    return scene_centre_distance<Real>(a->x, a->y, a->width, a->height, b);
}

// Whether `room` is one of `rooms`.
template <typename Room, size_t N>
bool scene_room_in(int room, const Room (&rooms)[N])
{
    for (Room listed : rooms)
        if (listed == room)
            return true;
    return false;
}
