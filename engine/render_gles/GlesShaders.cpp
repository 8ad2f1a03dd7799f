// GlesShaders.cpp — shader sources, compiling and linking.
#include "engine/render_gles/GlesShaders.h"

#include <cstring>
#include <string>

#include "engine/platform/Log.h"

namespace engine::gles {
namespace {

// Texture coordinates in highp where the fragment stage has it: a 16-bit mediump is
// off by half a texel across a 1024-texel picture.
const char* const kUvPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
#define UV_PRECISION highp
#else
#define UV_PRECISION mediump
#endif
)";

// Positions reach clip space as position * scale + offset. With a target 800 units wide, scale is
// 2 / 800 and offset -1, so x = 0 lands on -1, x = 400 on 0 and x = 800 on 1. UV_PRECISION comes
// from kUvPrecision, which must stand before this text.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_scale;
uniform vec2 u_offset;
varying lowp vec4 v_color;
varying UV_PRECISION vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = vec4(a_position * u_scale + u_offset, 0.0, 1.0);
}
)";

const char* const kTexturedFragment = R"(
varying lowp vec4 v_color;
varying UV_PRECISION vec2 v_uv;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

const char* const kColouredFragment = R"(
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// GLSL 1.20 knows no precision qualifiers; defining them away keeps one source.
std::string preamble(GLenum stage) {
    // A #version line must precede everything but comments and blanks, so compile() puts this text
    // first. With the qualifiers defined away, UV_PRECISION expands to nothing too.
    if (!contextIsEs()) return "#version 120\n#define lowp\n#define mediump\n#define highp\n";
    // ES fragment shaders have no default float precision, so one is declared here; the vertex
    // stage already defaults to highp.
    return stage == GL_FRAGMENT_SHADER ? "#version 100\nprecision mediump float;\n"
                                       : "#version 100\n";
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating NUL and is 0 when there is no log. One byte is
    // the least kept, so the text is terminated even then.
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Going through c_str() ends the result at the first NUL, so the terminator and any padding
    // stay out of it.
    return text.c_str();
}

GLuint compile(GLenum stage, const char* body, const char* name) {
    // GL copies the text during glShaderSource, so this string need only live until that call
    // returns.
    const std::string source = preamble(stage) + kUvPrecision + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GlesRenderer: the %s shader does not compile: %s", name, infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool link(Program& program, const char* fragmentBody, const char* name) {
    // Starts from an empty program, so every failure below leaves id 0 and the locations at -1.
    program = Program{};
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertex, "vertex");
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentBody, name);
    // Both stages are compiled before this test, so one attempt logs the errors of both; whichever
    // did compile is deleted here.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Attribute bindings take effect only at the next link, so they must come before
    // glLinkProgram.
    glBindAttribLocation(id, kPosition, "a_position");
    glBindAttribLocation(id, kColor, "a_color");
    glBindAttribLocation(id, kUv, "a_uv");
    glLinkProgram(id);
    // The program keeps what it needs; the shader objects go at once.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GlesRenderer: the %s program does not link: %s", name, infoLog(id, true).c_str());
        // The attached shaders were only marked for deletion above; deleting the program lets them
        // go as well.
        glDeleteProgram(id);
        return false;
    }
    program.id = id;
    program.scale = glGetUniformLocation(id, "u_scale");
    program.offset = glGetUniformLocation(id, "u_offset");
    // The coloured program has no u_texture, so this gives -1, which the glUniform calls silently
    // ignore.
    program.texture = glGetUniformLocation(id, "u_texture");
    return true;
}

}  // namespace

bool contextIsEs() {
    // Without a current context glGetString gives null, and the answer is then false.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

bool buildPrograms(Program& textured, Program& coloured) {
    if (!link(textured, kTexturedFragment, "textured")) return false;
    if (!link(coloured, kColouredFragment, "coloured")) {
        // Both programs or neither: the finished textured one is undone when the coloured one
        // fails. If the textured one fails first, coloured is left as the caller passed it.
        glDeleteProgram(textured.id);
        textured = Program{};
        return false;
    }
    return true;
}

}  // namespace engine::gles
