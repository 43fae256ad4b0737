#include "platform/nav/NavMesh.h"

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuilder.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

TEST(NavMesh, BuildsAFloor) {
  NavGeometry g;
  g.AddFloor(Vec3(0), 20, 20);
  NavMeshData data;
  std::string error;
  ASSERT_TRUE(NavMeshBuilder(NavBuildSettings{}).Build(g, data, error)) << error;
  auto mesh = NavMesh::Create(std::move(data), error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_GT(mesh->PolygonCount(), 0);
}

}  // namespace
}  // namespace trifront
