/*
 * Tracks the sprites and bitmaps the water scene builds so they can be freed together, and wraps
 * sprite cutting and sound calls for the rooms. Each make call frees any earlier build of the same
 * object, builds it and records it with a life. water_free_room frees the room-life entries when a
 * room is left, and water_free_all frees everything. Pictures pass through the single
 * shared_bitmap_file, which is loaded per cut and unloaded afterwards.
 */
#include "scenes/second_dungeon/water_shared.h"

#include "hero/sprite_builders.h"
#include "platform/sound.h"

int32_t snd_chest_open;
int32_t snd_monster_slice;
int32_t snd_dungeon_music;
int32_t snd_river;
int32_t snd_omnibeat;
int32_t snd_boss_music;
int32_t snd_boss_explode;
int32_t snd_monster_twirl;
int32_t snd_boss_laser;
int32_t snd_monster_heal;
int32_t snd_monster_heal2;
int32_t snd_leech;
int32_t snd_monster_growl;
int32_t snd_quake;
int32_t snd_monster_ice;

Sprite title_card;
Sprite dungeon_particle_sprite;
int32_t omnibeat_volume;

// The objects made and not yet freed, with their lives. The scene's objects
// are globals, so their addresses stay valid; a few dozen live at once.
template <typename T>
struct MadeList {
    // add refuses once 96 objects are held.
    static const int capacity = 96;
    T* objects[capacity];
    WaterLife lives[capacity];
    int count;

    // Linear search by address; returns -1 when the object is not recorded.
    int find(const T* object) const
    {
        for (int i = 0; i < count; ++i)
            if (objects[i] == object)
                return i;
        return -1;
    }
    bool add(T* object, WaterLife life)
    {
        if (count == capacity)
            return false;
        objects[count] = object;
        lives[count] = life;
        ++count;
        return true;
    }
    void remove(int index)
    {
        // Swap-remove: the last entry fills the gap, so the list's order is not kept.
        --count;
        objects[index] = objects[count];
        lives[index] = lives[count];
    }
};

static MadeList<Sprite> made_sprites;
static MadeList<BitmapImage> made_images;

bool water_sprite_made(const Sprite* sprite)
{
    return made_sprites.find(sprite) >= 0;
}

void water_sprite_free(Sprite* sprite)
{
    const int index = made_sprites.find(sprite);
    if (index < 0)
        return;
    sprite_destroy(sprite);
    made_sprites.remove(index);
}

void water_sprite_adopt(Sprite* sprite, WaterLife life)
{
    // An object that can't be recorded because the list is full is destroyed at once.
    if (!water_sprite_made(sprite) && !made_sprites.add(sprite, life))
        sprite_destroy(sprite);
}

int water_sprite_make(Sprite* sprite, int width, int height, int frame_count, uint32_t attributes, WaterLife life)
{
    // Freeing a tracked earlier build first lets a room remake the same global sprite on every
    // entry without builds piling up.
    water_sprite_free(sprite);
    const int made = build_sprite(sprite, width, height, frame_count, attributes);
    water_sprite_adopt(sprite, life);
    return made;
}

void water_image_free(BitmapImage* image)
{
    const int index = made_images.find(image);
    if (index < 0)
        return;
    bitmap_destroy(image);
    made_images.remove(index);
}

int water_image_make(BitmapImage* image, const char* file, int width, int height, WaterLife life)
{
    water_image_free(image);
    if (!made_images.add(image, life))
        return 0;
    if (!bitmap_create(image, 0, 0, width, height, 16))
        return 0;
    // Loads the file into shared_bitmap_file, copies it into the image, then unloads it.
    build_picture_load(file);
    const int loaded = bitmap_load_image(image, &shared_bitmap_file, 0, 0, 1);
    bitmap_file_unload(&shared_bitmap_file);
    return loaded;
}

void water_free_room()
{
    // Walks backwards because remove moves the last entry into the freed index; that entry has
    // already been checked, so none is skipped.
    for (int i = made_sprites.count - 1; i >= 0; --i)
        if (made_sprites.lives[i] == WATER_LIFE_ROOM)
            water_sprite_free(made_sprites.objects[i]);
    for (int i = made_images.count - 1; i >= 0; --i)
        if (made_images.lives[i] == WATER_LIFE_ROOM)
            water_image_free(made_images.objects[i]);
}

void water_free_all()
{
    // Frees from the end, so each remove moves nothing.
    while (made_sprites.count > 0)
        water_sprite_free(made_sprites.objects[made_sprites.count - 1]);
    while (made_images.count > 0)
        water_image_free(made_images.objects[made_images.count - 1]);
}

int water_made_count()
{
    return made_sprites.count + made_images.count;
}

void water_sprite_cut(Sprite* sprite, const WaterCut* cuts, int count)
{
    for (int i = 0; i < count; ++i) {
        // A null file keeps the picture an earlier cut of the same call loaded; the first cut must
        // name a file, since every call ends by unloading.
        if (cuts[i].file) {
            bitmap_file_unload(&shared_bitmap_file);
            build_picture_load(cuts[i].file);
        }
        sprite_load_frame(sprite, &shared_bitmap_file, cuts[i].frame, cuts[i].column, cuts[i].row,
                          cuts[i].absolute ? 1 : 0);
    }
    bitmap_file_unload(&shared_bitmap_file);
}

void water_sprite_row(Sprite* sprite, int row, const int* frames, int count)
{
    sprite_load_animation(sprite, row, count, frames);
}

void water_sprite_copy(Sprite* copy, const Sprite* source, float x, float y)
{
    *copy = *source;
    // Copies the whole struct, then moves the copy; the copy itself is not recorded in
    // made_sprites.
    copy->x = x;
    copy->y = y;
}

bool water_sound_silent(int32_t id)
{
    return !sound_is_playing(id);
}

void water_sound_loop(int32_t id)
{
    // Starts a looping play only when the status is 0, so calling it every frame doesn't restart
    // the sound.
    if (sound_status(id) == 0)
        sound_play(id, 1);
}

void water_sound_halt(int32_t id)
{
    // Stops the sound only when its playing bit is set.
    if ((sound_status(id) & SOUND_STATUS_PLAYING) != 0)
        sound_stop(id);
}

void water_sound_once(int32_t id)
{
    // Plays once unless the sound is already playing.
    if (water_sound_silent(id))
        sound_play(id, 0);
}
