// The bytes a metadata file holds after one criterion was recorded, laid out by hand from the
// file's format (the metadata tests' fixture writer), to compare what the run wrote with. Texts are
// given as their Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "tests/metadata/fzy_fixture.h"

namespace fz::test {

struct ExpectedCriterion {
    std::string attributeName;  // also the alias
    int16_t shapeCode;
    double a, b, c, d;
    std::string directory;
    std::string shapefileName;
};

// A header counting one CriterionRecord, its reserved bytes zero, then the record written at writtenAt.
inline std::string oneCriterionFile(const ExpectedCriterion& e, double writtenAt) {
    return fzyHeader(0, 1, 0) + criterionRecord({e.attributeName, e.shapeCode, e.attributeName, e.a, e.b, e.c,
                                                 e.d, e.directory, e.shapefileName, writtenAt});
}

// Where writtenAt lies in such a file: before the end mark.
inline size_t writtenAtOffset(const std::string& fileBytes) {
    return fileBytes.size() - 10;
}

inline double float64At(const std::string& bytes, size_t offset) {
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    double value = 0;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

}  // namespace fz::test
