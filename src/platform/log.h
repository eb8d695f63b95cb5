// A formatted log that writes only when a log file is open; the game opens none.
#pragma once

#include <cstdio>

extern FILE* log_file;

int log_write(const char* format, ...) __attribute__((format(printf, 1, 2)));
