// The hooks a test sets, cleared when it ends. A test points the game's scene
// slots, its observers and its rooms' per-frame calls at code of its own, which
// often reads the test's locals; left set, they would reach a dead test's
// locals from the next test of the same process. Every test program clears
// the game's own hooks (the scene table as the program began, no observers,
// no pass hook) after each test; a helper with hooks of its own registers
// what clears them.
#pragma once

// Calls `clear` after every test, with the game's hooks. Answers true, so that
// a namespace-scope constant can register:
//     const bool room_hooks_cleared = test_hooks_clear_at_end([] { room_before_frame = nullptr; });
bool test_hooks_clear_at_end(void (*clear)());
