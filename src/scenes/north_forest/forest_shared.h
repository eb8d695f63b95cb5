// What the pieces of the north forest share: the scene's pictures and sound
// slots, the tree and decor templates with the slots that copy them, and the
// small helpers every piece makes its pictures with.
//
// A Sprite the scene makes is always freed before it is made again, so that
// no surface is lost; a whole copy of another Sprite (a tree slot, a decor
// slot, rocks 2 and 3) shares that Sprite's frames and is never freed itself.
#pragma once

#include <cstdint>

#include "hero/sprite_builders.h"
#include "platform/bitmap.h"
#include "platform/sprite.h"

constexpr int FOREST_ROOM_COUNT = 36;
constexpr int TREE_SLOT_COUNT = 23;
constexpr int DECOR_SLOT_COUNT = 155;
constexpr int ROCK_COUNT = 3;

// tree_templates entries.
enum TreeTemplate : int {
    TREE_LARGE = 0,    // "tree.bmp", 280x250
    TREE_SMALL = 1,    // "./Maps/NorthGreenForest/tree3.bmp", 250x250
};

// The forest's bytes of puzzle_flags.
enum ForestPuzzleFlag : int {
    PUZZLE_RED_SYMBOL = 0,
    PUZZLE_BLACK_SYMBOL = 1,
    PUZZLE_PURPLE_SYMBOL = 2,
    PUZZLE_BLUE_SYMBOL = 3,
    PUZZLE_STONE_A = 4,
    PUZZLE_STONE_B = 5,
    PUZZLE_STONE_C = 6,
    PUZZLE_STONE_D = 7,
    PUZZLE_GATE_OPEN = 8,
};

// title_card_counter: the card is shown while the counter is at most 60, freed
// at 61 and gone at 67.
constexpr int TITLE_CARD_LAST_FRAME = 60;
constexpr int TITLE_CARD_FREE = 61;
constexpr int TITLE_CARD_GONE = 67;

extern BitmapImage forest_dead_backdrop;    // "dead.bmp", scrolled behind the game over
extern BitmapImage room_background;         // the current room's picture, 640x480
extern Sprite forest_game_over_sprite;      // "game_over.bmp"
extern Sprite forest_particle_sprite;       // handed to the battle driver
extern Sprite forest_title_card;            // "ngf.bmp"
extern int32_t title_card_counter;          // frames the card has been shown (67: gone)

extern Sprite tree_templates[2];            // by TreeTemplate
extern Sprite decor_template;               // the small ground item; itself a decor item
extern Sprite prop_template;                // the animated prop of rooms 1, 6, 7 and 29
extern Sprite tree_slots[TREE_SLOT_COUNT];  // copies of a tree template or of prop_template
extern Sprite decor_slots[DECOR_SLOT_COUNT];// copies of the decor template
extern Sprite river_sprite;                 // the background of the river rooms
extern Sprite symbol_sprite;                // the talisman symbol of rooms 6, 16, 25 and 36
extern Sprite rock_sprites[ROCK_COUNT];     // the first is made, the others copy it
extern Sprite dark_wood_chest;              // room 4's chest

// The scene's own sound slots, as the load got them (0 once the scene is left).
extern int32_t snd_portal;
extern int32_t snd_forest_music;
extern int32_t snd_forest_river;
extern int32_t snd_fire_effect;
extern int32_t snd_forest_quake;
extern int32_t snd_stone_push;
extern int32_t snd_forest_ogre_growl;
extern int32_t snd_twirl_effect;
extern int32_t snd_explode_effect;
extern int32_t snd_forest_dog;
extern int32_t snd_forest_door;

// Makes the recipe's Sprite anew, freeing what its record held.
void forest_make(const SpriteRecipe& recipe);
// Makes a one-frame still Sprite anew from cell (column, row) of `picture`.
void forest_make_still(Sprite* sprite, const char* picture, int width, int height, int column = 0, int row = 0);
// Makes a BitmapImage anew from the block at (0,0) of `picture`, at (0,0).
void forest_make_image(BitmapImage* image, const char* picture, int width, int height);

// Makes both tree templates anew.
void forest_tree_templates_make();
// Makes the decor template anew and copies it into decor slots 0 to `count` - 1.
void forest_decor_make(int count);
// Makes prop_template anew.
void forest_prop_make();
// The decor items of a room in order: the template first when the room shows
// it, then slots 0, 1, ...
Sprite* forest_decor_item(int index, bool with_template);

// Plays a sound once when it is loaded and stopped.
void forest_sound_start(int32_t id);
// Whether a sound is loaded and stopped (a status of exactly 0).
bool forest_sound_idle(int32_t id);

// Frees the room-level pictures every room may have made: the templates,
// the river, the symbol, the first rock and the chest.
void forest_room_pictures_free();
