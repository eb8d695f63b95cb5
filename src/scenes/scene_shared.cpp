#include "scenes/scene_shared.h"

#include "platform/display.h"
#include "platform/sound.h"

Sprite room_sprite_pool[ROOM_SPRITE_POOL_SIZE];
int32_t snd_door = -1;
int32_t snd_wind = -1;
int32_t snd_slice = -1;
int32_t snd_sword = -1;
BitmapImage master_house_image;
BitmapImage master_house_cover_image;
Sprite zeto_sprite;
Sprite village_fire_sprite;
int32_t snd_monster_death = -1;
int32_t snd_ice = -1;
int32_t snd_monster_hit = -1;
int32_t snd_bat_wings = -1;
BitmapImage dungeon_dead_backdrop;
Sprite dungeon_game_over_sprite;
float death_counter;




void scene_sounds_load(const SceneSound* sounds, int count)
{
    for (int i = 0; i < count; ++i) {
        const SceneSound& sound = sounds[i];
        *sound.holder = sound_load_wav(sound.file, SOUND_CTRL_ALL);
        if (sound.volume != SCENE_SOUND_AS_LOADED)
            sound_set_volume(*sound.holder, sound.volume);
        if (sound.frequency != SCENE_SOUND_AS_LOADED)
            sound_set_frequency(*sound.holder, sound.frequency);
    }
}
