// atlas-pack: packs a folder of PNGs into one atlas for the renderer:
// OUT.png and OUT.json (sprite name → rectangle and pivot, 100 pixels per
// unit). Sprite names are the file names without ".png".
//
//   atlas-pack INPUT_DIR OUT [--padding N] [--max-size N]
#define STB_RECT_PACK_IMPLEMENTATION
#include <SDL.h>
#include <SDL_image.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/json.h"

namespace fs = std::filesystem;

namespace {

// One loaded sprite. The surface is owned through a plain pointer and is freed by main once it has
// been copied into the atlas.
struct Input {
    std::string name;
    SDL_Surface* surface = nullptr;
};

// Returns 2 as the exit status for bad arguments; failures while working return 1.
int usage() {
    std::fprintf(stderr, "usage: atlas-pack INPUT_DIR OUT [--padding N] [--max-size N]\n");
    return 2;
}

// Accepts a whole, non-negative number. std::stoi stops at the first character it cannot use, so
// "12px" is refused by comparing the used length with the full one; text without digits or out of
// range throws and gives false. `out` may already be overwritten when the result is false.
bool parseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> positional;
    int padding = 2, maxSize = 4096;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option that comes last has no value, fails this test and ends in the usage branch
        // below.
        if ((args[i] == "--padding" || args[i] == "--max-size") && i + 1 < args.size()) {
            int& target = args[i] == "--padding" ? padding : maxSize;
            if (!parseInt(args[i + 1], target)) return usage();
            ++i;
        } else if (args[i].starts_with("--")) {
            return usage();
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) return usage();
    const fs::path inputDir = positional[0], out = positional[1];

    std::vector<Input> inputs;
    std::error_code ec;
    // If the folder cannot be opened, the iterator equals the end and the loop body never runs; ec
    // is looked at after the loop.
    for (auto& entry : fs::directory_iterator(inputDir, ec)) {
        // Subfolders are not entered, and the extension is compared exactly, so "A.PNG" is passed
        // over.
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        SDL_Surface* s = IMG_Load(entry.path().string().c_str());
        // An unreadable image is reported and left out; the rest are still packed.
        if (!s) {
            std::fprintf(stderr, "atlas-pack: %s: %s\n", entry.path().string().c_str(),
                         IMG_GetError());
            continue;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba) inputs.push_back({entry.path().stem().string(), rgba});
    }
    if (ec) {
        std::fprintf(stderr, "atlas-pack: %s: %s\n", inputDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "atlas-pack: no PNG files in %s\n", inputDir.string().c_str());
        return 1;
    }
    // Directory order is unspecified. Sorting by name gives the packer the same input order on
    // each run.
    std::sort(inputs.begin(), inputs.end(),
              [](const Input& a, const Input& b) { return a.name < b.name; });

    // The smallest power-of-two square (then wide rectangle) that holds everything.
    std::vector<stbrp_rect> rects(inputs.size());
    // A width of 0 means no size has fitted yet and keeps the outer loop going.
    int width = 0, height = 0;
    for (int size = 64; size <= maxSize && !width; size *= 2) {
        // Half height is tried before the full square: 64 x 32, 64 x 64, 128 x 64, 128 x 128 and
        // so on.
        for (int h : {size / 2, size}) {
            if (h < 1) continue;
            // Filled again for each attempt, because packing writes its results into these
            // entries. Padding is added once to each side length, so a 30 x 20 sprite with padding
            // 2 asks for 32 x 22. The id keeps the way back to the input.
            for (size_t i = 0; i < inputs.size(); ++i)
                rects[i] = {static_cast<int>(i),
                            inputs[i].surface->w + padding,
                            inputs[i].surface->h + padding,
                            0,
                            0,
                            0};
            // One node for each pixel of width, the number with which stb_rect_pack need not round
            // widths up.
            std::vector<stbrp_node> nodes(size);
            stbrp_context ctx;
            stbrp_init_target(&ctx, size, h, nodes.data(), static_cast<int>(nodes.size()));
            if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) {
                width = size, height = h;
                break;
            }
        }
    }
    if (!width) {
        std::fprintf(stderr, "atlas-pack: the sprites do not fit in %d x %d\n", maxSize, maxSize);
        return 1;
    }

    SDL_Surface* atlas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Cleared to transparent, so the padding and unused space hold no stray pixels.
    SDL_FillRect(atlas, nullptr, 0);
    eng::Json sheet = {{"pixelsPerUnit", 100}, {"sprites", eng::Json::object()}};
    for (auto& r : rects) {
        Input& in = inputs[r.id];
        // Without blending the pixels are copied as they are, alpha included. Alpha blending onto
        // the empty atlas would darken the colours of half-transparent pixels.
        SDL_SetSurfaceBlendMode(in.surface, SDL_BLENDMODE_NONE);
        // The sprite's own size, without padding; the same rectangle goes into the sheet.
        SDL_Rect dst{r.x, r.y, in.surface->w, in.surface->h};
        SDL_BlitSurface(in.surface, nullptr, atlas, &dst);
        sheet["sprites"][in.name] = {{"rect", {r.x, r.y, in.surface->w, in.surface->h}},
                                     {"pivot", {0.5, 0.5}}};
        SDL_FreeSurface(in.surface);
    }
    const fs::path png = out.string() + ".png", json = out.string() + ".json";
    // The image is saved under a temporary name and then renamed, so a failed save does not damage
    // an existing PNG.
    const fs::path tmp = png.string() + ".tmp";
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    bool ok = IMG_SavePNG(atlas, tmp.string().c_str()) == 0;
    SDL_FreeSurface(atlas);
    // Both expressions belong to the if: the rename runs only after a good save, and its error
    // code then decides ok.
    if (ok) fs::rename(tmp, png, ec), ok = !ec;
    if (!ok) {
        std::fprintf(stderr, "atlas-pack: cannot write %s\n", png.string().c_str());
        return 1;
    }
    if (!eng::files::writeAtomic(json, sheet.dump(2) + "\n")) {
        std::fprintf(stderr, "atlas-pack: cannot write %s\n", json.string().c_str());
        return 1;
    }
    std::printf("atlas-pack: %zu sprites in %d x %d -> %s\n", inputs.size(), width, height,
                png.string().c_str());
    return 0;
}
