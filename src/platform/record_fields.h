// Tables that name the scalar fields of a record, so that tools can print a
// record field by field without knowing it. One row per field; arrays of
// numbers have a count above 1.
#pragma once

#include <cstddef>
#include <cstdint>

enum class FieldType { I8, U8, I16, U16, I32, U32, F32 };

struct RecordField {
    const char* name;
    size_t offset;
    FieldType type;
    int count;
};

#define RECORD_FIELD(record, field, type) \
    RecordField { #field, offsetof(record, field), FieldType::type, 1 }
#define RECORD_ARRAY(record, field, type, count) \
    RecordField { #field, offsetof(record, field), FieldType::type, count }
