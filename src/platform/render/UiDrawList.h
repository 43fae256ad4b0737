#pragma once
// The UI triangles of one frame, merged into batches of one texture and one clip rectangle.
// Capacity is kept from frame to frame, so a steady frame allocates nothing.

#include "platform/render/UiVertex.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trifront::render {

class UiDrawList {
 public:
  struct Batch {
    TextureId texture = kWhiteTexture;
    bool clipped = false;
    glm::vec4 clip{0, 0, 0, 0};  // x, y, width, height in pixels, top-left origin
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    int cameraView = -1;  // >= 0: no triangles; that UI camera view is drawn here
  };

  void Add(const UiVertex* triangles, size_t vertexCount, TextureId texture, const glm::vec4* clipRect);
  // Marks where a camera view is drawn among the triangles; what comes later draws over it.
  void AddCameraView(int view);
  void Clear();

  const std::vector<UiVertex>& Vertices() const { return vertices; }
  const std::vector<Batch>& Batches() const { return batches; }
  int Submissions() const { return submissions; }

 private:
  std::vector<UiVertex> vertices;
  std::vector<Batch> batches;
  int submissions = 0;
};

}  // namespace trifront::render
