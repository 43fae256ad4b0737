/*
 * Appends triangles to one vertex array and describes it as consecutive batches, so drawing the
 * batches in order keeps submission order.
 */
#include "platform/render/UiDrawList.h"

namespace trifront::render {

void UiDrawList::Add(const UiVertex* triangles, size_t vertexCount, TextureId texture, const glm::vec4* clipRect) {
  ++submissions;
  if (vertexCount == 0) return;
  const bool clipped = clipRect != nullptr;
  const glm::vec4 clip = clipped ? *clipRect : glm::vec4(0);
  // Only the last batch can grow: textures A, B, A make three batches, since joining the two A's
  // would change what covers what.
  const bool merges = !batches.empty() && batches.back().cameraView < 0 && batches.back().texture == texture &&
                      batches.back().clipped == clipped && (!clipped || batches.back().clip == clip);
  if (!merges) {
    batches.push_back({texture, clipped, clip, static_cast<uint32_t>(vertices.size()), 0});
  }
  vertices.insert(vertices.end(), triangles, triangles + vertexCount);
  batches.back().vertexCount += static_cast<uint32_t>(vertexCount);
}

// The marker also ends the current batch, so later triangles cannot merge into one drawn before
// the view.
void UiDrawList::AddCameraView(int view) {
  ++submissions;
  Batch marker;
  marker.firstVertex = static_cast<uint32_t>(vertices.size());
  marker.cameraView = view;
  batches.push_back(marker);
}

void UiDrawList::Clear() {
  vertices.clear();
  batches.clear();
  submissions = 0;
}

}  // namespace trifront::render
