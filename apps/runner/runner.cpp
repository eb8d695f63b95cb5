/*
 * Runs the game's real main loop on the headless host from a key script and reports what happened,
 * as the headless program's command line asks. runner_parse turns the arguments into
 * RunnerOptions, and runner_run_prepare checks the data folder, the key script and every output
 * path, then opens the logs before anything runs. During game_main the file-scope `context` points
 * at the run's RunContext, and the pass hook, text observer and sound observer all read it. Each
 * pass's hook first finishes the previous pass (trace line, shots), then stops at --frames or
 * hands the host that pass's scripted keys. Afterwards the --state text is built from the hero,
 * battle and monster records through their field tables, failures become exit code 1, and the logs
 * are closed.
 */
#include "runner/runner.h"

#include "battle/battle_records.h"
#include "frame/main_loop.h"
#include "frame/shared_pictures.h"
#include "hero/hero_state.h"
#include "host/host.h"
#include "host/host_headless.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/record_fields.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "scenes/story/title.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// One key script line: every code in `codes` is held on each pass from `first` to `last`, both
// included.
struct KeySpan {
    int first, last;
    std::vector<uint8_t> codes;
};

// Everything one run needs between passes.
struct RunContext {
    RunnerOptions options;
    std::vector<KeySpan> keys;
    // Each log's FILE is null when its option was not given, and every writer checks it before
    // writing.
    FILE* trace = nullptr;
    FILE* text = nullptr;
    FILE* sounds = nullptr;
    // The pass being run, -1 before the first. on_text and on_sound stamp their lines with it, so
    // text drawn during pass 5 is logged as 5.
    int pass = -1;
    std::string failure;    // what went wrong during the run; it ends the run
    // Counted so runner_run can tell when a --shot's pass never came.
    int shots_taken = 0;
};

// Points at runner_run's local RunContext only while game_main runs, and is null otherwise.
// runner_script_keys then gives no keys.
RunContext* context;

} // namespace

const char runner_usage[] =
    "usage: korvanth_headless [--data DIR] [--keys SCRIPT] [--frames N] [option]...\n"
    "  --data DIR          the folder of the game's pictures and sounds (default: the working folder)\n"
    "  --keys SCRIPT       a key script: lines 'FIRST LAST KEY[,KEY...]' hold keys from pass FIRST to LAST\n"
    "  --frames N          end after N passes (0 to 1000000000); without it the run lasts until the keys press ESCAPE\n"
    "  --state             print the game's values at the end, one name=value a line\n"
    "  --trace FILE        write the main values of every pass, one line a pass\n"
    "  --text FILE         write every line of text the game draws, with its pass, place and colour\n"
    "  --sounds FILE       write every sound the game loads, plays and stops\n"
    "  --shot PASS:FILE    save the picture after that pass as a 24-bit BMP (any number of them)\n"
    "  --start-tick T      the tick count at the start (default 1000); the game's random numbers follow from it\n"
    "  --scene N           for tests: begin in scene N (-1 to 10), the hero as the story brings him there\n"
    "  --help              print this and stop\n"
    "Keys: ESCAPE, 1 to 9, W, A, S, D, X, UP, DOWN, LEFT, RIGHT. Exit status: 0 when the run ends, 2 for a bad\n"
    "argument or key script (nothing runs), 1 when a file could not be written during the run.\n";

// A linear search of runner_keys with an exact, case-sensitive match, so "w" is unknown. On false,
// *code is left untouched.
bool runner_key_code(const std::string& name, uint8_t* code)
{
    for (const RunnerKey& key : runner_keys)
        if (name == key.name) {
            *code = key.code;
            return true;
        }
    return false;
}

namespace {

// Reads a key script; `source` names it in the messages ("--keys FILE" or "key script").
bool parse_keys(const std::string& script, const std::string& source, std::vector<KeySpan>* spans,
                std::string* error)
{
    std::istringstream lines(script);
    std::string line;
    int number = 0;
    // Lines are numbered from 1 for the messages, counting blank lines and comment lines too.
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = source + " line " + std::to_string(number) + ": ";
        // Everything from '#' on is a comment. A line that is then empty has no first field and is
        // skipped.
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        std::string first, last, keys, extra;
        if (!(fields >> first))
            continue;
        KeySpan span;
        // A line needs exactly three fields. "10 20 W" passes, while "10 20" or "10 20 W X" is
        // refused.
        if (!(fields >> last >> keys) || (fields >> extra)) {
            *error = where + "expected FIRST LAST KEY[,KEY...]";
            return false;
        }
        char* end = nullptr;
        errno = 0;
        // The whole field must be digits, checked through `end`: "5x" is refused. first_ok is
        // taken before `end` is reused for the second number.
        const long long first_pass = std::strtoll(first.c_str(), &end, 10);
        const bool first_ok = *end == '\0';
        const long long last_pass = std::strtoll(last.c_str(), &end, 10);
        // The first pass must be 0 or more and no later than the last. "7 7 W" holds W on pass 7
        // alone, and "10 5 W" is refused.
        if (!first_ok || *end != '\0' || first_pass < 0 || last_pass < first_pass) {
            *error = where + "bad pass range";
            return false;
        }
        // The game counts its passes in an int; a larger number would wrap round to an early pass.
        if (errno == ERANGE || last_pass > RUNNER_LAST_PASS) {
            *error = where + "pass " + last + " is beyond the last pass the game counts, " +
                     std::to_string(RUNNER_LAST_PASS);
            return false;
        }
        span.first = int(first_pass);
        span.last = int(last_pass);
        std::istringstream names(keys);
        std::string name;
        // The keys are comma-separated, and the same code may appear twice or in overlapping
        // spans. runner_script_keys just sets it down again.
        while (std::getline(names, name, ',')) {
            uint8_t code;
            if (!runner_key_code(name, &code)) {
                *error = where + "unknown key '" + name + "'";
                return false;
            }
            span.codes.push_back(code);
        }
        spans->push_back(span);
    }
    return true;
}

// The first group of --state, then the trace's own columns.
const char* trace_columns[] = {"pass", "virtual_ms", "current_scene", "current_room", "previous_room",
                               "scene_loaded", "room_ready", "hero_x", "hero_y",
                               "hero.hp", "hero.mp", "battle.battle_active"};

// A float with up to six decimals, without the zeros that carry nothing.
std::string float_text(float value)
{
    char text[64];
    // %.6f rounds to six decimals, so 411.5 first prints as "411.500000".
    std::snprintf(text, sizeof text, "%.6f", double(value));
    std::string out = text;
    // Trailing zeros are dropped only when there is a point, then a bare point too: "411.500000"
    // gives "411.5" and "3.000000" gives "3". A text without a point, such as the one for
    // infinity, is left as it is.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
    }
    return out;
}

// Reads element `index` of a field that lies `field.offset` bytes into the record, typed by
// field.type. The 8-bit types are widened so to_string picks an integer overload.
std::string field_value(const uint8_t* base, const RecordField& field, int index)
{
    switch (field.type) {
    case FieldType::I8: return std::to_string(int(reinterpret_cast<const int8_t*>(base + field.offset)[index]));
    case FieldType::U8: return std::to_string(unsigned(reinterpret_cast<const uint8_t*>(base + field.offset)[index]));
    case FieldType::I16: return std::to_string(reinterpret_cast<const int16_t*>(base + field.offset)[index]);
    case FieldType::U16: return std::to_string(reinterpret_cast<const uint16_t*>(base + field.offset)[index]);
    case FieldType::I32: return std::to_string(reinterpret_cast<const int32_t*>(base + field.offset)[index]);
    case FieldType::U32: return std::to_string(reinterpret_cast<const uint32_t*>(base + field.offset)[index]);
    case FieldType::F32: {
        float value;
        // The float is copied out with memcpy at offset plus 4 bytes per element, rather than read
        // through a cast pointer.
        std::memcpy(&value, base + field.offset + sizeof(float) * size_t(index), sizeof value);
        return float_text(value);
    }
    }
    // Reached only for a type the switch does not list.
    return "?";
}

// One name=value line per field, prefixed as "prefix.name". A field whose count is 3 gives three
// lines, name[0] to name[2].
void append_record(std::string* out, const char* prefix, const void* record, const RecordField* fields, int count)
{
    const uint8_t* base = static_cast<const uint8_t*>(record);
    for (int i = 0; i < count; ++i) {
        const RecordField& field = fields[i];
        if (field.count == 1) {
            *out += std::string(prefix) + "." + field.name + "=" + field_value(base, field, 0) + "\n";
            continue;
        }
        for (int k = 0; k < field.count; ++k)
            *out += std::string(prefix) + "." + field.name + "[" + std::to_string(k) + "]=" +
                    field_value(base, field, k) + "\n";
    }
}

// The values of the first group, in the order of trace_columns.
std::vector<std::string> first_group(int passes)
{
    // The pass and clock are printed as integers, the two flags as unsigned numbers rather than
    // characters, and the hero's place through float_text.
    return {
        std::to_string(passes),
        std::to_string(host_clock_ms()),
        std::to_string(current_scene),
        std::to_string(current_room),
        std::to_string(previous_room),
        std::to_string(unsigned(scene_loaded)),
        std::to_string(unsigned(room_ready)),
        float_text(hero_sprite.x),
        float_text(hero_sprite.y),
    };
}

// Writes one tab-separated line in the column order of trace_columns, for the pass that has just
// ended. With no --trace it does nothing.
void write_trace_line(int pass)
{
    if (!context->trace)
        return;
    std::vector<std::string> values = first_group(pass);
    values.push_back(float_text(hero_state.hp));
    values.push_back(float_text(hero_state.mp));
    values.push_back(std::to_string(unsigned(battle_record.battle_active)));
    for (size_t i = 0; i < values.size(); ++i)
        std::fprintf(context->trace, "%s%s", i ? "\t" : "", values[i].c_str());
    std::fprintf(context->trace, "\n");
}

bool write_bmp(const std::string& path, const Surface* surface)
{
    // The back surface is read as 16-bit pixels in 5-6-5 order, with `pitch` bytes between rows.
    if (!surface || !surface->pixels)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const int width = surface->width, height = surface->height;
    // Each BMP row is padded to a multiple of 4 bytes: a width of 641 gives 1923 bytes, rounded up
    // to 1924.
    const int row_bytes = (width * 3 + 3) & ~3;
    const uint32_t image_size = uint32_t(row_bytes) * uint32_t(height);
    // The rest of the header starts at zero, which covers the reserved fields, no compression and
    // the unused resolution and palette fields.
    uint8_t header[54] = {'B', 'M'};
    auto put32 = [&](int at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = uint8_t(value >> (8 * i));
    };
    // The whole file's size. Like every header number, it is written little-endian by put32.
    put32(2, 54 + image_size);
    // The pixels start after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    // A positive height means the rows are stored bottom-up, so the loop below starts at the last
    // row.
    put32(22, uint32_t(height));
    // One plane and 24 bits a pixel.
    header[26] = 1;
    header[28] = 24;
    put32(34, image_size);
    // `written` gathers every write's result. Later rows are still written after a failure, but
    // the function returns false.
    bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    std::vector<uint8_t> row(size_t(row_bytes), 0);
    for (int y = height - 1; y >= 0; --y) {
        // The pitch is in bytes, so the row address is worked out on a byte pointer before the
        // cast.
        const uint16_t* src = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const uint16_t p = src[x];
            // Each channel is widened to 8 bits by repeating its top bits, so 31 becomes 255 and 0
            // stays 0. BMP wants the bytes in blue, green, red order.
            const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            row[size_t(x) * 3 + 0] = uint8_t((b << 3) | (b >> 2));
            row[size_t(x) * 3 + 1] = uint8_t((g << 2) | (g >> 4));
            row[size_t(x) * 3 + 2] = uint8_t((r << 3) | (r >> 2));
        }
        written = written && std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    // fclose's result counts too, since a buffered write may fail only when the file is closed.
    return std::fclose(file) == 0 && written;
}

// Whatever is due once a pass has ended; false when a shot could not be written.
bool finish_pass(int pass)
{
    // Every --shot naming this pass is written, several in a row if need be. The first that fails
    // records the failure and skips the rest.
    write_trace_line(pass);
    for (const auto& shot : context->options.shots) {
        if (shot.first != pass)
            continue;
        if (!write_bmp(shot.second, back_surface)) {
            context->failure = "--shot " + std::to_string(shot.first) + ":" + shot.second + ": cannot write " +
                               shot.second + " after pass " + std::to_string(pass);
            return false;
        }
        ++context->shots_taken;
    }
    return true;
}

// --scene N: the hero as a Normal new game's story brings him into scene N:
// the room and place he comes in by, his story stage and the scrolls read by
// then. The title and the opening story take him as start-up leaves him and
// make their own; the villain's story hands its hero on to the north forest.
struct SceneArrival {
    int32_t scene;
    // Rows with false leave the hero as start-up made him, and scene_arrive changes nothing for
    // them.
    bool new_game;              // false: as start-up leaves him
    int32_t room;
    float x, y;
    int32_t story_stage;
    uint8_t riddle_read;        // the First Scroll
    uint8_t second_scroll;
};

// One row per scene, in scene order, and found by scene - SCENE_FIRST. The static_assert below
// holds both rules at build time.
constexpr SceneArrival scene_arrivals[] = {
    {SCENE_TITLE,          false,  0,   0.0f,    0.0f, 0, 0, 0},
    {SCENE_INTRO,          false,  0,   0.0f,    0.0f, 0, 0, 0},
    {SCENE_INTRO_2,        false,  0,   0.0f,    0.0f, 0, 0, 0},
    {SCENE_VILLAGE,        true,   6, 411.5f,   -3.5f, 4, 1, 0},   // from the north forest
    {SCENE_FIRST_DUNGEON,  true,   1, 180.0f,  250.0f, 1, 0, 0},   // the new game itself
    {SCENE_MOUNTAIN,       true,  34, 273.0f,  132.0f, 1, 0, 0},   // through the first dungeon's portal
    {SCENE_NORTH_FOREST,   true,   1, 411.5f,  440.0f, 4, 1, 0},   // from the village
    {SCENE_STORY_KALIX,    true,   1, 481.0f,  242.0f, 3, 1, 0},   // through the portal, the scroll read
    {SCENE_SECOND_DUNGEON, true,   1, 283.0f,  380.0f, 4, 1, 0},   // through the forest's gate
    {SCENE_STORY_MASTER,   true,   0, 693.5f, -321.0f, 9, 1, 1},   // aboard the ship
    {SCENE_SOUTH_FOREST,   true,   1, 291.5f,  -32.0f, 9, 1, 1},   // from the village
    {SCENE_CITY,           true,   1, 481.5f,  125.0f, 9, 1, 1},   // from the south forest
};

constexpr bool scene_arrivals_in_order()
{
    for (int i = 0; i < SCENE_COUNT; ++i)
        if (scene_arrivals[i].scene != SCENE_FIRST + i)
            return false;
    return sizeof scene_arrivals / sizeof scene_arrivals[0] == SCENE_COUNT;
}
static_assert(scene_arrivals_in_order(), "one row per scene, in the order of the scene numbers");

// The hero a Normal new game at the title makes, then brought into the scene.
void scene_arrive(int scene)
{
    // A scene out of range, or a row with new_game false, does nothing.
    if (scene < SCENE_FIRST || scene > SCENE_LAST || !scene_arrivals[scene - SCENE_FIRST].new_game)
        return;
    const SceneArrival& arrival = scene_arrivals[scene - SCENE_FIRST];
    // The hero record is rebuilt whole first, and then only the story stage, the two scroll flags,
    // the place and the room are changed.
    title_hero_preset(&hero_state, 0);
    hero_state.story_stage = arrival.story_stage;
    hero_state.key_items[KEY_RIDDLE_READ] = arrival.riddle_read;
    hero_state.key_items[KEY_SECOND_SCROLL_TAKEN] = arrival.second_scroll;
    sprite_set_position(hero_state.field_sprite, arrival.x, arrival.y);
    current_room = arrival.room;
}

} // namespace

void runner_script_keys(int pass, uint8_t held[256])
{
    // All 256 entries are cleared first, so a key whose span has ended is released on this pass.
    std::fill(held, held + 256, uint8_t(0));
    if (!context)
        return;
    for (const KeySpan& span : context->keys)
        if (pass >= span.first && pass <= span.last)
            for (uint8_t code : span.codes)
                held[code] = 0x80;
}

namespace {

bool on_pass(int pass)
{
    // The hook for pass n first finishes pass n-1, so its trace line and shots see that pass's
    // finished picture and values. With --frames 3, the hook at pass 3 finishes pass 2 and then
    // ends the run. A failed shot ends the run at once.
    if (pass > 0 && !finish_pass(pass - 1))
        return true;
    // Set before the keys and the pass's drawing, so the text and sound lines from this pass carry
    // its number.
    context->pass = pass;
    if (context->options.frames >= 0 && pass >= context->options.frames)
        return true;
    uint8_t held[256];
    runner_script_keys(pass, held);
    // Hands the host every key from the script that is down on this pass.
    headless_hold_keys(held);
    // After start-up, which writes the hero record afresh.
    if (pass == 0 && context->options.scene_arrival)
        scene_arrive(context->options.start_scene);
    // The test hook runs after this pass's keys are held and after any scene arrival.
    if (context->options.before_pass)
        context->options.before_pass(pass);
    return false;
}

void on_text(const char* text, int x, int y, uint32_t colour)
{
    // Writes pass, x, y, colour and text, separated by tabs, with the colour cut to its low 24
    // bits as six hex digits.
    if (context && context->text)
        std::fprintf(context->text, "%d\t%d\t%d\t%06X\t%s\n", context->pass, x, y, unsigned(colour & 0xFFFFFF), text);
}

void on_sound(const char* op, int32_t slot, const char* file)
{
    if (context && context->sounds)
        std::fprintf(context->sounds, "%d\t%s\t%d\t%s\n", context->pass, op, int(slot), file);
}

bool read_file(const std::string& path, std::string* content)
{
    // The whole key script is read into one string in text mode. Only a failure to open it is
    // reported.
    std::ifstream in(path);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    *content = buffer.str();
    return true;
}

// Why no file can be written at `path`, or "" when one can.
std::string output_problem(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // These checks create no file, so a bad path is refused before the run starts.
    if (fs::is_directory(path, ignored))
        return "it is a folder";
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "out.bmp" has no parent, so the working folder is checked instead.
    const std::string folder = parent.empty() ? "." : parent.string();
    if (!fs::is_directory(folder, ignored))
        return "there is no folder " + folder;
    if (access(folder.c_str(), W_OK) != 0)
        return "the folder " + folder + " cannot be written";
    // A file that does not exist yet is accepted, since the folder was already found writable.
    if (fs::exists(path, ignored) && access(path.c_str(), W_OK) != 0)
        return "it cannot be written";
    return "";
}

// A log a run may write: the option that names it, its file's name, its open file.
struct RunLog {
    // `path` and `file` are references into the options and the run's context, so setting log.file
    // opens run->trace and the other logs themselves. A RunLog must not outlive either.
    const char* option;
    const std::string& path;
    FILE*& file;
};

std::array<RunLog, 3> run_logs(const RunnerOptions& options, RunContext* run)
{
    return {RunLog{"--trace", options.trace_file, run->trace}, RunLog{"--text", options.text_file, run->text},
            RunLog{"--sounds", options.sounds_file, run->sounds}};
}

bool holds_escape(const std::vector<KeySpan>& spans)
{
    for (const KeySpan& span : spans)
        for (uint8_t code : span.codes)
            if (code == DIK_ESCAPE)
                return true;
    return false;
}

// Everything that can be known to fail before the run: false with the message.
bool run_prepare(const RunnerOptions& options, RunContext* run, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // The checks run in order: data folder, key script, a run that could never end, shots, then
    // the log paths. The first problem found is the one reported.
    if (!fs::exists(options.data_folder, ignored)) {
        *error = "--data " + options.data_folder + ": there is no such folder";
        return false;
    }
    if (!fs::is_directory(options.data_folder, ignored)) {
        *error = "--data " + options.data_folder + ": it is a file, not a folder";
        return false;
    }
    std::string script = options.keys_text;
    std::string source = "key script";
    if (!options.keys_file.empty()) {
        source = "--keys " + options.keys_file;
        if (fs::is_directory(options.keys_file, ignored)) {
            *error = source + ": it is a folder, not a key script";
            return false;
        }
        if (!read_file(options.keys_file, &script)) {
            *error = source + ": cannot read it";
            return false;
        }
    }
    if (!parse_keys(script, source, &run->keys, error))
        return false;
    // frames is negative only when --frames was not given.
    if (options.frames < 0 && !holds_escape(run->keys)) {
        *error = "no --frames and no ESCAPE in the key script: the run would never end";
        return false;
    }
    for (const auto& shot : options.shots) {
        const std::string name = "--shot " + std::to_string(shot.first) + ":" + shot.second;
        // The last pass run is frames - 1, so --frames 100 refuses --shot 100:x.bmp.
        if (options.frames >= 0 && shot.first >= options.frames) {
            *error = name + ": pass " + std::to_string(shot.first) + " is never reached; the run's last pass is " +
                     std::to_string(options.frames - 1) + " (--frames " + std::to_string(options.frames) + ")";
            return false;
        }
        const std::string problem = output_problem(shot.second);
        if (!problem.empty()) {
            *error = name + ": " + problem;
            return false;
        }
    }
    const std::array<RunLog, 3> logs = run_logs(options, run);
    for (const RunLog& log : logs) {
        const std::string problem = log.path.empty() ? "" : output_problem(log.path);
        if (!problem.empty()) {
            *error = std::string(log.option) + " " + log.path + ": " + problem;
            return false;
        }
    }
    // Logs are opened, and emptied by mode "w", only once every path has passed. If a later open
    // fails, runner_run closes the earlier ones.
    for (const RunLog& log : logs) {
        if (log.path.empty())
            continue;
        log.file = std::fopen(log.path.c_str(), "w");
        if (!log.file) {
            *error = std::string(log.option) + " " + log.path + ": " + std::strerror(errno);
            return false;
        }
    }
    // The trace's header line, holding every name in trace_columns.
    if (run->trace) {
        for (size_t i = 0; i < sizeof trace_columns / sizeof trace_columns[0]; ++i)
            std::fprintf(run->trace, "%s%s", i ? "\t" : "", trace_columns[i]);
        std::fprintf(run->trace, "\n");
    }
    return true;
}

// Closes the logs; false with the message when one of them was not written whole.
bool run_close_logs(const RunnerOptions& options, RunContext* run, std::string* error)
{
    // Every log is closed, but only the first that failed is named in the message.
    bool whole = true;
    for (const RunLog& log : run_logs(options, run)) {
        if (!log.file)
            continue;
        // ferror is read before fclose, because the FILE may not be used once it is closed.
        const bool failed = std::ferror(log.file) != 0;
        if (std::fclose(log.file) != 0 || failed) {
            if (whole)
                *error = std::string(log.option) + " " + log.path + ": writing it failed";
            whole = false;
        }
        // Cleared so the RunContext holds no closed FILE.
        log.file = nullptr;
    }
    return whole;
}

} // namespace

std::string runner_state_text(int passes)
{
    std::string out;
    // The first group's names come from trace_columns, then come the hero, the battle record and
    // one block for each battle slot.
    std::vector<std::string> values = first_group(passes);
    for (size_t i = 0; i < values.size(); ++i)
        out += std::string(trace_columns[i]) + "=" + values[i] + "\n";
    append_record(&out, "hero", &hero_state, hero_state_fields, hero_state_field_count);
    append_record(&out, "battle", &battle_record, battle_record_fields, battle_record_field_count);
    const char* monster_prefixes[BATTLE_SLOT_COUNT] = {"monster1", "monster2", "monster3"};
    for (int slot = 0; slot < BATTLE_SLOT_COUNT; ++slot)
        append_record(&out, monster_prefixes[slot], &room_monsters[slot], monster_record_fields,
                      monster_record_field_count);
    return out;
}

bool runner_parse(int argc, char** argv, RunnerOptions* options, std::string* error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the next argument by moving `i` on, so the loop skips over it.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        // The range is inclusive, and empty or partly numeric text is refused: "--frames -1" and
        // "--frames 10x" both fail.
        auto number = [&](long long low, long long high, long long* out) {
            std::string text;
            if (!value(&text))
                return false;
            char* end = nullptr;
            const long long parsed = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || parsed < low || parsed > high) {
                *error = arg + ": bad number '" + text + "'";
                return false;
            }
            *out = parsed;
            return true;
        };
        long long n = 0;
        std::string text;
        // --help returns at once, so any arguments after it are not read.
        if (arg == "--help") {
            options->help = true;
            return true;
        } else if (arg == "--data") {
            if (!value(&options->data_folder))
                return false;
        } else if (arg == "--keys") {
            if (!value(&options->keys_file))
                return false;
        } else if (arg == "--frames") {
            if (!number(0, 1000000000, &n))
                return false;
            options->frames = int(n);
        } else if (arg == "--state") {
            options->print_state = true;
        } else if (arg == "--trace") {
            if (!value(&options->trace_file))
                return false;
        } else if (arg == "--text") {
            if (!value(&options->text_file))
                return false;
        } else if (arg == "--sounds") {
            if (!value(&options->sounds_file))
                return false;
        } else if (arg == "--shot") {
            if (!value(&text))
                return false;
            // The text before the colon must be a number that ends right at the colon, and the
            // file name after it must not be empty: "12:out.bmp" gives pass 12 and "out.bmp",
            // while "12:" and "-3:x.bmp" are refused.
            const size_t colon = text.find(':');
            char* end = nullptr;
            errno = 0;
            const long long pass = colon == std::string::npos ? -1 : std::strtoll(text.c_str(), &end, 10);
            if (colon == std::string::npos || end != text.c_str() + colon || pass < 0 || colon + 1 >= text.size()) {
                *error = "--shot wants PASS:FILE.bmp, not '" + text + "'";
                return false;
            }
            if (errno == ERANGE || pass > RUNNER_LAST_PASS) {
                *error = "--shot " + text + ": pass " + text.substr(0, colon) +
                         " is beyond the last pass the game counts, " + std::to_string(RUNNER_LAST_PASS);
                return false;
            }
            options->shots.emplace_back(int(pass), text.substr(colon + 1));
        } else if (arg == "--scene") {
            // Tests only: begins the run in another scene than the title.
            if (!number(SCENE_FIRST, SCENE_LAST, &n))
                return false;
            options->start_scene = int(n);
            options->scene_arrival = true;
        } else if (arg == "--start-tick") {
            // Any unsigned 32-bit tick is accepted, 0 to 4294967295.
            if (!number(0, 0xFFFFFFFFLL, &n))
                return false;
            options->start_tick = uint32_t(n);
        } else {
            *error = "unknown option '" + arg + "'";
            // Setting help makes runner_main print the usage under the message.
            options->help = true;
            return false;
        }
    }
    return true;
}

RunnerResult runner_run(const RunnerOptions& options, std::string* error)
{
    RunnerResult result;
    RunContext run;
    run.options = options;
    // A refused run still closes any log already opened, and it reports exit code 2 with the
    // check's message.
    if (!run_prepare(options, &run, error)) {
        std::string ignored;
        run_close_logs(options, &run, &ignored);
        result.exit_code = 2;
        return result;
    }

    // The context is set before game_main, since the hooks below may fire from its first pass.
    context = &run;
    headless_reset(options.start_tick);
    host_set_data_folder(options.data_folder.c_str());
    headless_set_pass_hook(on_pass);
    text_observer = on_text;
    sound_observer = on_sound;
    // The default -2 is below the range --scene accepts, so current_scene stays as it is.
    if (options.start_scene >= SCENE_FIRST)
        current_scene = options.start_scene;

    result.exit_code = game_main(nullptr);
    // A pass count below zero means no pass began, and it is reported as 0.
    result.passes = headless_pass() < 0 ? 0 : headless_pass();
    result.state = runner_state_text(result.passes);

    // The observers and the hook are cleared before `run` goes out of scope, so nothing left after
    // the run touches it.
    text_observer = nullptr;
    sound_observer = nullptr;
    headless_set_pass_hook(nullptr);
    context = nullptr;
    // A failure during the run wins. Otherwise a shot left untaken is blamed on the game quitting,
    // and the first shot at or after the pass count is named.
    if (!run.failure.empty()) {
        *error = run.failure;
        result.exit_code = 1;
    } else if (run.shots_taken < int(options.shots.size())) {
        // The game quit before a shot's pass.
        for (const auto& shot : options.shots)
            if (shot.first >= result.passes) {
                *error = "--shot " + std::to_string(shot.first) + ":" + shot.second + ": the game quit after " +
                         std::to_string(result.passes) + " passes, before pass " + std::to_string(shot.first);
                break;
            }
        result.exit_code = 1;
    }
    std::string log_error;
    // A log error is reported only when nothing else was, though it still sets exit code 1.
    if (!run_close_logs(options, &run, &log_error) && error->empty()) {
        *error = log_error;
        result.exit_code = 1;
    }
    return result;
}

int runner_main(int argc, char** argv)
{
    RunnerOptions options;
    std::string error;
    // A parse error prints the message on stderr, adds the usage only for an unknown option, and
    // exits with 2.
    if (!runner_parse(argc, argv, &options, &error)) {
        std::fprintf(stderr, "korvanth_headless: %s\n", error.c_str());
        if (options.help)
            std::fputs(runner_usage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(runner_usage, stdout);
        return 0;
    }
    RunnerResult result = runner_run(options, &error);
    if (!error.empty()) {
        std::fprintf(stderr, "korvanth_headless: %s\n", error.c_str());
        // A message never leaves the status at 0. The --state text is printed only when the run
        // had no message.
        return result.exit_code ? result.exit_code : 2;
    }
    if (options.print_state)
        std::fputs(result.state.c_str(), stdout);
    return result.exit_code;
}
