/*
 * Defines the mountain's shared pictures, sound slots and per-frame hero fields, along with the
 * helpers every room uses. Each remake helper destroys its object before building it again.
 * mountain_hero_restore writes the position saved at the keyboard read back onto the hero's field
 * sprite.
 */
#include "scenes/mountain/mountain_shared.h"

#include "hero/hero_state.h"
#include "platform/display.h"

BitmapImage mountain_sky;
BitmapImage mountain_room1_background;
BitmapImage mountain_room_background;
BitmapImage mountain_black_overlay;
BitmapImage mountain_dead_backdrop;
Sprite mountain_game_over_sprite;
Sprite cave_door_sprite;
Sprite mountain_title_card;

int32_t snd_mountain_portal;
int32_t snd_mountain_music;
int32_t snd_mountain_firec;
int32_t snd_mountain_hit2;
int32_t snd_mountain_slice;
int32_t snd_mountain_spray;
int32_t snd_mountain_ice;
int32_t snd_mountain_hit;
int32_t snd_mountain_snake;

int32_t wind_counter;
float mountain_hero_prev_x;
float mountain_hero_prev_y;
uint8_t mountain_hero_held_at_read;
int32_t game_over_timer;
int32_t portal_flash;

// Destroying first means a recipe whose sprite is already built gets its old surfaces released
// before the new ones are made into the same record.
void mountain_sprite_remake(const SpriteRecipe& recipe)
{
    sprite_destroy(recipe.sprite);
    build_from_recipe(recipe);
}

void mountain_card_remake(Sprite* sprite, const char* picture, int width, int height, int x, int y)
{
    sprite_destroy(sprite);
    build_card(sprite, picture, width, height, x, y);
}

// Every mountain picture made here is 640 by 480, whatever `picture` holds.
void mountain_image_remake(BitmapImage* image, const char* picture)
{
    bitmap_destroy(image);
    build_bitmap(image, picture, 640, 480);
}


// Walls call this when they hold: it copies only the two saved coordinates and leaves the sprite's
// frame and animation as they are.
void mountain_hero_restore()
{
    Sprite* field = hero_state.field_sprite;
    field->x = mountain_hero_prev_x;
    field->y = mountain_hero_prev_y;
}
