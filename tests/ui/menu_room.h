// A bare room for the menus: a field scene with nothing in it but the hero,
// played through the headless runner with keys. Each frame follows a field
// scene's order: keyboard_read, hero_control, battle_overlay, the battle
// cursors while a battle runs, menus_draw, frame_end. It starts a Normal new
// game and loads the battle sounds, and hands back every text line drawn and
// every sound played.
#pragma once

#include "runner/runner.h"
#include "ui/menu_order.h"

#include <cstdint>
#include <string>
#include <vector>

struct MenuTextLine {
    int pass;
    int x, y;
    uint32_t colour;     // 0x00BBGGRR
    std::string text;
};

struct MenuSound {
    int pass;
    std::string op;      // load, play, stop
    std::string file;
};

struct MenuRun {
    RunnerResult result;
    std::vector<MenuTextLine> lines;
    std::vector<MenuSound> sounds;

    // The lines drawn on one pass.
    std::vector<MenuTextLine> at(int pass) const;
    // Whether `text` was drawn at (x, y) on that pass (in that colour, unless 0xFFFFFFFF).
    bool drawn(int pass, int x, int y, const std::string& text, uint32_t colour = 0xFFFFFFFF) const;
    // Whether `text` was drawn anywhere on that pass.
    bool drawn_anywhere(int pass, const std::string& text) const;
    // The number of plays of a sound file on one pass, or on every pass with -1.
    int plays(const std::string& file, int pass = -1) const;
};

// Called once when the room loads, after the new game; null: nothing.
extern void (*menu_room_setup)();
// Called at the start of every frame, before the keyboard is read; null: nothing.
extern void (*menu_room_before_frame)(int pass);
// Called after the last frame of a run, before the program shuts down (which
// frees every picture the menus still hold); null: nothing.
extern void (*menu_room_after_last_frame)();
// What a pending level-up does to an open dialogue in this room.
extern MenuDialogueRule menu_room_dialogue_rule;
// The scene the room stands for (current_scene); the mountain unless a test says.
extern int menu_room_scene_id;

// Hero start-up and a Normal new game as the title writes it: 100 HP, 15 MP,
// Enhanced Leather Armor and Enhanced Blades, Blade Throw and Thunder, the
// Talisman and the kingdom map, pouch Ether, Potion, Antidote, Potion, Ether.
void menu_room_new_game();

// A battle against one monster, on the hero's turn: his command phase open.
void menu_room_battle_on_the_heros_turn();

// Plays `frames` passes of the key script in the room.
MenuRun menu_room_run(const std::string& keys, int frames);
