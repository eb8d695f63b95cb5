/*
 * Formats into a 1024-byte line, cutting longer output short, then writes and flushes it to
 * log_file.
 */
#include "platform/log.h"

#include <cstdarg>

FILE* log_file;

int log_write(const char* format, ...)
{
    if (!format || !log_file)
        return 0;
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    fputs(line, log_file);
    fflush(log_file);
    return 1;
}
