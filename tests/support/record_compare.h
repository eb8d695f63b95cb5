// Compares two instances of a record field by field through its field table,
// so a failing test names the fields that differ.
#pragma once

#include <cstring>
#include <string>

#include "platform/record_fields.h"

inline size_t record_field_size(FieldType type)
{
    switch (type) {
    case FieldType::I8:
    case FieldType::U8: return 1;
    case FieldType::I16:
    case FieldType::U16: return 2;
    case FieldType::I32:
    case FieldType::U32:
    case FieldType::F32: return 4;
    }
    return 0;
}

// The names of the fields whose bytes differ, space-separated; empty when none.
inline std::string record_differences(const void* a, const void* b, const RecordField* fields, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        const size_t size = record_field_size(fields[i].type) * size_t(fields[i].count);
        if (std::memcmp(static_cast<const char*>(a) + fields[i].offset,
                        static_cast<const char*>(b) + fields[i].offset, size) != 0)
            out += std::string(out.empty() ? "" : " ") + fields[i].name;
    }
    return out;
}
