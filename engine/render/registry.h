// What is enabled and drawable right now. Components add themselves when
// enabled and leave when disabled, so a frame never walks the whole scene.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng::render {

class Camera;
class SpriteRenderer;
class MeshRenderer;
class FrameBuilder;

// Something that adds draws of its own to a frame (the GUI's canvases).
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void collectDraws(FrameBuilder& frame) = 0;
};

namespace registry {
std::vector<Camera*>& cameras();
std::vector<SpriteRenderer*>& sprites();
std::vector<MeshRenderer*>& meshes();
std::vector<DrawSource*>& sources();
// The tie-break of draws at equal layer, order and depth: later enabled on top.
std::uint32_t nextSerial();

template <class T>
void add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace registry

}  // namespace eng::render
