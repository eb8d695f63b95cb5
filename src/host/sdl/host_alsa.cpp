// ALSA is reached through the dynamic loader, as SDL reaches its sound
// libraries: no build needs its headers, and a machine without it is left alone.
#include "host/sdl/host_alsa.h"

#include <dlfcn.h>

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

static void alsa_error_dropped(const char*, int, const char*, int, const char*, ...) {}

void host_alsa_quiet()
{
    // The very library SDL opens, so the handler is the one its calls meet;
    // held for the program's life, so the handler outlives SDL's own hold.
    static void* library;
    if (library)
        return;
    library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return;
    const auto set_handler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set_handler)
        set_handler(alsa_error_dropped);
}
