// bitmaps OUTDIR: draws the component's eleven bitmaps into OUTDIR as 101.bmp ... 111.bmp.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/bitmaps/pictures.h"

// Returns 2 for wrong usage and 1 when a picture cannot be saved. OUTDIR must already exist, as
// nothing here creates it. The first failure ends the run and leaves the pictures saved before it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bitmaps OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    for (const fz::bitmaps::Bitmap& bitmap : fz::bitmaps::drawAll()) {
        const std::string path = (dir / (std::to_string(bitmap.number) + ".bmp")).string();
        if (!bitmap.image.save(QString::fromStdString(path), "BMP")) {
            std::fprintf(stderr, "bitmaps: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
