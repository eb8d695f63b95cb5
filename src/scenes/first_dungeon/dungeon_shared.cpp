/*
 * Holds the scene's globals and a registry of every Sprite and BitmapImage made through these
 * helpers, so no object is created twice and dungeon_free_all destroys exactly those still made.
 * Each make frees its object first, records its address in a fixed list, then creates it. Each
 * free looks the address up and, when it is found, destroys the object and fills its place with
 * the last entry. The sound helpers start a sound only from status 0 and stop it only while its
 * playing bit is set.
 */
#include "scenes/first_dungeon/dungeon_shared.h"

#include "platform/display.h"
#include "platform/sound.h"

int32_t dungeon_load_delay;
BitmapImage first_dungeon_background;
BitmapImage sky_overlay;
Sprite first_dungeon_title_card;
Sprite corridor_cover_sprite;
Sprite spray_sprite;
Sprite particle_sprite;
Sprite torch_sprite;
Sprite room_picture_sprite;
Sprite cover_sprite;
Sprite door_sprite;
int32_t hero_prev_x;
int32_t hero_prev_y;
int32_t portal_flash_on;
int32_t portal_sound_started;

int32_t snd_thunder2;
int32_t snd_thunder_c;
int32_t snd_water;
int32_t snd_laser;
int32_t snd_snake;
int32_t snd_fire;
int32_t snd_dungeon_quake;
int32_t snd_door2;
int32_t snd_first_dungeon_music;
int32_t snd_spray;
int32_t snd_dungeon_portal;
int32_t snd_first_dungeon_boss;

// The objects made and not yet freed. The scene's objects are globals, so
// their addresses stay valid; a few dozen live at once.
static const int made_capacity = 96;
static Sprite* made_sprites[made_capacity];
static int made_sprite_count;
static BitmapImage* made_images[made_capacity];
static int made_image_count;

// Linear search by address; -1 when the object is not made.
template <typename T>
static int made_index(T* const* list, int count, const T* object)
{
    for (int i = 0; i < count; ++i)
        if (list[i] == object)
            return i;
    return -1;
}

template <typename T>
static void made_remove(T** list, int* count, int index)
{
    // Order is not kept: the last entry fills the hole. Example: removing index 0 from {a, b, c}
    // leaves {c, b}.
    list[index] = list[*count - 1];
    --*count;
}

bool dungeon_sprite_made(const Sprite* sprite)
{
    return made_index(made_sprites, made_sprite_count, sprite) >= 0;
}

void dungeon_sprite_free(Sprite* sprite)
{
    const int index = made_index(made_sprites, made_sprite_count, sprite);
    if (index < 0)
        return;
    sprite_destroy(sprite);
    made_remove(made_sprites, &made_sprite_count, index);
}

int dungeon_sprite_make(Sprite* sprite, int width, int height, int frame_count, uint32_t attributes)
{
    // Freeing first means remaking a live Sprite destroys the old one before creating it again.
    dungeon_sprite_free(sprite);
    // When the list is full, nothing is created and 0 is answered.
    if (made_sprite_count == made_capacity)
        return 0;
    made_sprites[made_sprite_count++] = sprite;
    return sprite_create(sprite, 0, 0, width, height, frame_count, attributes, SURFACE_SYSTEM_MEMORY, 0, 16);
}

void dungeon_sprite_cut(Sprite* sprite, const char* file, int first_frame, const FrameCell* cells, int count)
{
    // The shared file is loaded once per call and unloaded after all the cells are cut.
    bitmap_file_load(&shared_bitmap_file, file);
    for (int i = 0; i < count; ++i)
        sprite_load_frame(sprite, &shared_bitmap_file, first_frame + i, cells[i].column, cells[i].row, 0);
    bitmap_file_unload(&shared_bitmap_file);
}

void dungeon_sprite_row(Sprite* sprite, int row, const int* frames, int count)
{
    sprite_load_animation(sprite, row, count, frames);
}

bool dungeon_image_made(const BitmapImage* image)
{
    return made_index(made_images, made_image_count, image) >= 0;
}

void dungeon_image_free(BitmapImage* image)
{
    const int index = made_index(made_images, made_image_count, image);
    if (index < 0)
        return;
    bitmap_destroy(image);
    made_remove(made_images, &made_image_count, index);
}

int dungeon_image_make(BitmapImage* image, const char* file, int width, int height)
{
    dungeon_image_free(image);
    if (made_image_count == made_capacity)
        return 0;
    made_images[made_image_count++] = image;
    // A failed bitmap_create answers 0 before the file is read; otherwise the answer is
    // bitmap_load_image's result.
    if (!bitmap_create(image, 0, 0, width, height, 16))
        return 0;
    bitmap_file_load(&shared_bitmap_file, file);
    const int loaded = bitmap_load_image(image, &shared_bitmap_file, 0, 0, 1);
    bitmap_file_unload(&shared_bitmap_file);
    return loaded;
}

void dungeon_free_all()
{
    // Freeing from the back means made_remove never moves an entry, so each pass simply drops the
    // last one.
    while (made_sprite_count > 0)
        dungeon_sprite_free(made_sprites[made_sprite_count - 1]);
    while (made_image_count > 0)
        dungeon_image_free(made_images[made_image_count - 1]);
}

int dungeon_made_count()
{
    return made_sprite_count + made_image_count;
}

void dungeon_spray_make(const char* file)
{
    static constexpr FrameCell cells[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
        {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
        {0, 2}, {1, 2},
    };
    static constexpr int steps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    dungeon_effect_make(&spray_sprite, 42, 36, 15, file, cells, steps, 2, SPRITE_SEQUENCE | SPRITE_VISIBLE);
}

bool dungeon_sound_idle(int32_t id)
{
    // Only exactly 0 counts as idle; any other status, a set playing bit included, does not.
    return sound_status(id) == 0;
}

bool dungeon_sound_playing(int32_t id)
{
    return (sound_status(id) & SOUND_STATUS_PLAYING) != 0;
}

void dungeon_sound_start(int32_t id)
{
    if (dungeon_sound_idle(id))
        sound_play(id, 0);
}

void dungeon_sound_halt(int32_t id)
{
    if (dungeon_sound_playing(id))
        sound_stop(id);
}
