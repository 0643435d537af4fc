// Where batches go. The SDL back end draws through an SDL_Renderer (the
// window's, or a software one on an offscreen surface for screenshots); the
// null back end takes the same calls and draws nothing.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng::render {

struct BatchDraw {
    const Texture* texture = nullptr;  // null: untextured (solid colours)
    bool gray = false;
    bool additive = false;
    const SDL_Vertex* vertices = nullptr;
    int vertexCount = 0;
    const int* indices = nullptr;  // relative to `vertices`
    int indexCount = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Starts a frame; returns the size of the target in pixels.
    virtual Vec2 beginFrame() = 0;
    virtual void clear(Color color) = 0;
    virtual void draw(const BatchDraw& batch) = 0;
    virtual void endFrame() {}
    // The pixels of the last frame, when the back end can read them back
    // (the caller frees the surface).
    virtual SDL_Surface* capture() { return nullptr; }
    int submitted() const { return submitted_; }
    // Textures handed to the driver so far (first uses and changed pixels).
    int uploads() const { return uploads_; }

protected:
    int submitted_ = 0;
    int uploads_ = 0;
};

// Draws nothing; the target is the screen size.
std::unique_ptr<RenderBackend> makeNullBackend();
// Draws through a renderer someone else owns (the window's).
std::unique_ptr<RenderBackend> makeSdlBackend(SDL_Renderer* renderer);
// A software renderer on its own surface of the screen size; needs no video
// driver, so headless runs can take screenshots.
std::unique_ptr<RenderBackend> makeSoftwareBackend();

}  // namespace eng::render
