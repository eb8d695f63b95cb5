// The home village (scene 2): the square, the mountain path, the tavern, the
// hero's house, the east part and Master Zeto's house. One call runs one
// frame; the first call after entry loads everything, and every way out frees
// it all again. The rooms have no set-up of their own: they are drawn from the
// pictures loaded once, each blocks the hero with its own tests and orders its
// drawing by hand around the hero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/sprite.h"
#include "platform/text.h"

// The rooms; there is no room 3.
enum VillageRoom : int32_t {
    VILLAGE_SQUARE = 1,
    VILLAGE_MOUNTAIN_PATH = 2,     // nothing leads in; its code runs only while it is current
    VILLAGE_TAVERN = 4,
    VILLAGE_HOUSE = 5,             // the hero's house
    VILLAGE_EAST = 6,
    VILLAGE_MASTER_HOUSE = 7,      // Master Zeto's house
};

// The title card shows on the first frames after each load, then is destroyed.
constexpr int32_t VILLAGE_CARD_LAST_SHOWN = 60;   // the counter's last value before a frame that draws it
constexpr int32_t VILLAGE_CARD_DONE = 61;         // the counter at which the card is destroyed
constexpr int32_t VILLAGE_CARD_GONE = 67;         // the counter once the card is destroyed

// Game ints of village_fire_sprite and village_tree_sprite that hold scene state.
constexpr int FIRE_INT_NAP_RUNNING = 0;   // nap_running
constexpr int FIRE_INT_NAP_FRAMES = 1;    // nap_frames
constexpr int TREE_INT_SIGNPOST_OPEN = 0; // signpost_open

extern BitmapImage square_image;           // "pathai.bmp", room 1
extern BitmapImage sky_image;              // "sky.bmp", room 2, scrolled
extern BitmapImage mountain_view_image;    // "mountain1.bmp", room 2
extern BitmapImage tavern_image;           // "Tavern.bmp", room 4
extern BitmapImage tavern_cover_image;     // "tavern_cover.bmp", room 4's front, at (0, 280)
extern BitmapImage house_image;            // "Hero'shouse.bmp", room 5
extern BitmapImage house_cover_image;      // "Hero'housecover.bmp", room 5's front
extern BitmapImage east_image;             // "pathai2.bmp", room 6
extern BitmapImage village_black_image;    // "black.bmp", the nap's darkness
// Room 7's master_house_image and master_house_cover_image, the fireplaces'
// village_fire_sprite (drawn 32x34, game ints: the nap) and Master Zeto's
// zeto_sprite are in scene_shared.h: other scenes show them too.

extern Sprite table_sprite;                // "table.bmp"
extern Sprite chair_sprite;                // "chair.bmp"
extern Sprite tavern_door_closed_sprite;   // the tavern door of the square
extern Sprite tavern_door_open_sprite;
extern Sprite house_door_closed_sprite;    // the hero's door in the square, the master's in room 6
extern Sprite house_door_open_sprite;
extern Sprite village_tree_sprite;         // room 6's trees; game int 0: signpost_open
extern Sprite tent_sprite;                 // room 6's tent
extern Sprite roof_sprites[2];             // drawn over the hero at the bottom of rooms 1 and 6
extern Sprite village_title_card;          // "pathai_note.bmp" at (180, 120)
extern int32_t village_title_counter;      // frames the card has shown; VILLAGE_CARD_GONE once destroyed

// Sound slots; snd_door and snd_wind are in scene_shared.h.
extern int32_t snd_village_bell;           // "bell.wav": a purchase or sale
extern int32_t village_music;              // "village.wav", looping
extern int32_t snd_village_fire;           // "firecc.wav": the fireplaces

extern uint8_t tavern_door_open;           // the square's tavern door shows open
extern uint8_t house_door_open;            // the hero's door (room 1) or the master's (room 6) shows open
extern uint8_t tavern_door_sound_state;    // 1 once the door's opening sound was started, 0 after closing
extern uint8_t house_door_sound_state;
extern int32_t village_wind_counter;       // room 2's wind timer, 0 to 99

// One frame of the village.
void scene_village();
// Destroys every picture and Sprite the village has made and forgets the
// people's talk zones; safe at any time. Shutdown calls it.
void village_release();
// Everything an exit of the scene does before it writes the destination:
// the load flags cleared, every object freed, the door states forgotten, all
// sounds stopped and deleted.
void village_leave();
// Puts the hero's field Sprite at (x, y).
void village_hero_place(float x, float y);

// Drawing helpers of the village's pieces; pictures and placed Sprites are
// drawn with bitmap_draw_to_back and sprite_draw_at.
// A line through text_buffer.
void village_text(int x, int y, uint32_t colour, const char* text);
// A line of text at its place.
struct VillageText {
    int x, y;
    const char* text;
};
// Lines at their places, in `colour`.
void village_texts(const VillageText* texts, int count, uint32_t colour);
template <size_t N>
void village_texts(const VillageText (&texts)[N], uint32_t colour = TEXT_GREEN)
{
    village_texts(texts, int(N), colour);
}
