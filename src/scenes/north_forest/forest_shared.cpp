/*
 * Keeps the north forest's shared pictures, sound ids, tree and decor templates and their slot
 * arrays, plus helpers that free a Sprite or BitmapImage before building it again. The decor and
 * prop templates come from two constant recipes that cut cells of one chest picture and share a
 * two-frame animation row. decor_slots are whole copies of decor_template. The sound helpers play
 * a sound only when its status reads 0, so calling them every frame starts it once.
 */
#include "scenes/north_forest/forest_shared.h"

#include "platform/sound.h"

BitmapImage forest_dead_backdrop;
BitmapImage room_background;
Sprite forest_game_over_sprite;
Sprite forest_particle_sprite;
Sprite forest_title_card;
int32_t title_card_counter;

Sprite tree_templates[2];
Sprite decor_template;
Sprite prop_template;
Sprite tree_slots[TREE_SLOT_COUNT];
Sprite decor_slots[DECOR_SLOT_COUNT];
Sprite river_sprite;
Sprite symbol_sprite;
Sprite rock_sprites[ROCK_COUNT];
Sprite dark_wood_chest;

int32_t snd_portal;
int32_t snd_forest_music;
int32_t snd_forest_river;
int32_t snd_fire_effect;
int32_t snd_forest_quake;
int32_t snd_stone_push;
int32_t snd_forest_ogre_growl;
int32_t snd_twirl_effect;
int32_t snd_explode_effect;
int32_t snd_forest_dog;
int32_t snd_forest_door;

static const char chest_picture[] = "./Particles/chestandstuff.bmp";

static constexpr FrameCut decor_cuts[] = {{chest_picture, 0, 5, 1}, {nullptr, 1, 6, 3}};
static constexpr FrameCut prop_cuts[] = {{chest_picture, 0, 3, 1}, {nullptr, 1, 4, 1}};
static constexpr AnimRow two_frames[] = {{0, {0, 1, ROW_END}}};

static constexpr SpriteRecipe decor_recipe = {
    &decor_template, 44, 44, 2, SEQUENCE_SPRITE, BUILD_TABLE(decor_cuts), BUILD_TABLE(two_frames), 8, 0};
static constexpr SpriteRecipe prop_recipe = {
    &prop_template, 44, 44, 2, SEQUENCE_SPRITE, BUILD_TABLE(prop_cuts), BUILD_TABLE(two_frames), 80, 0};

// Destroying before building lets a room call this on every set-up without losing the surfaces of
// the earlier build.
void forest_make(const SpriteRecipe& recipe)
{
    sprite_destroy(recipe.sprite);
    build_from_recipe(recipe);
}

void forest_make_still(Sprite* sprite, const char* picture, int width, int height, int column, int row)
{
    const FrameCut cut = {picture, 0, column, row};
    sprite_destroy(sprite);
    build_sprite(sprite, width, height, 1, STATIC_SPRITE);
    build_frames(sprite, &cut, 1);
}

void forest_make_image(BitmapImage* image, const char* picture, int width, int height)
{
    bitmap_destroy(image);
    build_bitmap(image, picture, width, height);
}

void forest_tree_templates_make()
{
    forest_make_still(&tree_templates[TREE_LARGE], "tree.bmp", 280, 250);
    forest_make_still(&tree_templates[TREE_SMALL], "./Maps/NorthGreenForest/tree3.bmp", 250, 250);
}

void forest_decor_make(int count)
{
    forest_make(decor_recipe);
    // Bounded by DECOR_SLOT_COUNT: a count of 200 fills only the 155 slots, and a count of 0 or
    // less copies nothing.
    for (int i = 0; i < count && i < DECOR_SLOT_COUNT; ++i)
        decor_slots[i] = decor_template;
}

void forest_prop_make()
{
    forest_make(prop_recipe);
}

// With the template shown, index 0 is the template and index 3 is decor_slots[2]; without it,
// index 3 is decor_slots[3].
Sprite* forest_decor_item(int index, bool with_template)
{
    if (with_template)
        return index == 0 ? &decor_template : &decor_slots[index - 1];
    return &decor_slots[index];
}

bool forest_sound_idle(int32_t id)
{
    return sound_status(id) == 0;
}

void forest_sound_start(int32_t id)
{
    if (forest_sound_idle(id))
        sound_play(id, 0);
}

void forest_room_pictures_free()
{
    for (Sprite& tree : tree_templates)
        sprite_destroy(&tree);
    sprite_destroy(&decor_template);
    sprite_destroy(&prop_template);
    sprite_destroy(&river_sprite);
    sprite_destroy(&symbol_sprite);
    // Only the first rock and the templates are freed; the slot copies and rocks 1 and 2 share
    // their frames.
    sprite_destroy(&rock_sprites[0]);
    sprite_destroy(&dark_wood_chest);
}
