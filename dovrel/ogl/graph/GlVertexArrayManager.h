#ifndef DOVREL_OGL_GRAPH_GLVERTEXARRAYMANAGER_H
#define DOVREL_OGL_GRAPH_GLVERTEXARRAYMANAGER_H

#include "dovrel/ogl/graph/GraphArrays.h"
#include "dovrel/ogl/graph/GraphShaders.h"

class QOpenGLContextGroup;

namespace dov {

class Camera;
class GlGraphInputData;

// Keeps the graph's vertex buffers. The node and edge arrays (GraphArrays) are rebuilt only when
// the input data reports a change that touches them (or after setHaveToComputeAll), at the next
// draw, bounding-box request or pick; a frame whose only change is the camera draws the buffers
// as they are with two draw calls for the edges and one for the nodes.
//
// GL objects belong to the share group of the context current at the first draw; drawing in a
// context of another group builds them again there. They are released by the destructor when a
// context of their group is current (otherwise they go with the group).
class GlVertexArrayManager {
public:
  explicit GlVertexArrayManager(GlGraphInputData *inputData);
  ~GlVertexArrayManager();
  GlVertexArrayManager(const GlVertexArrayManager &) = delete;
  GlVertexArrayManager &operator=(const GlVertexArrayManager &) = delete;

  // With true, everything is rebuilt before the next use.
  void setHaveToComputeAll(bool compute);
  bool haveToComputeAll() const { return nodesDirty && edgesDirty; }
  void markNodesDirty() { nodesDirty = true; }
  void markEdgesDirty() { edgesDirty = true; }

  // The arrays, rebuilt first if stale.
  const GraphArrays &getArrays();

  // Draws the edges, then the nodes, in the current GL context with the camera's matrices; does
  // nothing without a current context.
  void draw(const Camera &camera);

  // How many times the node arrays, the edge arrays, and the GPU buffers were rebuilt.
  unsigned getNodesRebuildCount() const { return nodesRebuilds; }
  unsigned getEdgesRebuildCount() const { return edgesRebuilds; }
  unsigned getUploadCount() const { return uploads; }

private:
  void update();
  bool prepareGl();
  void releaseGl();

  GlGraphInputData *inputData;
  GraphArrays arrays;
  bool nodesDirty = true;
  bool edgesDirty = true;
  unsigned nodesRebuilds = 0;
  unsigned edgesRebuilds = 0;
  unsigned uploads = 0;

  QOpenGLContextGroup *glGroup = nullptr;
  bool glBroken = false;
  GraphShaders shaders;
  unsigned nodeBuffer = 0;
  unsigned edgeBuffer = 0;
  // Rebuild counts already in the GPU buffers.
  unsigned uploadedNodes = 0;
  unsigned uploadedEdges = 0;
};

} // namespace dov

#endif
