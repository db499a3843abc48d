/*
 * Holds the GLSL sources and links them into a node program and an edge program. Node centres
 * reach the geometry shader in world coordinates; it projects them and emits a quad whose `local`
 * runs from -1 to 1, and the fragment shader measures its distance to the glyph outline in those
 * units. Border widths are converted to the same units: 2 pixels on a shorter half axis of 10
 * pixels become 0.2. Outputs of one stage must match the inputs of the next in name and type, or
 * linking fails. create() has to succeed before nodes() or edges() is called, since both
 * dereference the programs.
 */
#include "dovrel/ogl/graph/GraphShaders.h"

namespace dov {

namespace {

// Passes the centre on untransformed because the geometry shader applies mvp; applying it here as
// well would project twice. The `Node` block must agree member for member with the one in
// kNodeGeometry.
const char *const kNodeVertex = R"(#version 330 core
layout(location = 0) in vec3 center;
layout(location = 1) in vec2 size;
layout(location = 2) in vec4 fill;
layout(location = 3) in vec4 border;
layout(location = 4) in float borderWidth;
layout(location = 5) in float glyph;
out Node { vec2 size; vec4 fill; vec4 border; float borderWidth; float glyph; } node;
void main() {
  gl_Position = vec4(center, 1.0);
  node.size = size;
  node.fill = fill;
  node.border = border;
  node.borderWidth = borderWidth;
  node.glyph = glyph;
}
)";

// Ids of GlyphManager.
const char *const kNodeGeometry = R"(#version 330 core
layout(points) in;
layout(triangle_strip, max_vertices = 4) out;
in Node { vec2 size; vec4 fill; vec4 border; float borderWidth; float glyph; } node[];
uniform mat4 mvp;
uniform vec3 right;
uniform vec3 up;
uniform vec2 viewport;
out vec2 local;
flat out vec4 fillColor;
flat out vec4 borderColor;
flat out float borderLocal;
flat out int glyphId;
const int SQUARE = 1;
void main() {
  vec4 c = mvp * gl_in[0].gl_Position;
  if (c.w <= 0.0)
    return;
  // Right and up are orthogonal to the view, so the half axes have no w and the quad stays a
  // screen-aligned rectangle.
  vec4 ex = mvp * vec4(right * (0.5 * node[0].size.x), 0.0);
  vec4 ey = mvp * vec4(up * (0.5 * node[0].size.y), 0.0);
  vec2 toPixels = 0.5 * viewport / c.w;
  float px = length(ex.xy * toPixels);
  float py = length(ey.xy * toPixels);
  int g = int(node[0].glyph + 0.5);
  if (px < 1.0 && py < 1.0)
    g = SQUARE;
  if (px < 0.5) { ex = vec4(0.5 / toPixels.x, 0.0, 0.0, 0.0); px = 0.5; }
  if (py < 0.5) { ey = vec4(0.0, 0.5 / toPixels.y, 0.0, 0.0); py = 0.5; }
  vec2 ndc = c.xy / c.w;
  vec2 reach = (abs(ex.xy) + abs(ey.xy)) / c.w;
  if (any(greaterThan(abs(ndc) - reach, vec2(1.0))))
    return;
  float borderInGlyphUnits = node[0].borderWidth / min(px, py);
  for (int i = 0; i < 4; ++i) {
    // Outputs are undefined after each EmitVertex: set them all again.
    vec2 k = vec2((i & 1) == 0 ? -1.0 : 1.0, i < 2 ? -1.0 : 1.0);
    local = k;
    fillColor = node[0].fill;
    borderColor = node[0].border;
    borderLocal = borderInGlyphUnits;
    glyphId = g;
    gl_Position = c + k.x * ex + k.y * ey;
    EmitVertex();
  }
  EndPrimitive();
}
)";

// Mirrors GlyphGeometry::distance.
const char *const kNodeFragment = R"(#version 330 core
in vec2 local;
flat in vec4 fillColor;
flat in vec4 borderColor;
flat in float borderLocal;
flat in int glyphId;
out vec4 fragColor;
const int CIRCLE = 0, SQUARE = 1, TRIANGLE = 2, DIAMOND = 3, HEXAGON = 4, CROSS = 5, SPHERE = 6,
          CUBE = 7;
const float HEX_HALF_WIDTH = 0.8660254;
const float CROSS_ARM = 1.0 / 3.0;
float glyphDistance(int g, vec2 p) {
  vec2 a = abs(p);
  if (g == SQUARE)
    return max(a.x, a.y) - 1.0;
  if (g == TRIANGLE)
    return max(-1.0 - p.y, (2.0 * a.x + p.y - 1.0) / sqrt(5.0));
  if (g == DIAMOND)
    return (a.x + a.y - 1.0) / sqrt(2.0);
  if (g == HEXAGON || g == CUBE)
    return max(a.x - HEX_HALF_WIDTH, 0.5 * a.x + HEX_HALF_WIDTH * a.y - HEX_HALF_WIDTH);
  if (g == CROSS)
    return min(max(a.x - 1.0, a.y - CROSS_ARM), max(a.x - CROSS_ARM, a.y - 1.0));
  return length(p) - 1.0;
}
void main() {
  float d = glyphDistance(glyphId, local);
  if (d > 0.0)
    discard;
  vec4 color = fillColor;
  if (glyphId == SPHERE) {
    vec3 n = vec3(local, sqrt(max(0.0, 1.0 - dot(local, local))));
    vec3 light = normalize(vec3(-0.5, 0.6, 0.8));
    float diffuse = max(dot(n, light), 0.0);
    float specular = pow(max(reflect(-light, n).z, 0.0), 24.0);
    color.rgb = min(color.rgb * (0.35 + 0.65 * diffuse) + vec3(0.4 * specular), vec3(1.0));
  } else if (glyphId == CUBE) {
    float shade = local.y > 0.57735 * abs(local.x) ? 1.0 : (local.x < 0.0 ? 0.8 : 0.6);
    color.rgb *= shade;
  }
  if (d > -borderLocal)
    color = borderColor;
  fragColor = color;
}
)";

// Unlike the node stage, this one applies mvp itself, so the geometry shader receives both ends in
// clip coordinates and can compare their pixels.
const char *const kEdgeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 mvp;
out vec4 vertexColor;
void main() {
  gl_Position = mvp * vec4(position, 1.0);
  vertexColor = color;
}
)";

const char *const kEdgeGeometry = R"(#version 330 core
layout(lines) in;
layout(line_strip, max_vertices = 2) out;
in vec4 vertexColor[];
uniform vec2 viewport;
out vec4 segmentColor;
void main() {
  vec4 a = gl_in[0].gl_Position;
  vec4 b = gl_in[1].gl_Position;
  if (a.w > 0.0 && b.w > 0.0) {
    vec2 pa = floor((a.xy / a.w * 0.5 + 0.5) * viewport);
    vec2 pb = floor((b.xy / b.w * 0.5 + 0.5) * viewport);
    if (pa == pb)
      return;
  }
  segmentColor = vertexColor[0];
  gl_Position = a;
  EmitVertex();
  segmentColor = vertexColor[1];
  gl_Position = b;
  EmitVertex();
  EndPrimitive();
}
)";

// segmentColor is not flat, so an edge with different end colours is drawn as a gradient between
// them.
const char *const kEdgeFragment = R"(#version 330 core
in vec4 segmentColor;
out vec4 fragColor;
void main() { fragColor = segmentColor; }
)";

// Stops at the first stage that fails to compile and links only when all three are attached. On
// failure the partly built program is destroyed and the result is null.
std::unique_ptr<QOpenGLShaderProgram> build(const char *vertex, const char *geometry,
                                            const char *fragment) {
  auto program = std::make_unique<QOpenGLShaderProgram>();
  if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) ||
      !program->addShaderFromSourceCode(QOpenGLShader::Geometry, geometry) ||
      !program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) || !program->link())
    return nullptr;
  return program;
}

} // namespace

// Both programs are built even when the first fails, so the errors of each are reported in one
// run. After false, either pointer may be null.
bool GraphShaders::create() {
  nodeProgram = build(kNodeVertex, kNodeGeometry, kNodeFragment);
  edgeProgram = build(kEdgeVertex, kEdgeGeometry, kEdgeFragment);
  return nodeProgram && edgeProgram;
}

} // namespace dov
