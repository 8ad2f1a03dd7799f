// GlesShaders.h — the two default programs: textured and coloured triangles.
//
// Both take engine::Vertex as it is laid out in memory (position in drawing
// coordinates, a straight-alpha RGBA tint with the opacity in its alpha, texture
// coordinates with v growing down) and map positions onto the target with one scale
// and one offset. The textured program multiplies the picture by the tint; the
// coloured one draws the tint alone. The sources are GLSL ES 1.00; on a desktop GL
// 2.1 context (a window where ES is not offered) the same text compiles as GLSL 1.20.
#pragma once

#include <GLES2/gl2.h>

namespace engine::gles {

// Attribute slots, bound before linking so every program reads the same layout.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kUv = 2 };

struct Program {
    GLuint id = 0;
    GLint scale = -1;    // vec2: 2 / target size in drawing coordinates
    GLint offset = -1;   // vec2: (-1, -1)
    GLint texture = -1;  // sampler2D, unit 0 (textured program only)
};

// Compiles and links both programs in the current context. False, with one log line
// naming the shader and the driver's message, when the driver refuses either.
bool buildPrograms(Program& textured, Program& coloured);

// True when the current context is OpenGL ES (not desktop GL).
bool contextIsEs();

}  // namespace engine::gles
