/*
 * Copies ImGui's draw lists into one vertex and one index buffer and draws their commands in
 * order, each with its own scissor rectangle and texture. Init must succeed once, with the GL and
 * ImGui contexts current, before Render draws anything. It builds the program first and the GL
 * objects after, so a failed Init leaves the vertex array at 0, which Render and the destructor
 * take as nothing to do. The vertex layout set in Init is kept in the vertex array, while Render
 * sets blending, scissor and projection anew on each call.
 */
#include "platform/sdl/widget_gl_renderer.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>

#include "platform/sdl/gl_api.h"
#include "platform/sdl/gl_program.h"

namespace tf {
namespace {

// Locations 0, 1 and 2 must match the attribute pointers set in Init.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One shader serves text and images: the font atlas samples as white with its coverage in alpha,
// so glyphs take the vertex colour.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// ImGui's build settings can widen ImDrawIdx to 32 bits; the draw calls must name the same width
// as the uploaded data.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

}  // namespace

struct WidgetGlRenderer::Impl {
    GlProgram program;
    GLuint vao = 0, vbo = 0, ebo = 0;
    bool baseVertex = false;  // desktop GL 3.2+ draws from a vertex offset; GLES 3.0 cannot
};

WidgetGlRenderer::WidgetGlRenderer() : impl_(std::make_unique<Impl>()) {}

WidgetGlRenderer::~WidgetGlRenderer() {
    // The three names are generated together, so the vertex array stands for all of them. Deleting
    // them needs the GL context still current.
    if (!impl_->vao) return;
    glDeleteVertexArrays(1, &impl_->vao);
    glDeleteBuffers(1, &impl_->vbo);
    glDeleteBuffers(1, &impl_->ebo);
}

bool WidgetGlRenderer::Init(bool gles, const ProgramCache* cache, std::string* error) {
    Impl& r = *impl_;
    if (!r.program.Build(kVertex, kFragment, gles, error, cache)) return false;
    glGenVertexArrays(1, &r.vao);
    glGenBuffers(1, &r.vbo);
    glGenBuffers(1, &r.ebo);
    // The vertex array must be bound before the index buffer and the attribute pointers, as it
    // records both; each pointer also captures the array buffer bound at that moment.
    glBindVertexArray(r.vao);
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ebo);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1. PackColor's red in the low byte is
    // the first byte in memory on little-endian machines.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
#if !defined(__EMSCRIPTEN__)
    r.baseVertex = !gles;
#endif
    // Without base vertices ImGui must keep each draw list within 16-bit indices.
    if (r.baseVertex) ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::GetIO().BackendRendererName = "twinflip_gl";
    return true;
}

void WidgetGlRenderer::Render(const ImDrawData& data) {
    Impl& r = *impl_;
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width <= 0 || height <= 0 || !r.vao) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so the target gathers coverage: alpha 0.5 over 0 leaves 0.5, where
    // the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Widgets all lie at z 0 and are layered by draw order alone, so a depth test could reject
    // later ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Display space (y down) to clip space.
    const float left = data.DisplayPos.x, right = data.DisplayPos.x + data.DisplaySize.x;
    const float top = data.DisplayPos.y, bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Each row here is a column to GL, hence no transpose. For 1280 by 720 at position 0, x 1280
    // maps to 1, y 0 to 1 and y 720 to -1.
    const float projection[4][4] = {
        {2.0f / (right - left), 0.0f, 0.0f, 0.0f},
        {0.0f, 2.0f / (top - bottom), 0.0f, 0.0f},
        {0.0f, 0.0f, -1.0f, 0.0f},
        {(right + left) / (left - right), (top + bottom) / (bottom - top), 0.0f, 1.0f},
    };
    r.program.Use();
    // The sampler reads unit 0, the one made active below; uniforms are set after Use because they
    // go to the program in use.
    glUniform1i(r.program.Uniform("uTexture"), 0);
    glUniformMatrix4fv(r.program.Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(r.vao);
    // The vertex store is not part of the vertex array's state; the index store is.
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // A new store each time, so the GL never waits for last frame's draws to read the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        // This fills the index buffer recorded in the bound vertex array, so it relies on the
        // glBindVertexArray above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) continue;  // the game's widgets add none
            const ImVec2 low((command.ClipRect.x - data.DisplayPos.x) * data.FramebufferScale.x,
                             (command.ClipRect.y - data.DisplayPos.y) * data.FramebufferScale.y);
            const ImVec2 high((command.ClipRect.z - data.DisplayPos.x) * data.FramebufferScale.x,
                              (command.ClipRect.w - data.DisplayPos.y) * data.FramebufferScale.y);
            // Besides saving a draw, this keeps negative sizes from glScissor, which rejects them
            // with an error.
            if (high.x <= low.x || high.y <= low.y) continue;
            // GL counts scissor rows from the bottom: a clip from y 100 to 150 in a height of 720
            // starts at 570 and is 50 high.
            glScissor(static_cast<int>(low.x), static_cast<int>(height - high.y), static_cast<int>(high.x - low.x),
                      static_cast<int>(high.y - low.y));
            // Undoes the cast by which WidgetPainter stored the GL texture name in ImGui's texture
            // id.
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.GetTexID())));
            const auto count = static_cast<GLsizei>(command.ElemCount);
            // With an index buffer bound, the pointer argument is a byte offset: index 6 of 16-bit
            // indices is byte 12.
            auto* first = reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.IdxOffset * sizeof(ImDrawIdx)));
#if !defined(__EMSCRIPTEN__)
            if (r.baseVertex) {
                // GL adds VtxOffset to every index, so 16-bit indices can reach past vertex 65535.
                glDrawElementsBaseVertex(GL_TRIANGLES, count, kIndexType, first, static_cast<GLint>(command.VtxOffset));
                continue;
            }
#endif
            // No vertex offset is passed here: without the backend flag ImGui leaves VtxOffset at
            // 0.
            glDrawElements(GL_TRIANGLES, count, kIndexType, first);
        }
    }
    // Unbound so that a later index buffer binding elsewhere cannot alter this vertex array.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace tf
