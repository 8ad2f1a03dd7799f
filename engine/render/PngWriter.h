// PngWriter.h — writing RGBA pixels to a picture file.
//
// The file name's extension chooses the format: .png, or .jpg/.jpeg; any other
// extension is a failure, logged. Without alpha, a PNG is
// written from a 24-bit RGB copy so the file carries no alpha channel at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    // `rgba`: straight-alpha RGBA rows, top to bottom. True when the file was
    // written in full: it is written under "<path>.partial", checked and renamed, so
    // `path` never holds a cut-short picture. A failure logs one line naming the path.
    static bool write(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba, bool withAlpha);
};

}  // namespace engine
