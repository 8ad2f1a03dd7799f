// StoredValue.cpp — the names of the stored types.
#include "engine/store/StoredValue.h"

namespace engine {

const char* storedTypeName(StoredType type) {
    switch (type) {
        case StoredType::Bool: return "bool";
        case StoredType::Int: return "int";
        case StoredType::Float: return "float";
        case StoredType::String: return "string";
    }
    // Reached only by a value outside the four enumerators, such as a cast integer.
    return "int";
}

// Compares with storedTypeName's own output, so the match is exact and "Int" gives nothing. A new
// type must join this list too.
std::optional<StoredType> storedTypeFromName(const std::string& name) {
    for (StoredType t : {StoredType::Bool, StoredType::Int, StoredType::Float, StoredType::String}) {
        if (name == storedTypeName(t)) return t;
    }
    return std::nullopt;
}

}  // namespace engine
