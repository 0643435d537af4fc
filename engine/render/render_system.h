// Draws the frame in the Render phase: every enabled camera (by depth) with
// the sprite renderers it sees and the canvases drawn through it, then the
// overlay canvases, then the immediate GUI rectangles. All draws of a frame
// are sorted once and cut into batches of the same texture and look.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/backend.h"
#include "engine/render/draw_list.h"
#include "engine/render/registry.h"
#include "engine/render/sprite.h"

namespace eng {
class ParticleEmitter;
}

namespace eng::render {

class Camera;

// What a draw source sees while a frame is built.
class FrameBuilder {
public:
    Vec2 targetSize() const { return size_; }
    float time() const { return time_; }
    // The pass of a camera drawing this frame, or -1.
    int passOf(const Camera* camera) const;
    void push(const DrawCommand& c) { commands_->push_back(c); }

private:
    friend class RenderSystem;
    Vec2 size_;
    float time_ = 0;
    const std::vector<Camera*>* cameras_ = nullptr;
    std::vector<DrawCommand>* commands_ = nullptr;
};

// Immediate rectangles for the GUI pass (the scene fade draws one over the
// whole screen); drawn on top of everything this frame, then forgotten.
namespace overlay {
void fillRect(Rect targetPixels, Color color);
void fillScreen(Color color);
}  // namespace overlay

class RenderSystem : public System {
public:
    // With a screenshot folder the last frame is written there as
    // "last_frame.png" when the system ends.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend,
                          std::filesystem::path screenshotDir = {});
    ~RenderSystem() override;

    void frame(Phase phase) override;
    // Builds and draws one frame now (tests and tools).
    void renderFrame();

    const FrameStats& stats() const { return stats_; }
    RenderBackend& backend() { return *backend_; }
    // Puts another back end in place and hands back the old one (tools that
    // watch or redirect what is drawn). Null puts the null back end.
    std::unique_ptr<RenderBackend> swapBackend(std::unique_ptr<RenderBackend> backend);
    // The last frame's pixels, when the back end can read them (caller frees).
    SDL_Surface* capture() { return backend_->capture(); }

    // Frames nobody looks at (headless screenshot runs) go through the null
    // back end: `wanted` is asked before each frame, and a frame with a
    // screenshot pending is always drawn. Empty: every frame is drawn.
    void drawOnlyWhen(std::function<bool()> wanted);
    // Whether the last frame went through the real back end.
    bool lastFrameDrawn() const { return lastFrameDrawn_; }

    // Writes the next drawn frame to the screenshot folder as NAME.png. The
    // name may hold letters, digits, '-', '_' and '.' only (no folders);
    // returns false (and logs) for anything else or without a folder.
    bool requestScreenshot(const std::string& name);
    // Writes a surface as PNG through a temporary file.
    static bool writePng(SDL_Surface* surface, const std::filesystem::path& file);

private:
    void collectSprites(const std::vector<Camera*>& cameras, World& world);
    void collectMeshes(World& world);
    void collectParticles(const std::vector<Camera*>& cameras, World& world);
    void submitRange(size_t begin, size_t end);
    void flushBatch();

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<RenderBackend> idle_;  // the null back end, for frames not drawn
    RenderBackend* active_ = nullptr;      // the one this frame goes to
    std::function<bool()> drawWanted_;
    bool lastFrameDrawn_ = false;
    std::filesystem::path screenshotDir_;
    std::vector<std::string> pendingShots_;
    bool drewFrame_ = false;
    FrameStats stats_;
    Vec2 size_;
    float time_ = 0;

    // Particle sprites by path, loaded once (null: a path that did not resolve).
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> particleSprites_;
    std::shared_ptr<Texture> vignette_;
    // What vignette_ was made from.
    Color vignetteColor_;
    Vec4 vignetteSettings_;
    Vec2 vignetteSize_;
    // Kept between frames so a steady frame allocates nothing.
    struct View {
        Vec3 position;
        float ppu;
        unsigned mask;
        float nearZ, farZ;
    };
    std::vector<View> views_;
    std::vector<Camera*> cameras_;
    std::vector<const ParticleEmitter*> emitters_;
    std::vector<DrawCommand> commands_;
    std::vector<std::pair<SortKey, std::uint32_t>> order_, sortScratch_;
    std::vector<SDL_Vertex> vertices_, additive_;
    std::vector<int> indices_;
    // The open batch.
    struct Open {
        bool active = false;
        const Texture* texture = nullptr;
        bool gray = false;
        Effect effect = Effect::Default;
        const Material* material = nullptr;
        size_t vStart = 0, iStart = 0;
    } open_;
};

}  // namespace eng::render
