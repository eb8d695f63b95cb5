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




void scene_sound_load(const SceneSound& sound)
{
    *sound.holder = sound_load_wav(sound.file, SOUND_CTRL_ALL);
    if (sound.volume != SCENE_SOUND_AS_LOADED)
        sound_set_volume(*sound.holder, sound.volume);
    if (sound.frequency != SCENE_SOUND_AS_LOADED)
        sound_set_frequency(*sound.holder, sound.frequency);
}

void scene_sounds_load(const SceneSound* sounds, int count)
{
    for (int i = 0; i < count; ++i)
        scene_sound_load(sounds[i]);
}

namespace {

constexpr int AS_LOADED = SCENE_SOUND_AS_LOADED;

// The volume and frequency of each of the hero's battle sounds, by BattleSound.
struct BattleSoundLevel {
    int volume;
    int frequency;
};
constexpr BattleSoundLevel battle_sound_levels[BATTLE_SOUND_COUNT] = {
    {80, AS_LOADED}, {40, AS_LOADED}, {AS_LOADED, 10000}, {AS_LOADED, AS_LOADED}, {AS_LOADED, AS_LOADED},
    {50, AS_LOADED}, {70, AS_LOADED}, {90, AS_LOADED},    {100, AS_LOADED},       {100, AS_LOADED},
    {90, 22000},     {AS_LOADED, AS_LOADED}, {AS_LOADED, AS_LOADED},
};

}  // namespace

void hero_battle_sounds_load(BattleSound first)
{
    for (int i = first; i < BATTLE_SOUND_COUNT; ++i) {
        const BattleSoundLevel& level = battle_sound_levels[i];
        scene_sound_load({&hero_state.battle_sounds[i], battle_sound_files[i], level.volume, level.frequency});
    }
}
