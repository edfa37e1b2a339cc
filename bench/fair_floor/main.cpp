// The fair floor the game's window is measured against: the stack the game cannot do without and
// nothing of the game. An SDL2 window with a GL 3.3 core context (GLES 3 when that fails, as the
// game does) that compiles one shader program, draws one textured quad, swaps once and opens an
// OpenAL device playing a looped tone; then it only waits for input until it is closed or sent
// SIGTERM. It starts with the allocator settings the game starts with.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>
// The prototypes macro has to stand before both GL headers: without it glext.h gives only function
// pointer types, and direct calls such as glCreateShader below would not compile.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// Has no #version line, because Compile puts one in front. A corner at -1 gets uv 0 and lands at
// -0.8 in clip space, one at 1 gets uv 1 and lands at 0.8, so the quad covers the middle 80% of
// each side.
const char* const kVertex = R"(
layout(location = 0) in vec2 position;
out vec2 uv;
void main() {
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position * 0.8, 0.0, 1.0);
}
)";

// GLSL ES has no default float precision in fragment shaders, so the precision line is required
// there; desktop GLSL 3.30 accepts it without effect.
const char* const kFragment = R"(
precision mediump float;
in vec2 uv;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, uv); }
)";

// Joins header and source into one shader, header first because #version must come before any
// other code. The null lengths tell GL that both strings end in a zero. A failed compile ends the
// process, so a caller always gets a usable shader.
GLuint Compile(GLenum stage, const char* header, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {header, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "fair_floor: shader: %s\n", log);
        std::exit(1);
    }
    return shader;
}

// Needs a current context, and gles must say which kind it is, since that picks the shader
// version. It draws to the back buffer only; main's swap makes the picture visible.
void DrawTexturedQuad(bool gles, int width, int height) {
    const char* header = gles ? "#version 300 es\n" : "#version 330 core\n";
    const GLuint program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header, kVertex);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, header, kFragment);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::fprintf(stderr, "fair_floor: the shader program does not link\n");
        std::exit(1);
    }
    // A shader that is still attached is only marked for deletion here, and goes when the program
    // does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    // A card-sized picture: a 256x256 RGBA checkerboard.
    constexpr int kSide = 256;
    std::vector<std::uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        // Squares are 32 pixels wide, eight to a row: x = 40, y = 0 gives 1 + 0, which is odd, so
        // the first colour. On a little-endian machine its bytes read 7D C7 F7 FF as RGBA, the
        // same blue as the clear colour below.
        for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = ((x / 32 + y / 32) % 2) ? 0xFFF7C77Du : 0xFF3A2A1Eu;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps; without this
    // line the texture would be incomplete and not sample the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Corners run bottom left, bottom right, top left, top right, the order in which a strip of
    // four makes two triangles that fill the square.
    const float quad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    // A core profile draws nothing without a bound vertex array. It must be bound before the
    // attribute calls, which it records together with the buffer bound at that moment.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glViewport(0, 0, width, height);
    glClearColor(0.49f, 0.78f, 0.97f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    // Sets the sampler of the program in use, so it has to follow glUseProgram. Unit 0 is the
    // default active unit, where the texture was bound.
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The game's own device settings: few sources, no effect sends, no HRTF, no limiter.
bool PlayLoop(ALCdevice*& device, ALCcontext*& context) {
    device = alcOpenDevice(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_MONO_SOURCES, 32, ALC_STEREO_SOURCES, 32, ALC_MAX_AUXILIARY_SENDS, 0,
                                 ALC_HRTF_SOFT, ALC_FALSE, ALC_FREQUENCY, 44100, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 0};
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) return false;
    constexpr int kRate = 44100;
    std::vector<std::int16_t> tone(kRate);
    // 440 whole cycles fit in the one-second buffer, so its end meets its start and the loop has
    // no click.
    for (int i = 0; i < kRate; ++i) tone[i] = static_cast<std::int16_t>(6000.0 * std::sin(i * 2.0 * M_PI * 440.0 / kRate));
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), static_cast<ALsizei>(tone.size() * sizeof tone[0]), kRate);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcef(source, AL_GAIN, 0.1f);
    alSourcePlay(source);
    // OpenAL holds on to the first error until it is read, so this one check covers the buffer and
    // source calls above.
    return alGetError() == AL_NO_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The game's allocator settings, so the two compare like for like.
    mallopt(M_ARENA_MAX, 1);
#endif
    int width = 720, height = 1280;
    if (argc == 3) {
        width = std::atoi(argv[1]);
        height = std::atoi(argv[2]);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "fair_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    // The attributes choose the window's pixel format, so they are set before each window is made,
    // and a failed context means a new window for the second try. A window that cannot be made
    // ends the loop at once; context is then still null and the check below reports it.
    for (bool es : {false, true}) {
        gles = es;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("fair floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) break;
        context = SDL_GL_CreateContext(window);
        if (context) break;
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!context) {
        std::fprintf(stderr, "fair_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    DrawTexturedQuad(gles, width, height);
    SDL_GL_SwapWindow(window);
    std::printf("fair_floor: first frame presented\n");
    std::fflush(stdout);
    ALCdevice* device = nullptr;
    ALCcontext* sound = nullptr;
    if (!PlayLoop(device, sound)) std::fprintf(stderr, "fair_floor: no sound device; the floor runs silent\n");
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
    }
    // The context must stop being current before it is destroyed, and the device closes only once
    // it has no contexts. PlayLoop may have failed halfway, so each is released only if it was
    // made.
    alcMakeContextCurrent(nullptr);
    if (sound) alcDestroyContext(sound);
    if (device) alcCloseDevice(device);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
