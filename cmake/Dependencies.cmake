find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto SSL)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
# SDL_ttf's header only, too: the first font opens the library (platform/media/TtfLibrary.h).
pkg_check_modules(SDL2_TTF REQUIRED SDL2_ttf)
# SDL_mixer's header only: the library is opened when the sound starts (platform/media/MixerLibrary.h).
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)

# tweeny and stb are header-only; tweeny needs <cstdint> before it (see platform/core/Easing.cpp).
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h PATHS /usr/include REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_image_write.h PATHS /usr/include REQUIRED)
