/*
 * Rebuilds the CPU arrays lazily, copies them to GL buffers when needed and draws them. In draw,
 * update must run before prepareGl: it refreshes the stale arrays and raises their rebuild counts,
 * which prepareGl compares with the counts last uploaded. A camera move changes neither count, so
 * such a frame only sets uniforms and issues draw calls. getArrays stops after update and
 * therefore needs no GL context.
 */
#include "dovrel/ogl/graph/GlVertexArrayManager.h"

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/graph/GlGraphInputData.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <array>
#include <cstddef>

namespace dov {

namespace {

// With a buffer bound to GL_ARRAY_BUFFER, glVertexAttribPointer takes its last argument as a byte
// offset into that buffer, though its type is a pointer.
const void *offset(std::size_t bytes) { return reinterpret_cast<const void *>(bytes); }

} // namespace

GlVertexArrayManager::GlVertexArrayManager(GlGraphInputData *data) : inputData(data) {}

GlVertexArrayManager::~GlVertexArrayManager() { releaseGl(); }

// Passing false does nothing; it does not cancel marks already set.
void GlVertexArrayManager::setHaveToComputeAll(bool compute) {
  if (compute)
    nodesDirty = edgesDirty = true;
}

// The two arrays are refreshed independently, so a change of border colour rebuilds the nodes and
// leaves the edge array and its count as they were.
void GlVertexArrayManager::update() {
  if (nodesDirty) {
    arrays.buildNodes(*inputData);
    nodesDirty = false;
    ++nodesRebuilds;
  }
  if (edgesDirty) {
    arrays.buildEdges(*inputData);
    edgesDirty = false;
    ++edgesRebuilds;
  }
}

const GraphArrays &GlVertexArrayManager::getArrays() {
  update();
  return arrays;
}

// Buffer names mean something only within their share group, so they are deleted only when a
// context of that group is current. The members are reset in either case, which makes the next
// prepareGl start afresh.
void GlVertexArrayManager::releaseGl() {
  QOpenGLContext *context = QOpenGLContext::currentContext();
  if (glGroup && context && context->shareGroup() == glGroup) {
    const std::array<GLuint, 2> buffers = {nodeBuffer, edgeBuffer};
    context->functions()->glDeleteBuffers(2, buffers.data());
  }
  nodeBuffer = edgeBuffer = 0;
  shaders = GraphShaders();
  glGroup = nullptr;
}

// Returns true once the shaders are usable and both buffers match the arrays in the current
// context. A failed shader creation is remembered in `glBroken` and not tried again until the
// share group changes.
bool GlVertexArrayManager::prepareGl() {
  QOpenGLContext *context = QOpenGLContext::currentContext();
  if (!context)
    return false;
  if (context->shareGroup() != glGroup) {
    // Objects of another group cannot be used (nor deleted) here; that group frees them.
    nodeBuffer = edgeBuffer = 0;
    shaders = GraphShaders();
    glGroup = context->shareGroup();
    glBroken = !shaders.create();
    std::array<GLuint, 2> buffers{};
    context->functions()->glGenBuffers(2, buffers.data());
    nodeBuffer = buffers[0];
    edgeBuffer = buffers[1];
    // Since update has already run, both rebuild counts are at least 1, so zero here forces both
    // arrays into the new buffers.
    uploadedNodes = uploadedEdges = 0;
  }
  if (glBroken)
    return false;
  QOpenGLFunctions *gl = context->functions();
  // After three node rebuilds with two uploaded, 3 != 2 triggers one upload. Comparing counts
  // instead of using a flag keeps uploads correct when getArrays rebuilt several times between
  // draws.
  if (uploadedNodes != nodesRebuilds) {
    gl->glBindBuffer(GL_ARRAY_BUFFER, nodeBuffer);
    gl->glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(arrays.getNodes().size() * sizeof(NodeInstance)),
                     arrays.getNodes().data(), GL_STATIC_DRAW);
    uploadedNodes = nodesRebuilds;
    ++uploads;
  }
  if (uploadedEdges != edgesRebuilds) {
    gl->glBindBuffer(GL_ARRAY_BUFFER, edgeBuffer);
    gl->glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(arrays.getEdgeVertices().size() * sizeof(EdgeVertex)),
                     arrays.getEdgeVertices().data(), GL_STATIC_DRAW);
    uploadedEdges = edgesRebuilds;
    ++uploads;
  }
  return true;
}

void GlVertexArrayManager::draw(const Camera &camera) {
  update();
  if (!prepareGl())
    return;
  QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
  const GlGraphRenderingParameters &parameters = inputData->getRenderingParameters();

  QMatrix4x4 mvp;
  const Matrix4 transform = camera.getTransformMatrix();
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      mvp(row, col) = static_cast<float>(transform(row, col));
  const std::array<int, 4> viewport = camera.getViewport();
  const QVector2D viewportSize(static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
  Coord right, up, forward;
  camera.getFrame(right, up, forward);

  // The program, array buffer and line width are saved here and put back at the end, so that code
  // drawing after the graph finds them unchanged.
  GLint previousProgram = 0, previousBuffer = 0;
  GLfloat previousLineWidth = 1;
  gl->glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
  gl->glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
  gl->glGetFloatv(GL_LINE_WIDTH, &previousLineWidth);
  // Nodes drawn later cover earlier ones (and edges) lying at the same depth.
  gl->glDepthFunc(GL_LEQUAL);

  // Hidden edges or nodes are skipped here only; their arrays are still built and uploaded, so
  // showing them again needs no rebuild.
  const GLsizei edgeVertices = static_cast<GLsizei>(arrays.getEdgeVertices().size());
  if (parameters.isDisplayEdges() && edgeVertices > 0) {
    QOpenGLShaderProgram &program = shaders.edges();
    program.bind();
    program.setUniformValue("mvp", mvp);
    program.setUniformValue("viewport", viewportSize);
    gl->glBindBuffer(GL_ARRAY_BUFFER, edgeBuffer);
    gl->glEnableVertexAttribArray(0);
    gl->glEnableVertexAttribArray(1);
    gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EdgeVertex),
                              offset(offsetof(EdgeVertex, x)));
    // Normalising maps each colour byte from 0..255 to 0..1 in the shader.
    gl->glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EdgeVertex),
                              offset(offsetof(EdgeVertex, color)));
    // Unselected edges fill the front of the array. With ten straight unselected edges and two
    // selected ones, this is 20 of 24 vertices: the first call draws 0 to 19 and the second draws
    // 20 to 23.
    const GLsizei selectedBegin = static_cast<GLsizei>(arrays.getSelectedEdgeVerticesBegin());
    gl->glLineWidth(parameters.getEdgeWidth());
    gl->glDrawArrays(GL_LINES, 0, selectedBegin);
    // Line width is GL state that cannot vary within a draw call, hence a second call for the
    // selected edges, which also puts them after the others.
    if (selectedBegin < edgeVertices) {
      gl->glLineWidth(parameters.getSelectedEdgeWidth());
      gl->glDrawArrays(GL_LINES, selectedBegin, edgeVertices - selectedBegin);
    }
    gl->glDisableVertexAttribArray(0);
    gl->glDisableVertexAttribArray(1);
  }

  const GLsizei nodes = static_cast<GLsizei>(arrays.getNodes().size());
  if (parameters.isDisplayNodes() && nodes > 0) {
    QOpenGLShaderProgram &program = shaders.nodes();
    program.bind();
    program.setUniformValue("mvp", mvp);
    program.setUniformValue("viewport", viewportSize);
    program.setUniformValue("right", QVector3D(right.x, right.y, right.z));
    program.setUniformValue("up", QVector3D(up.x, up.y, up.z));
    gl->glBindBuffer(GL_ARRAY_BUFFER, nodeBuffer);
    struct Attribute {
      GLint components;
      GLenum type;
      GLboolean normalized;
      std::size_t offset;
    };
    // An entry's index is its attribute location, so the order here must agree with the inputs of
    // the node shader.
    const std::array<Attribute, 6> attributes = {{
        {3, GL_FLOAT, GL_FALSE, offsetof(NodeInstance, x)},
        {2, GL_FLOAT, GL_FALSE, offsetof(NodeInstance, width)},
        {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(NodeInstance, fill)},
        {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(NodeInstance, border)},
        {1, GL_FLOAT, GL_FALSE, offsetof(NodeInstance, borderWidth)},
        {1, GL_FLOAT, GL_FALSE, offsetof(NodeInstance, glyph)},
    }};
    for (GLuint i = 0; i < attributes.size(); ++i) {
      gl->glEnableVertexAttribArray(i);
      gl->glVertexAttribPointer(i, attributes[i].components, attributes[i].type,
                                attributes[i].normalized, sizeof(NodeInstance),
                                offset(attributes[i].offset));
    }
    // One vertex per node. Selected nodes sit at the end of the array, so at equal depth they
    // cover the others.
    gl->glDrawArrays(GL_POINTS, 0, nodes);
    for (GLuint i = 0; i < attributes.size(); ++i)
      gl->glDisableVertexAttribArray(i);
  }

  gl->glLineWidth(previousLineWidth);
  gl->glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
  gl->glUseProgram(static_cast<GLuint>(previousProgram));
}

} // namespace dov
